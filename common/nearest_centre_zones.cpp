/*
 * Writes nearest-centre zone polygons for a list of network nodes as a shapefile in the network
 * folder. The nodes are first sent to the calculation as stops, then the network's projection is
 * copied under the output name. The engine then writes the polygons, clipped to the given extent,
 * and the result tells whether the zones were written.
 */
#include "common/nearest_centre_zones.h"

#include <string>

#include "common/engine_error_text.h"
#include "common/network_projection.h"
#include "common/send_stops.h"
#include "common/zone_polygon_output.h"
#include "network/state/handler_end.h"
#include "network/state/shared_state.h"
#include "win/paths.h"

namespace corvane {

bool WriteNearestCentreZones(tamix::NetCalc& calc, const std::vector<std::int32_t>& nodes,
                             std::string_view name, const ClipExtent& extent) {
  auto& state = shared_state();
  const std::int32_t stops = SendStops(calc, nodes);
  // When the projection cannot be copied, the function returns false before the engine is asked to
  // write anything.
  if (!CopyNetworkProjection({name}))
    return false;
  require(state.gNetBase, "NetBase")->SetOutputOption(tamix::ShapefileOutput);
  state.gEngineResult = WithWhatIsLeftOfOutput(
      calc.WriteNearestCentrePolygons(win::join_path(state.gNetworkFolder, std::string(name)), 0,
                                      0, stops, extent.min_x, extent.min_y, extent.max_x,
                                      extent.max_y),
      name);
  return ZonesWritten(name);
}

} // namespace corvane
