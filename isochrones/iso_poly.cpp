/*
 * IsoPoly is a map tool. A click finds the nearest network node and writes the engine's cost zones
 * around it as the IsoPoly output, cut to the clip layer when clipping is on. mouse_down checks
 * the network and the clip layer, then calls run inside RunRemovingScratchSets, so the two engine
 * sets are dropped however run ends. A ClickRun handles the stamp and the pointer. run clears the
 * last result, writes and shows the new zones, flags the centre and renders them by cost.
 * zone_limits_ persists so that ClassifyManual2 can later re-render the same output with a chosen
 * class count.
 */
#include "isochrones/iso_poly.h"

#include <string>

#include "common/apply_engine_settings.h"
#include "common/check_network_ready.h"
#include "common/click_point.h"
#include "common/clip_layer.h"
#include "common/elements_at_point.h"
#include "common/layer_lookup.h"
#include "common/layer_spatial_reference.h"
#include "common/mark_node_point.h"
#include "common/marker_graphic.h"
#include "common/network_workspace.h"
#include "common/output_sets.h"
#include "common/point_at.h"
#include "common/remove_output_shapefile.h"
#include "common/scratch_sets.h"
#include "common/show_message.h"
#include "common/stop_label_sweep.h"
#include "common/zone_polygon_output.h"
#include "common/zone_renderers.h"
#include "host/active_view.h"
#include "isochrones/link_cost_ramp.h"
#include "network/state/handler_end.h"
#include "network/state/shared_state.h"
#include "network/state/zone_limits.h"

namespace corvane {

namespace {

constexpr std::string_view output_name = IsoPolyOutput;
constexpr std::string_view unclipped_zones = IsoPlyOutput; // the engine's zones, copied as they are
constexpr std::string_view zones_to_clip =
    IsoPoly1Output; // the engine's zones, cut to the clip layer
constexpr std::string_view multi_centre_zones = IsoPoly2Output;

} // namespace

IsoPoly::IsoPoly()
    : ToolWith({.Caption = "IsoPoly",
                .Name = "IsoPoly",
                .Tooltip = "Polygon Isochrones",
                .Message = "Calculates Polygon Isochrones",
                .BitmapId = 7005}) {}

com::HRESULT IsoPoly::ClassifyManual2(std::int32_t* count) {
  // A null count is refused before any host call is made.
  if (!count)
    return com::E_POINTER;
  return run_handler([&] {
    // The limits are the ones the last click stored, so the new classes fit the zones that click
    // drew.
    RenderZoneCostRamp(document().get(), focus_map().get(), output_name, zone_limits_, *count);
  });
}

void IsoPoly::mouse_down(long, long, long x, long y) {
  const auto map = focus_map();
  if (!CheckNetworkReady(map.get()))
    return;
  // A vanished clip layer is dropped before refuse_without_zones and ClipLayerUsable run.
  DropMissingClipLayer(map.get(), "Clip Layer");
  if (refuse_without_zones())
    return;
  // The clip layer is checked against the network layer's spatial reference before anything of the
  // last run is removed.
  if (!ClipLayerUsable(map.get(),
                       GetLayerSpatialReference(NetworkFeatureClass(map.get()).get()).get(),
                       "Clip Layer"))
    return;
  // From here on the click ends with the settings file stamped and the pointer back, also when
  // a host or engine call fails, and without the engine's zones, which are never the user's.
  ClickRun click;
  // Only the two engine sets are scratch. The output is replaced whole and stays with the user.
  RunRemovingScratchSets({unclipped_zones, zones_to_clip}, [&] { run(click, x, y); });
}

void IsoPoly::run(ClickRun& click, long x, long y) {
  auto& state = shared_state();
  const auto map = focus_map();
  const auto view = require(document()->ActiveView(), "ActiveView");
  const auto reference = GetLayerSpatialReference(NetworkFeatureClass(map.get()).get());

  // Stop labels from earlier route and multi-stop runs go first, counted by the shared stop
  // counts.
  DeleteStopLabels(map.get(), StopNumbers::BlankLed, state.gRouteStopCount, state.gMultiStopCount);
  // The old zones leave the map; their files stay until the new zones take their place whole.
  RemovePolygonLayers(map.get(), output_name);
  DeleteNetworkShapefile(unclipped_zones);
  RemovePolygonOutput(map.get(), zones_to_clip);
  // A zero X or Y counts as no flagged centre. Clearing gPolyCentre afterwards keeps a later click
  // from removing the marker twice.
  if (state.gPolyCentre.X != 0 && state.gPolyCentre.Y != 0) {
    RemoveMarkerGraphic(map.get(),
                        point_at(state.gPolyCentre.X, state.gPolyCentre.Y, reference.get()).get());
    state.gPolyCentre = {};
  }
  // The refresh shows the old result gone before the engine works on the new one.
  view->Refresh();

  ApplyEngineSettings(view.get());
  const auto point = ClickInNetworkCoordinates(document().get(), map.get(), reference.get(), x, y);
  const auto node = NearestNode(*point);
  // A click with no nearest node ends here, after the old result has already been cleared.
  if (!node)
    return;

  const ZonePolygonSets sets{.output = output_name,
                             .merged = unclipped_zones,
                             .to_clip = zones_to_clip,
                             .clipping = state.gClipMode == ClipMode::ToLayer};
  if (!CopyZonePolygonProjection(sets)) {
    click.end_without_result();
    return;
  }
  // With clipping off, the extent stays default, meaning no cut. With clipping on but no clip
  // layer, the network layer's extent is used, so the zones are still cut to the network.
  ClipExtent extent;
  if (sets.clipping) {
    const auto clip_layer = FindClipLayer(map.get());
    extent =
        clip_layer
            ? ExtentIn(*clip_layer, reference.get())
            : ExtentIn(*require(map->Layer(FindLayerIndex(map.get(), state.gNetworkLayerName, "L")),
                                "network layer"),
                       reference.get());
  }
  // The merged writer is given a single node, which makes it serve as the single-centre case.
  if (!WriteMergedZonePolygons(*require(state.gNetCalc, "NetCalc"), {*node}, sets.written(),
                               extent)) {
    click.end_without_result();
    return;
  }

  const auto shown = ShowZonePolygons(map.get(), sets);
  // With the clip layer gone, the run ends without a stamp and no centre is flagged.
  if (shown == ZonesShown::NoClipLayer) {
    show_message("Clip layer not found", "Clip layer not found", forms::Icon::Critical);
    click.end_without_result();
    return;
  }
  // The centre's flag stands for zones written: a run that wrote none draws nothing.
  state.gPolyCentre = MarkNodePoint(*node, point.get(), map.get(), MarkerPolygonCentre);
  // The limits are read after writing and kept for ClassifyManual2.
  zone_limits_ = ZoneLimits();
  // Zones that were cut away or form a single band keep the drawing ShowZonePolygons gave them.
  // For example, gZoneCount 1 skips the cost render.
  if (shown == ZonesShown::Shown && state.gZoneCount > 1)
    RenderZonesByCostEnd(document().get(), map.get(), output_name, zone_limits_);
  MoveNetworkLayerToTop(map.get());
  view->Refresh();

  // These sets are dropped once the output is shown. The unclipped set goes later, with the
  // scratch sets.
  RemovePolygonOutput(map.get(), zones_to_clip);
  RemovePolygonOutput(map.get(), multi_centre_zones);
}

} // namespace corvane
