#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "com/unknown.h"
#include "common/layer_lookup.h"
#include "common/network_workspace.h"
#include "common/write_route_shapefile.h"
#include "host/active_view.h"
#include "host/application.h"
#include "host/layer.h"
#include "host/map.h"
#include "host/table.h"
#include "host/workspace.h"
#include "routing/route_directions.h"

namespace corvane {

// Opens the attribute table window of a route layer (its direction rows) over the map.
void OpenRouteTable(host::HostFeatureLayer* layer, host::HostApplication* application);

// How a route output is written: its name ("Route", or "BatchTSP" for the tour over a point
// layer), the width of its "TotalTime", and what runs after each link copied (a progress bar).
struct RouteOutputSet {
  std::string_view name = RouteOutput;
  int total_time_length = 10;
  std::function<void()> copied = {};
};

// Writes the route output once, whole, in the place of the old one (WriteOutputWhole): with
// `directions`, its direction rows (CreateRouteShapefile with directions, WriteRouteShapefile);
// without, a copy of the network links that `marked` selects, with their attributes. A failure
// leaves the old set whole and says so. Returns the set written.
com::ComPtr<host::HostFeatureClass> WriteRouteOutput(host::HostFeatureClass* network,
                                                     const RouteDirections* directions,
                                                     std::string_view marked,
                                                     const RouteOutputSet& set = {});

// What the route tool shows once a route is computed.
struct RouteResult {
  com::ComPtr<host::HostFeatureClass> route; // "Route", written (WriteRouteOutput)
  float primary_total = 0;
  float secondary_total = 0;
  bool view_route_shown = false; // the map showed "ViewRoute" when the route was started
  // Whether "ViewRoute" keeps the shapes it held, the route drawn over them (a tour started
  // while the map showed them); otherwise it shows this route alone.
  bool keep_view_route_shapes = false;
  // The layer to show "Route" in (the gazetteer hides fields in it); without one a plain layer
  // is made.
  com::ComPtr<host::HostFeatureLayer> route_layer;
  // The word after the time in the totals (the gazetteer writes "Minutes").
  std::string_view minute_word = "Minute";
  // The last stop, labelled "End" once the route is written and shown; none, no label.
  com::ComPtr<host::HostPoint> end_stop;
};

// Writes "ViewRoute" once, whole, in the place of the old one: the route's shapes (after those it
// held, when the result keeps them), made from `network`'s fields. Adds its layer unless the
// map shows it, adds the "Route" layer on top in the route colour and opens its table when
// directions are on.
void ShowRouteLayers(const RouteResult& result, host::HostFeatureClass* network, host::HostMap* map,
                     host::HostActiveView* view, host::HostApplication* application);

// The end of a route tool's computation: writes "Route" (WriteRouteOutput: the direction rows,
// or the network links that `marked` selects), shows the layers, labels the end stop, reports the
// totals and stamps the settings file.
void FinishRouteOutput(RouteResult result, const RouteDirections* directions,
                       host::HostFeatureClass* network, std::string_view marked, host::HostMap* map,
                       host::HostActiveView* view, host::HostApplication* application);

// Reports the totals in a message box and in the status bar; nothing for another route type.
void ReportRouteTotals(const RouteResult& result, host::HostApplication* application);

// The totals message of a route type and its title, or nothing for another route type:
// "Total Distance = D UNITS and Total Time= T Minute" (or `minute_word`), each total with at
// most seven significant digits and no trailing zeros.
struct TotalsMessage {
  std::string text;
  std::string title;
};
std::optional<TotalsMessage> RouteTotalsMessage(std::int32_t route_type, float primary_total,
                                                float secondary_total, const std::string& units,
                                                std::string_view minute_word = "Minute");

} // namespace corvane
