/*
 * Writes and shows a computed route. FinishRouteOutput sets the order: it removes the old route
 * layers and writes "Route", either as direction rows or as a copy of the marked network links. It
 * then keeps that set as an own output, rebuilds "ViewRoute" from its shapes, adds both layers and
 * reports the totals. Each output is written through WriteOutputWhole, whose callback fills a
 * scratch name that then takes the output's place. The shared state supplies the directions, route
 * type, units and description-field switch.
 */
#include "routing/route_output.h"

#include "com/create.h"
#include "com/numbers.h"
#include "common/apply_route_color.h"
#include "common/feature_copies.h"
#include "common/layer_lookup.h"
#include "common/network_workspace.h"
#include "common/output_sets.h"
#include "common/own_outputs.h"
#include "common/remove_output_shapefile.h"
#include "common/show_message.h"
#include "common/stamp_network_edited.h"
#include "common/stop_label_sweep.h"
#include "common/write_route_shapefile.h"
#include "host/layer.h"
#include "host/table_window.h"
#include "network/state/handler_end.h"
#include "network/state/shared_state.h"

namespace corvane {

namespace {

std::string total_text(float total) {
  // Every total in the message goes through this single formatter, so distance and time read
  // alike.
  return com::number_text(total, com::single_digits);
}

} // namespace

void OpenRouteTable(host::HostFeatureLayer* layer, host::HostApplication* application) {
  const auto window = create<host::HostTableWindow>(host::TableWindowClass);
  window->SetLayer(layer);
  // Follow the selection, list all rows, show the aliases.
  window->SetDisplaySettings(2, 0, true);
  // The application is set after the layer and display settings, before the window is shown.
  window->SetApplication(application);
  // Show is called only for a window not yet visible.
  if (!window->IsVisible())
    check_call(window->Show(true), "TableWindow.Show");
}

com::ComPtr<host::HostFeatureClass> WriteRouteOutput(host::HostFeatureClass* network,
                                                     const RouteDirections* directions,
                                                     std::string_view marked,
                                                     const RouteOutputSet& set) {
  const auto& state = shared_state();
  // The callback writes into the scratch name it is given; WriteOutputWhole then puts that set in
  // place of `set.name`.
  return WriteOutputWhole(set.name, [&](std::string_view scratch) {
    // Whether directions were given picks the shapefile's layout; `set.total_time_length` sets the
    // width of its TotalTime field.
    const auto route = CreateRouteShapefile(OpenNetworkWorkspace().get(), network,
                                            directions != nullptr, set.total_time_length, scratch);
    if (directions)
      WriteRouteShapefile(route.get(), state.gDirections, directions->row_count(),
                          directions->shapes(), state.gRouteType);
    else
      CopyNetworkLinks(route.get(), network, marked, set.copied);
  });
}

void ShowRouteLayers(const RouteResult& result, host::HostFeatureClass* network, host::HostMap* map,
                     host::HostActiveView* view, host::HostApplication* application) {
  const auto& state = shared_state();
  const auto view_route = WriteOutputWhole(ViewRouteOutput, [&](std::string_view scratch) {
    const auto workspace = OpenNetworkWorkspace();
    const auto shapes = CreateViewRouteShapefile(workspace.get(), network, scratch);
    if (result.keep_view_route_shapes &&
        require_as<host::HostWorkspace>(workspace, "workspace")
            ->Exists(std::string(ViewRouteOutput)))
      CopyShapes(open_feature_class(workspace.get(), ViewRouteOutput).get(), shapes.get());
    CopyShapes(result.route.get(), shapes.get());
  });
  // A map that already showed "ViewRoute" gets no second layer for it.
  if (!result.view_route_shown)
    check_call(map->AddLayer(LayerOver(view_route).get()), "AddLayer");

  // A layer supplied by the caller is used as it is; otherwise a plain layer is made over the
  // written set.
  const auto route_layer = result.route_layer ? result.route_layer : LayerOver(result.route);
  check_call(map->AddLayer(route_layer.get()), "AddLayer");
  ApplyRouteColor(map, view);
  if (state.gUseDescField == 1)
    OpenRouteTable(route_layer.get(), application);
}

void FinishRouteOutput(RouteResult result, const RouteDirections* directions,
                       host::HostFeatureClass* network, std::string_view marked, host::HostMap* map,
                       host::HostActiveView* view, host::HostApplication* application) {
  // The old "Route" layers leave the map before the set under them is replaced.
  RemoveOutputLayers(map, view, RouteOutput);
  // `result` is a copy, so the written set can be stored in it for ShowRouteLayers.
  result.route = WriteRouteOutput(network, directions, marked);
  KeepOwnOutput(RouteOutput.name);
  ShowRouteLayers(result, network, map, view, application);
  // The end stop's label stands for a route written: a run that wrote none draws nothing.
  if (result.end_stop) {
    AddStopLabel(map, result.end_stop.get(), "End");
    view->Refresh();
  }
  // Totals are reported after the layers and the end label are on the map.
  ReportRouteTotals(result, application);
  StampNetworkEdited();
}

void ReportRouteTotals(const RouteResult& result, host::HostApplication* application) {
  const auto& state = shared_state();
  const auto totals =
      RouteTotalsMessage(state.gRouteType, result.primary_total, result.secondary_total,
                         state.gDistUnits, result.minute_word);
  if (!totals)
    return;
  show_message(totals->text, totals->title, forms::Icon::Information);
  // The status bar is written only when an application is given and it has one.
  if (const auto status = application ? application->StatusBar() : nullptr)
    status->SetMessage(0, totals->text);
}

std::optional<TotalsMessage> RouteTotalsMessage(std::int32_t route_type, float primary_total,
                                                float secondary_total, const std::string& units,
                                                std::string_view minute_word) {
  const auto message = [&](float distance, float minutes, std::string title) {
    return TotalsMessage{"Total Distance = " + total_text(distance) + " " + units +
                             " and Total Time= " + total_text(minutes) + " " +
                             std::string(minute_word),
                         std::move(title)};
  };
  // For the fastest route the primary total is time and the secondary is distance. With primary
  // 12.5 and secondary 3.5 the text reads "Total Distance = 3.5 … and Total Time= 12.5 Minute".
  // The shortest route swaps the two totals.
  if (route_type == RouteFastest)
    return message(secondary_total, primary_total, "Fastest Path");
  if (route_type == RouteShortest)
    return message(primary_total, secondary_total, "Shortest Path");
  // Any other route type has no totals message, so ReportRouteTotals shows nothing.
  return std::nullopt;
}

} // namespace corvane
