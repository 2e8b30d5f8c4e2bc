/*
 * Holds the steps every batch isochrone mode shares: recognising output names, checking and
 * collecting the run's points, cutting the zones to the clip layer, and removing the last run's
 * output and the temporaries. A false return always means the run has ended. Most early ends call
 * click.end_without_result(), so the ClickRun stamps nothing. When no zone is left after the cut,
 * the temporaries are removed instead.
 */
#include "isochrones/batch_iso_run.h"

#include "com/letter_case.h"
#include "common/clip_zones.h"
#include "common/copy_zone_features.h"
#include "common/remove_output_shapefile.h"
#include "common/show_message.h"
#include "network/state/handler_end.h"
#include "network/state/shared_state.h"

namespace corvane {

bool IsBatchIsoOutputName(std::string_view dataset) {
  return NamedLikeBatchIsochrone(dataset) || com::equal_ignoring_case(dataset, BIsochroneOutput);
}

bool BatchIsoRun::points_present(std::string_view text, std::string_view title, forms::Icon icon) {
  // The last run's flags go before the count is checked, so even an empty layer leaves none
  // behind.
  RemoveBatchIsoFlags(map, network_reference);
  if (point_count > 0)
    return true;
  show_message(text, title, icon);
  // The user has just been told why, so the run ends here without a stamp.
  click.end_without_result();
  return false;
}

bool BatchIsoRun::collect(BatchIsoCollection& collected,
                          const std::function<PointWorked(const BatchPoint&)>& per_point) {
  // The collection is assigned even when it comes back empty. The problems it logged stay in the
  // shared list, and ShowProblemList shows them later.
  collected = CollectBatchIsoPoints(map, *points, point_count, label_field, network_reference,
                                    problems, per_point);
  // Usable points decide success. Problems alone do not, so a run where every point was left out
  // ends without a stamp.
  if (!collected.points.empty())
    return true;
  click.end_without_result();
  return false;
}

ClipExtent BatchIsoClipExtent(const BatchIsoRun& run) {
  const auto clip_layer = FindClipLayer(run.map);
  return clip_layer ? ExtentIn(*clip_layer, run.network_reference) : ClipExtent{};
}

bool ClipBatchIsoZones(BatchIsoRun& run, std::string_view input) {
  const auto clip_layer = FindClipLayer(run.map);
  if (!clip_layer)
    return BatchIsoZonesShown(run, ZonesShown::NoClipLayer);
  // The cut order comes from the shared overlap setting. Overlap allowed gives FirstFirst;
  // anything else gives LastFirst.
  const auto order = shared_state().gAllowOverlap == Overlap::Allowed ? ZoneOrder::FirstFirst
                                                                      : ZoneOrder::LastFirst;
  // ClipZones returning false means no zone survived the cut, and that is reported as NoneLeft.
  return BatchIsoZonesShown(run,
                            ClipZones(run.map, input, BatchIsochroneOutput, clip_layer.get(), order)
                                ? ZonesShown::Shown
                                : ZonesShown::NoneLeft);
}

bool BatchIsoZonesShown(BatchIsoRun& run, ZonesShown shown) {
  if (shown == ZonesShown::NoClipLayer) {
    show_message("Clip layer not found", "Layer Not Found", forms::Icon::Information);
    run.click.end_without_result();
    return false;
  }
  // No zone was left inside the clip layer. Only the temporaries are removed here;
  // end_without_result is not called on this path.
  if (shown == ZonesShown::NoneLeft) {
    RemoveBatchIsoTemporaries(run.map);
    return false;
  }
  return true;
}

void RemoveBatchIsoOutput(host::HostMap* map) {
  // The old zones leave the map; their files stay until the new zones take their place whole.
  RemovePolygonLayers(map, BatchIsochroneOutput);
  // The two intermediate sets are removed outright. Unlike the output, they are never kept.
  RemovePolygonOutput(map, BatchIsochrone1Output);
  RemovePolygonOutput(map, BatchIsochrone3Output);
}

void RemoveBatchIsoTemporaries(host::HostMap* map) {
  // Each name is tried on its own, so a failed delete does not stop the rest. BIsochroneOutput is
  // included here, although RemoveBatchIsoOutput leaves it alone.
  for (const auto name : {BatchIsochrone1Output, BatchIsochrone3Output, BIsochroneOutput}) {
    try {
      RemovePolygonOutput(map, name);
    } catch (const HandlerEnd&) {
      // A temporary left behind is replaced by the next run.
    }
  }
}

} // namespace corvane
