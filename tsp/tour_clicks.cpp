/*
 * Builds a TSP tour from map clicks. snap turns a click into a network node. start clears the
 * previous tour's labels, markers and route layers and sets the first stop. add_stop appends stops
 * in between, and finish adds the last stop, orders the stops, solves each leg and writes the
 * route output. The stops live in the shared gTourStops and gStopNodes rows and are given to the
 * NetCalc engine as stop numbers one higher than their row. gMultiStopCount counts them, and
 * placed_stops_ counts the rows that hold drawn marks. The calls must come as start, any add_stop,
 * then finish; refuse_stop turns down a stop with no start, a repeated node or too many stops.
 */
#include "tsp/tour_clicks.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/apply_engine_settings.h"
#include "common/check_network_ready.h"
#include "common/description_field_check.h"
#include "common/elements_at_point.h"
#include "common/engine_error_text.h"
#include "common/layer_lookup.h"
#include "common/layer_spatial_reference.h"
#include "common/marker_graphic.h"
#include "common/output_sets.h"
#include "common/point_at.h"
#include "common/remove_output_shapefile.h"
#include "common/show_message.h"
#include "common/stamp_network_edited.h"
#include "common/stop_label_sweep.h"
#include "common/tour_mode.h"
#include "common/write_route_shapefile.h"
#include "dialogs/routing/rut.h"
#include "network/state/handler_end.h"
#include "network/state/shared_state.h"
#include "routing/route_legs.h"
#include "routing/route_output.h"
#include "tsp/tour_order.h"

namespace corvane {

namespace {

// Only links whose result field is above zero go into the output.
constexpr std::string_view MarkedLinks = "CV_RESULT > 0";

// row is 0-based; callers pass the engine row + 1 to SetStop separately.
void place_stop(const SnappedClick& stop, std::int32_t row) {
  auto& state = shared_state();
  state.gTourStops[row] = {.X = stop.x, .Y = stop.y, .Node = stop.node};
  state.gStopNodes[row] = stop.node;
}

} // namespace

// Returns nullopt when the network is not ready. A missing description field is dropped after the
// click is snapped.
std::optional<SnappedClick> TourClicks::snap(host::HostDocument* document, long x, long y) {
  const auto map = focus_map(document);
  if (!CheckNetworkReady(map.get()))
    return std::nullopt;
  const auto snapped = SnapClickToNetwork(document, map.get(), x, y);
  drop_missing_description_field(map.get(), "FIELD NOT FOUND");
  return snapped;
}

void TourClicks::remove_stop_markers(host::HostDocument* document) {
  const auto& state = shared_state();
  const auto map = focus_map(document);
  const auto reference = GetLayerSpatialReference(NetworkFeatureClass(map.get()).get());
  // Row 0 is the start, which has a label rather than a star, so removal begins at row 1. For
  // example, after start, two add_stop calls and finish, the count is 3 and placed_stops_ is 4, so
  // last is 3 and the end's star at row 3 is removed too.
  const std::int32_t last = std::min(state.gMultiStopCount, placed_stops_ - 1);
  for (std::int32_t k = 1; k <= last; ++k) {
    const auto& at = state.gTourStops[k];
    RemoveMarkerGraphic(map.get(), point_at(at.X, at.Y, reference.get()).get());
  }
}

void TourClicks::start(host::HostDocument* document, const SnappedClick& stop) {
  auto& state = shared_state();
  const auto map = focus_map(document);
  const auto view = active_view(document);
  // Takes off the Start/End labels of the previous tour before its stop rows are cleared below.
  DeleteStopLabels(map.get(), StopNumbers::Plain, state.gRouteStopCount, state.gMultiStopCount);
  remove_stop_markers(document);
  state.gStopNodes.clear();
  state.gMultiStopCount = 0;
  placed_stops_ = 0;

  // The old route leaves the map; its files stay until the tour takes their place whole.
  RemoveOutputLayers(map.get(), view.get(), RouteOutput);
  RequireOwnOrNoSet(ViewRouteOutput);
  // Remembered for finish, which draws the new tour over a ViewRoute layer that is still shown.
  view_route_shown_ = FindLayerIndex(map.get(), ViewRouteOutput, "L") != NoLayer;
  SetResultTableAndField();
  auto& calc = *require(state.gNetCalc, "NetCalc");
  state.gEngineResult = RequireEngineWrote(calc.ClearResultField(-1, 0), "ClearResultField");

  AddStopLabel(map.get(), stop.node_point.get(), "Start");
  view->Refresh();
  place_stop(stop, 0);
  // Engine stop numbers start at 1, so the start goes in as stop 1.
  state.gEngineResult = calc.SetStop(1, stop.node);
  state.gMultiStopCount = 1;
  placed_stops_ = 1;
  started_ = true;
}

bool TourClicks::refuse_stop(const SnappedClick& stop, std::int32_t count) {
  const auto& state = shared_state();
  // Result clearing empties the stops of an open tour: there is no start to go on from.
  if (!started_ || state.gMultiStopCount == 0) {
    show_message("Specify start point", "Simple Click", forms::Icon::Exclamation);
    return true;
  }
  // Compares against every stop placed so far, including the start.
  for (std::int32_t k = 0; k < state.gMultiStopCount; ++k)
    if (state.gStopNodes[k] == stop.node) {
      show_message("Same location selected", "Same Location", forms::Icon::Exclamation);
      return true;
    }
  const std::int32_t most = MostTourStops(state.gTspMode);
  if (count > most) {
    show_message("A tour takes at most " + std::to_string(most) + " stops", "Too many stops",
                 forms::Icon::Exclamation);
    return true;
  }
  return false;
}

void TourClicks::add_stop(host::HostDocument* document, const SnappedClick& stop) {
  auto& state = shared_state();
  // One more stop must still fit: the end that a Shift+click adds.
  if (refuse_stop(stop, state.gMultiStopCount + 2))
    return;
  const auto map = focus_map(document);
  AddMarkerGraphic(map.get(), stop.node_point.get(), MarkerStar);
  active_view(document)->Refresh();
  place_stop(stop, state.gMultiStopCount);
  ++state.gMultiStopCount;
  placed_stops_ = state.gMultiStopCount;
  state.gEngineResult =
      require(state.gNetCalc, "NetCalc")->SetStop(state.gMultiStopCount, stop.node);
}

void TourClicks::finish(host::HostApplication* application, host::HostDocument* document,
                        const SnappedClick& stop) {
  auto& state = shared_state();
  // Only the end itself is added here, so the count plus one must fit.
  if (refuse_stop(stop, state.gMultiStopCount + 1))
    return;
  const auto map = focus_map(document);
  const auto view = active_view(document);
  const auto network = NetworkFeatureClass(map.get());
  const bool with_directions = state.gUseDescField == 1;
  auto& base = *require(state.gNetBase, "NetBase");
  auto& calc = *require(state.gNetCalc, "NetCalc");
  RouteResult result;
  result.view_route_shown = view_route_shown_;
  // A "ViewRoute" on the map keeps what it shows: the new tour is drawn over it.
  result.keep_view_route_shapes = view_route_shown_;
  result.minute_word = "Minutes";
  std::optional<RouteDirections> directions;
  {
    // Cleared before any early return, so a failed order or solve still ends this tour and the
    // next click has to start again.
    started_ = false;
    const WaitWindow wait;
    // A start-end tour labels its end; the other modes mark it with a star, which
    // remove_stop_markers takes off later.
    if (IsStartEndTour(state.gTspMode))
      AddStopLabel(map.get(), stop.node_point.get(), "End");
    else
      AddMarkerGraphic(map.get(), stop.node_point.get(), MarkerStar);
    view->Refresh();
    place_stop(stop, state.gMultiStopCount);
    // The end row is counted as placed, but gMultiStopCount is not raised here.
    placed_stops_ = state.gMultiStopCount + 1;
    state.gEngineResult = calc.SetStop(state.gMultiStopCount + 1, stop.node);

    ApplyCostSettings();
    const auto reference = GetLayerSpatialReference(network.get());
    // If ordering fails, the method returns and no output is written.
    if (!OrderTourStops(calc, {map.get(), view.get(), reference.get()}))
      return;
    if (with_directions)
      directions.emplace(base, calc, *network, state.gDescFieldName,
                         DirectionStyle{.turns = TurnTable::Tour, .stage_text = {}});
    const auto totals =
        SolveRouteLegs(calc, state.gMultiStopCount, directions ? &*directions : nullptr);
    if (!totals)
      return;
    result.primary_total = totals->primary;
    result.secondary_total = totals->secondary;
  }
  // Runs after the wait window's scope has closed.
  FinishRouteOutput(result, directions ? &*directions : nullptr, network.get(), MarkedLinks,
                    map.get(), view.get(), application);
}

} // namespace corvane
