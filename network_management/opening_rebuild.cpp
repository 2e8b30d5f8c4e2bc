/*
 * Builds the network again through NetworkCreate and then marks on the map the closures and
 * temporary speeds the build carried. A HostCallFailed thrown during the build is caught and
 * reported as a message naming the layer's shapefile, so the caller only sees false.
 */
#include "network_management/opening_rebuild.h"

#include <cstdint>
#include <vector>

#include "common/marker_graphic.h"
#include "common/show_message.h"
#include "network/state/handler_end.h"
#include "network/state/shared_state.h"
#include "network_management/network_building.h"
#include "network_management/opening_markers.h"
#include "win/paths.h"

namespace corvane {

void TellLayerUnreadable() {
  const auto& state = shared_state();
  show_message("The files of the network layer " +
                   win::join_path(state.gNetworkFolder, state.gNetworkLayerName + ".shp") +
                   " could not be read: they are damaged or cannot be opened.",
               "Error", forms::Icon::Critical);
}

bool Rebuild(const FolderTurn& turn, const com::ComPtr<tamix::NetBase>& tantest,
             host::HostFeatureLayer& layer, host::HostMap& map, const OldSettingsReader& read_old,
             SettingsNotes& notes) {
  try {
    if (!NetworkCreate(turn, tantest, &layer, &map, read_old, notes))
      return false;
  } catch (const HostCallFailed&) {
    // The build writes nothing before its reads.
    TellLayerUnreadable();
    return false;
  }
  const auto& state = shared_state();
  // With neither closures nor temporary speeds there is nothing to mark, so the layer's features
  // are never read.
  if (state.gClosedLinkCount == 0 && state.gTempSpeedCount == 0)
    return true;
  const auto features = require(layer.FeatureClass(), "FeatureLayer.FeatureClass");
  std::vector<std::int32_t> closed_links;
  // Closed links are held from row 1 to gClosedLinkCount, so row 0 is not copied.
  for (std::int32_t row = 1; row <= state.gClosedLinkCount; ++row)
    closed_links.push_back(state.gClosedLinks[row]);
  const auto markers = ReadListMarkers(*features, closed_links);
  markers.draw(&map, MarkerTempSpeed);
  MarkClosedLinks(map, markers);
  return true;
}

} // namespace corvane
