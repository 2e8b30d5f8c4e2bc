/*
 * Puts the shared state where a loaded network leaves it: the given engine objects and folder, a
 * "roads" layer, shortest routes, distances in kilometres and one road class at 30 km/h. The
 * settings snapshot is read last, from that folder.
 */
#include "support/loaded_network_state.h"

#include "network/state/shared_state.h"

namespace corvane::testing {

void SetLoadedNetworkState(const com::ComPtr<tamix::NetBase>& base,
                           const com::ComPtr<tamix::NetCalc>& calc, const std::string& folder) {
  auto& state = shared_state();
  state.gNetBase = base;
  state.gNetCalc = calc;
  state.gNetworkFolder = folder;
  state.gNetworkLayerName = "roads";
  state.gNetworkState = NetworkLoaded;
  state.gRouteType = RouteShortest;
  state.gDistUnits = "Kilometers";
  state.gRoadClassCount = 1;
  state.gRoadClassSpeeds[0] = {.SpeedKmph = 30, .SpeedMph = 18.64F, .ClassValue = 1, .Alias = ""};
  state.gFolderSnapshot.read_settings(folder);
}

} // namespace corvane::testing
