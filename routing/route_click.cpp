/*
 * Handles the clicks of the click-route tool: snap turns a screen click into a network stop, start
 * clears the previous route and stores the first stop, add_stop appends stops and finish adds the
 * last one and solves and writes the route. The stops live in the shared gStopNodes, counted by
 * gRouteStopCount; started_ records that start has run since the last finish, so add_stop and
 * finish refuse to run before it.
 */
#include "routing/route_click.h"

#include <string>

#include "common/apply_engine_settings.h"
#include "common/check_network_ready.h"
#include "common/layer_lookup.h"
#include "common/output_sets.h"
#include "common/remove_output_shapefile.h"
#include "common/show_message.h"
#include "common/stamp_network_edited.h"
#include "common/stop_label_sweep.h"
#include "common/write_route_shapefile.h"
#include "dialogs/routing/rut.h"
#include "network/state/handler_end.h"
#include "network/state/shared_state.h"
#include "routing/route_legs.h"
#include "routing/route_output.h"

namespace corvane {

std::optional<SnappedClick> RouteClicks::snap(host::HostDocument* document, long x, long y) {
  const auto map = focus_map(document);
  if (!CheckNetworkReady(map.get(), {.description_field_title = "Field not found"}))
    return std::nullopt;
  SetResultTableAndField();
  return SnapClickToNetwork(document, map.get(), x, y);
}

bool RouteClicks::refuse_stop(const SnappedClick& stop) {
  const auto& state = shared_state();
  // Without a stored stop (result clearing emptied the list) there is nothing to go on from.
  if (!started_ || state.gRouteStopCount == 0) {
    show_message("Specify start point", "Simple Click", forms::Icon::Exclamation);
    return true;
  }
  if (stop.node == state.gStopNodes[state.gRouteStopCount - 1]) {
    show_message("Same location selected", "Same Node", forms::Icon::Exclamation);
    return true;
  }
  // Stops fill indices 0 to upper(), so a full list has upper()+1 entries: with upper() at 49, the
  // 51st stop is refused once 50 are stored.
  if (state.gRouteStopCount > state.gStopNodes.upper()) {
    show_message("A route takes at most " + std::to_string(state.gStopNodes.upper() + 1) + " stops",
                 "Too many stops", forms::Icon::Exclamation);
    return true;
  }
  return false;
}

void RouteClicks::start(host::HostDocument* document, const SnappedClick& stop) {
  auto& state = shared_state();
  const auto map = focus_map(document);
  const auto view = active_view(document);
  SendClosedLinks();
  // The old labels are deleted with the old counts, before the counts are reset below.
  DeleteStopLabels(map.get(), StopNumbers::Plain, state.gRouteStopCount, state.gMultiStopCount);
  state.gStopNodes.clear();
  state.gRouteStopCount = 0;
  // The old route leaves the map; its files stay until the new route takes their place whole,
  // so that a route that ends without one leaves them as they were.
  RemoveOutputLayers(map.get(), view.get(), RouteOutput);
  RequireOwnOrNoSet(ViewRouteOutput);
  view_route_shown_ = FindLayerIndex(map.get(), ViewRouteOutput, "L") != NoLayer;
  // The start takes index 0 and the count becomes 1.
  state.gStopNodes[state.gRouteStopCount++] = stop.node;
  AddStopLabel(map.get(), stop.node_point.get(), "Start");
  started_ = true;
  view->Refresh();
}

void RouteClicks::add_stop(host::HostDocument* document, const SnappedClick& stop) {
  if (refuse_stop(stop))
    return;
  auto& state = shared_state();
  // Stored at the current count, which is then raised: the first stop after the start goes to
  // index 1 and is labelled "2".
  state.gStopNodes[state.gRouteStopCount++] = stop.node;
  AddStopLabel(focus_map(document).get(), stop.node_point.get(),
               std::to_string(state.gRouteStopCount));
  active_view(document)->Refresh();
}

void RouteClicks::finish(host::HostApplication* application, host::HostDocument* document,
                         const SnappedClick& stop) {
  if (!started_) {
    show_message("Specify start point", "Simple Click", forms::Icon::Exclamation);
    return;
  }
  auto& state = shared_state();
  // Checked before refuse_stop, so an empty stop list gets this message rather than the one for a
  // missing start.
  if (state.gRouteStopCount == 0) {
    show_message("Atleast two points required to calculate the route", "Invalid entry",
                 forms::Icon::None);
    return;
  }
  if (refuse_stop(stop))
    return;
  const auto map = focus_map(document);
  const auto view = active_view(document);
  const auto network = NetworkFeatureClass(map.get());
  const bool with_directions = state.gUseDescField == 1;
  RouteResult result;
  result.view_route_shown = view_route_shown_;
  std::optional<RouteDirections> directions;
  {
    // Cleared before solving, so a failed solve also needs a new start click.
    started_ = false;
    const WaitWindow wait;
    // Stored without raising the count: with a start and an end only, the count stays 1 and one
    // leg is solved, from index 0 to index 1.
    state.gStopNodes[state.gRouteStopCount] = stop.node;
    result.end_stop = stop.node_point;
    ClearResultAndApplyCostSettings();
    auto& calc = *require(state.gNetCalc, "NetCalc");
    if (with_directions)
      directions.emplace(*require(state.gNetBase, "NetBase"), calc, *network, state.gDescFieldName);
    const auto totals =
        SolveRouteLegs(calc, state.gRouteStopCount, directions ? &*directions : nullptr);
    if (!totals)
      return;
    result.primary_total = totals->primary;
    result.secondary_total = totals->secondary;
  }
  // Runs after the block ends, so the wait window is gone before the output is written and shown.
  FinishRouteOutput(result, directions ? &*directions : nullptr, network.get(), "CV_RESULT > 0 ",
                    map.get(), view.get(), application);
}

} // namespace corvane
