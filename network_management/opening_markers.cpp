/*
 * Finds where the temporary-speed and closed-road markers stand in one read of the layer, and
 * later draws the closure markers and refreshes the view.
 */
#include "network_management/opening_markers.h"

#include "common/marker_graphic.h"
#include "host/active_view.h"
#include "network/state/handler_end.h"
#include "network/state/shared_state.h"

namespace corvane {

LinkMarkers ReadListMarkers(host::HostFeatureClass& features,
                            const std::vector<std::int32_t>& closed_links) {
  const auto& state = shared_state();
  LinkMarkers markers;
  // The temporary speed rows are counted from 1 up to gTempSpeedCount inclusive.
  for (std::int32_t row = 1; row <= state.gTempSpeedCount; ++row)
    markers.add(static_cast<std::int32_t>(state.gTempSpeeds[row].Link), TempSpeedMarkerRatio,
                MarkerTempSpeed);
  for (const auto link : closed_links)
    markers.add(link, ClosedRoadMarkerRatio, MarkerClosedRoad);
  markers.read(&features);
  return markers;
}

void MarkClosedLinks(host::HostMap& map, const LinkMarkers& markers) {
  // Only the markers of the closed-road kind are drawn here.
  markers.draw(&map, MarkerClosedRoad);
  require_as<host::HostActiveView>(com::ComPtr<host::HostMap>(&map), "Map as ActiveView")
      ->Refresh();
}

} // namespace corvane
