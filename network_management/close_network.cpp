/*
 * Defines the CloseNetwork command, whose lifetime brackets the shared engine pair: construction
 * creates and binds it, destruction unloads and releases it, and a click unloads the network.
 */
#include "network_management/close_network.h"

#include "network/state/handler_end.h"
#include "network/state/shared_state.h"
#include "network_management/network_closing.h"

namespace corvane {

CloseNetwork::CloseNetwork()
    : CommandBase({.Caption = "CloseNetwork",
                   .Name = "CloseNetwork",
                   .Tooltip = "CloseNetwork",
                   .Message = "Closes the current Network",
                   .BitmapId = 7047}) {
  CreateSharedEnginePair();
}

CloseNetwork::~CloseNetwork() {
  ReleaseSharedEngine();
}

void CloseNetwork::click() {
  CloseLoadedNetwork();
}

void CloseNetwork::created() {
  focus_map_ = focus_map();
  // gDocument, published here, is cleared again by every click and at destruction.
  shared_state().gDocument = application()->Document();
}

} // namespace corvane
