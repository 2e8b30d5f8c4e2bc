#include "isochrones/batch_nearest_centres.h"

#include <string>

#include "common/centre_zones.h"
#include "common/feature_copies.h"
#include "common/nearest_centre_zones.h"
#include "common/network_workspace.h"
#include "common/remove_output_shapefile.h"
#include "common/zone_renderers.h"
#include "host/cursor.h"
#include "host/fields.h"
#include "host/row.h"
#include "network/state/handler_end.h"
#include "network/state/shared_state.h"
#include "tamix/output_fields.h"

namespace corvane {

namespace {

// The definition of the label field, as the point layer has it.
com::ComPtr<host::HostField> label_field(const BatchIsoRun& run) {
  const auto fields = require(run.points->Fields(), "FeatureClass.Fields");
  return CopiedFieldDefinition(
      *require(fields->Field(fields->FindField(run.label_field)), "Fields.Field"));
}

// Gives every zone of `zones`, which has the label field, the label value of its point, found by
// the zone's stop number ("ID" k is point k - 1 of the run); a zone of no point keeps an empty
// value.
void fill_label_values(const BatchIsoRun& run, const std::vector<BatchPoint>& points,
                       host::HostFeatureClass& zones) {
  const int carried = zones.FindField(run.label_field);
  const int stop_field = zones.FindField(std::string(tamix::output::centre_id_field));
  if (carried < 0 || stop_field < 0)
    throw HandlerEnd("the nearest-centre zones have no field " +
                     (carried < 0 ? run.label_field : std::string(tamix::output::centre_id_field)));
  com::ComPtr<host::HostFeatureCursor> cursor;
  check_call(zones.Update(nullptr, false, &cursor), "FeatureClass.Update");
  require(cursor, "FeatureClass.Update");
  for (com::ComPtr<host::HostFeature> zone;;) {
    const auto next = cursor->NextFeature(&zone);
    check_call(next, "FeatureCursor.NextFeature");
    if (next == com::S_FALSE || !zone)
      break;
    const auto stop = zone->Value(stop_field).to_double();
    if (!stop || *stop < 1 || *stop > static_cast<double>(points.size()))
      continue;
    check_call(zone->SetValue(carried, points[static_cast<std::size_t>(*stop) - 1].value),
               "SetValue");
    check_call(cursor->UpdateFeature(zone.get()), "FeatureCursor.UpdateFeature");
  }
  check_call(cursor->Flush(), "FeatureCursor.Flush");
}

// The engine's zones `zones_name`, a set of the run's own, with the label field added in place.
void carry_label_values(const BatchIsoRun& run, const std::vector<BatchPoint>& points,
                        std::string_view zones_name) {
  const auto zones = open_feature_class(OpenNetworkWorkspace().get(), zones_name);
  check_call(zones->AddField(label_field(run).get()), "FeatureClass.AddField");
  fill_label_values(run, points, *zones);
}

// The output written once, whole, in the old one's place: the engine's zones `zones_name` (a
// scratch set) with the label field after their own.
void write_labelled_zones(const BatchIsoRun& run, const std::vector<BatchPoint>& points,
                          std::string_view zones_name) {
  const auto zones = open_feature_class(OpenNetworkWorkspace().get(), zones_name);
  WriteOutputWhole(BatchIsochroneOutput, [&](std::string_view scratch) {
    const auto fields = create<host::HostFieldsEdit>(host::FieldsClass);
    const auto zone_fields = require(zones->Fields(), "FeatureClass.Fields");
    for (int i = 0; i < zone_fields->FieldCount(); ++i)
      fields->AddField(require(zone_fields->Field(i), "Fields.Field").get());
    fields->AddField(label_field(run).get());
    com::ComPtr<host::HostFeatureClass> labelled;
    check_call(OpenNetworkWorkspace()->CreateFeatureClass(std::string(scratch), fields.get(), 1,
                                                          zones->ShapeFieldName(), "", &labelled),
               "CreateFeatureClass");
    require(labelled, "CreateFeatureClass");
    CopyNetworkLinks(labelled.get(), zones.get(), "");
    fill_label_values(run, points, *labelled);
  });
}

std::vector<std::string> zone_labels(const BatchIsoRun& run,
                                     const std::vector<BatchPoint>& points) {
  std::vector<std::string> labels;
  for (const auto& point : points)
    labels.push_back(run.label_field.empty()
                         ? CentreZoneLabel(static_cast<std::int32_t>(labels.size() + 1))
                         : point.label);
  return labels;
}

} // namespace

bool BatchNearestCentres(BatchIsoRun& run) {
  if (!run.points_present("Corrupt data found. Exiting Batch Isochrone", "Currupt Data",
                          forms::Icon::Exclamation))
    return false;
  BatchIsoCollection collected;
  if (!run.collect(collected))
    return false;
  const auto& points = collected.points;

  const bool clipping = shared_state().gClipMode == ClipMode::ToLayer;
  const ClipExtent extent = clipping ? BatchIsoClipExtent(run) : ClipExtent{};
  // Zones that carry a label field pass through a set of the run's own: the output is written
  // once, whole, with the labels.
  const bool labelled = !run.label_field.empty();
  const auto zones_name = clipping   ? BatchIsochrone2Output
                          : labelled ? BIsochroneOutput
                                     : BatchIsochroneOutput;
  if (!WriteNearestCentreZones(*require(shared_state().gNetCalc, "NetCalc"), collected.nodes(),
                               zones_name, extent)) {
    run.click.end_without_result();
    return false;
  }
  if (labelled && clipping)
    carry_label_values(run, points, zones_name);
  else if (labelled)
    write_labelled_zones(run, points, zones_name);

  if (clipping) {
    if (!ClipBatchIsoZones(run, BatchIsochrone2Output))
      return false;
  } else {
    ShowFeatureClass(run.map,
                     open_feature_class(OpenNetworkWorkspace().get(), BatchIsochroneOutput));
  }
  RenderZonesById(run.document, run.map, BatchIsochroneOutput, zone_labels(run, points),
                  "Nearest Zone");
  MoveNetworkLayerToTop(run.map);
  return true;
}

} // namespace corvane
