/*
 * Defines the CreateNetwork command, which opens or builds a network into the engine object it
 * owns.
 */
#include "network_management/create_network.h"

#include "network/state/handler_end.h"
#include "network/state/shared_state.h"
#include "network_management/network_opening.h"

namespace corvane {

CreateNetwork::CreateNetwork()
    : CommandBase({.Caption = "Create Network",
                   .Name = "CreateNetwork",
                   .Tooltip = "Create Network",
                   .Message = "Creates/Loads the Network for the specified polyline layer",
                   .BitmapId = 7048}) {}

bool CreateNetwork::enabled() {
  const bool loaded = network_loaded(engine_.tantest().get());
  const auto state = shared_state().gNetworkState;
  // Example: gNetworkState NetworkLoaded while tantest reports a network loaded disables the
  // command, but the same state with tantest reporting nothing loaded enables it again.
  return state == NetworkNeverLoaded || state == NetworkClosed || !loaded;
}

void CreateNetwork::click() {
  OpenNetwork(require(document(), "Document").get(), engine_.tantest());
}

} // namespace corvane
