/*
 * Takes the output layers of the network folder off the map by kind ("L" polylines, "PT" points,
 * "PG" polygons), each only after RequireOwnOrNoSet has checked the set. The full removals then
 * delete the set's files through DeleteOwnNetworkShapefile. The layer-only removals leave the
 * files in place. The polyline and point removals redraw the view, and the polygon ones do not.
 */
#include "common/remove_output_shapefile.h"

#include "common/layer_lookup.h"
#include "common/network_workspace.h"
#include "common/output_sets.h"
#include "common/remove_from_map.h"
#include "network/state/handler_end.h"
#include "network/state/shared_state.h"

namespace corvane {

namespace {

// The layers of the output `name` of `kind` ("L", "PT", "PG") off the map, after its set is
// found to be the system's own.
void take_off_map(host::HostMap* map, std::string_view name, std::string_view kind) {
  // The check comes before any layer leaves, so a set that is not the system's own keeps its
  // layers when this ends the handler.
  RequireOwnOrNoSet(name);
  remove_layers(map, name, kind);
}

} // namespace

void RemoveOutputShapefile(host::HostMap* map, host::HostActiveView* view, std::string_view name) {
  RemoveOutputLayers(map, view, name);
  DeleteOwnNetworkShapefile(name);
}

void RemoveOutputLayers(host::HostMap* map, host::HostActiveView* view, std::string_view name) {
  take_off_map(map, name, "L");
  view->Refresh();
}

void RemovePointLayers(host::HostMap* map, host::HostActiveView* view, std::string_view name) {
  take_off_map(map, name, "PT");
  view->Refresh();
}

void RemovePolygonOutput(host::HostMap* map, std::string_view name) {
  RemovePolygonLayers(map, name);
  DeleteOwnNetworkShapefile(name);
}

void RemovePolygonLayers(host::HostMap* map, std::string_view name) {
  take_off_map(map, name, "PG");
}

void MoveNetworkLayerToTop(host::HostMap* map) {
  const auto index = FindLayerIndex(map, shared_state().gNetworkLayerName, "L");
  check_call(map->MoveLayer(require(map->Layer(index), "network layer").get(), 0), "Map.MoveLayer");
}

} // namespace corvane
