#include "network_management/opening_decision.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <utility>

#include "com/numbers.h"
#include "common/layer_unit.h"
#include "common/result_field.h"
#include "common/show_message.h"
#include "common/unit_code.h"
#include "common/unwritten_settings.h"
#include "files/same_file.h"
#include "network/state/build_mark.h"
#include "network/state/built_from.h"
#include "network/state/shared_state.h"
#include "network_management/engine_map_units.h"
#include "network_management/link_count.h"
#include "tamix/network_file_names.h"
#include "win/file_system_object.h"
#include "win/num_text.h"
#include "win/paths.h"
#include "win/profile.h"

namespace corvane {

namespace {

// The facts of the layer against its settings that decide a rebuild, each tested alone.
struct LayerFacts {
  const std::string& ini;
  const StoredBuildFacts& stored;
  host::HostFeatureClass& features;

  // [INFO] "SHAPE FILE" names this shapefile: by its text, or as another name of the same file
  // (the folder opened through a symbolic link, a bind mount, a drive path), which a build
  // through the other name wrote. It is read whole, however long: a path cut to the 254
  // characters of a usual read would differ on every opening and force a rebuild.
  bool named() const {
    const auto& state = shared_state();
    const auto shapefile = win::join_path(state.gNetworkFolder, state.gNetworkLayerName + ".shp");
    const auto stored = settings::read_unbounded(ini, settings::Info, settings::ShapeFile);
    return stored.substr(0, shapefile.size()) == shapefile ||
           files::same_file(win::resolve_path(stored), win::resolve_path(shapefile));
  }
  bool missing_attribute_file() const {
    return stored.attribute_flag == 0 && !win::FileSystemObject().FileExists(win::join_path(
                                             shared_state().gNetworkFolder, tamix::attribute_file));
  }
  // The whole value is the unit's code: "32633,5" or "32633 m" is none, never 32633. A missing
  // key is the code 0, that of a coordinate system the host cannot read, as a network of such a
  // layer was always stored.
  bool units_match() const {
    const auto value = settings::read(ini, settings::Info, settings::EsriMapUnits);
    const auto stored = value == settings::Missing ? 0.0 : com::parse_number(value);
    return stored && *stored == layer_coordinate_unit(&features).epsg_code;
  }
  bool record_count_matches() const { return stored.record_count() == LinkCount(features); }
};

// [INFO] "OCXMAPUNITS" to the engine. The value follows from the layer's unit, which the units
// test has just found to be the stored one: a value that is missing, no number or refused by
// the engine is replaced by the one a build writes, and the user told. False when the layer's
// unit has no engine map units either (a rebuild then tells the user why).
bool apply_map_units(tamix::NetBase& tantest, const std::string& ini,
                     host::HostFeatureClass& features, SettingsNotes& notes) {
  auto& state = shared_state();
  const auto stored = com::parse_number(settings::read(ini, settings::Info, settings::OcxMapUnits));
  const auto code = stored ? com::to_int32(*stored) : std::nullopt;
  if (code && (state.gCallResult = tantest.SetMapUnits(*code)) == 0)
    return true;
  const auto engine_unit = UnitCodeFromEpsg(layer_coordinate_unit(&features).epsg_code);
  if (engine_unit == 0)
    return false;
  const auto map_units = EngineMapUnits(engine_unit);
  notes.add(ini, settings::Info, settings::OcxMapUnits,
            "is missing or names no map unit; the unit of the layer is used.");
  SettingsWritten(
      settings::write(ini, settings::Info, settings::OcxMapUnits, win::NumText(map_units)), ini);
  return (state.gCallResult = tantest.SetMapUnits(map_units)) == 0;
}

// [INFO] "RECORD NO" that is no count makes the opening build again; the user is told why.
void note_record_count(const StoredBuildFacts& stored, const std::string& ini,
                       SettingsNotes& notes) {
  const auto& text = stored.record_no;
  const auto number = com::parse_number(text);
  if (!number || *number < 0 || *number != std::floor(*number) || !com::to_int32(*number))
    notes.add(ini, settings::Info, settings::RecordNo,
              text == settings::Missing
                  ? std::string("is missing; the network is built again.")
                  : "gives \"" + text + "\", which is no count; the network is built again.");
}

// Whether the layer's ".shp" was saved more than a minute after "Corvane.ini", by the whole
// seconds of their modification times: the test of a network without a record of its layer.
bool saved_after_settings(const std::string& folder, const std::string& ini) {
  const win::FileSystemObject files;
  const auto shape =
      files.GetFile(win::join_path(folder, shared_state().gNetworkLayerName + ".shp"));
  const auto settings = files.GetFile(ini);
  return !shape || !settings ||
         shape->DateLastModified() > settings->DateLastModified() + std::chrono::minutes(1);
}

// Whether the road layer is what the network was built from. A network without a record of it
// (built by an earlier version, or its record lost or unreadable) is judged once by its times,
// as that version judged it, and the layer as it is now recorded, so that every later change is
// seen whatever its times.
bool layer_as_built(const std::string& folder, const StoredBuildFacts& stored,
                    SettingsNotes& notes) {
  const auto since_build = LayerSinceBuildOf(folder, shared_state().gNetworkLayerName);
  if (since_build == LayerSinceBuild::unchanged || since_build == LayerSinceBuild::changed)
    return since_build == LayerSinceBuild::unchanged;
  const auto record = BuiltFromFile(folder);
  if (since_build == LayerSinceBuild::unreadable)
    notes.add("The record of the road layer the network in " + folder + " was built from (" +
              record + ") cannot be read; the times of the layer and of " +
              std::string(NetworkIniFileName) + " decide whether the network is built again.");
  const auto ini = NetworkIniFile(folder);
  if (saved_after_settings(folder, ini))
    return false;
  const auto field = stored.attribute_flag == 0
                         ? settings::read(ini, settings::Info, settings::AttributeField)
                         : std::string();
  const auto& layer_name = shared_state().gNetworkLayerName;
  auto source = RoadLayerSourceNow(folder, layer_name, field);
  // A field the table does not have (or a table that cannot be read) leaves the classes of the
  // network files as they are, and nothing to compare.
  if (!field.empty() && source.table.size < 0)
    source = RoadLayerSourceNow(folder, layer_name, "");
  if (const auto failure = RecordBuiltFrom(folder, source))
    notes.add(UnwrittenSettingsText(record, *failure) +
              " The times of the layer decide again at the next opening.");
  return true;
}

// Steps of the load-or-rebuild decision, in their order; the units question may stop the run,
// and so may distance units the network cannot be used with.
OpeningDecision decide_for_layer(tamix::NetBase& tantest, host::HostFeatureLayer& layer,
                                 host::HostFeatureClass& features, const StoredBuildFacts& stored,
                                 SettingsNotes& notes) {
  auto& state = shared_state();
  const win::FileSystemObject files;
  const auto& folder = state.gNetworkFolder;
  const auto ini = NetworkIniFile(folder);
  const LayerFacts facts{ini, stored, features};

  for (const std::string_view name : {NetworkIniFileName, tamix::link_file, tamix::dist_file,
                                      tamix::coord_file, tamix::node_file, SpeedClassFileName})
    if (!files.FileExists(win::join_path(folder, name)))
      return OpeningDecision::Rebuild;

  if (!facts.named())
    return OpeningDecision::Rebuild;
  // The layer is what the network was built from, by the record of the build.
  if (!layer_as_built(folder, stored, notes))
    return OpeningDecision::Rebuild;
  if (facts.missing_attribute_file())
    return OpeningDecision::Rebuild;

  if (!facts.units_match()) {
    const auto answer =
        show_message("Current " + layer.Name() +
                         " units do not match with the Network's units. Create "
                         "the new network?",
                     "Dataset Units Mismatch", forms::Icon::None, forms::Buttons::YesNo);
    return answer == forms::Answer::Yes ? OpeningDecision::Rebuild : OpeningDecision::Stop;
  }

  if (!apply_map_units(tantest, ini, features, notes))
    return OpeningDecision::Rebuild;
  // Units of no known name are the engine's own, kilometres, and named so: without a name no
  // class speed would reach the engine, and the routes would carry no unit.
  const auto units = settings::read_distance_units(ini);
  if (!units) {
    const auto value = settings::read(ini, settings::Info, settings::OcxDistUnits);
    const std::string used =
        "the engine's units, " + std::string(settings::Kilometers) + ", are used.";
    notes.add(ini, settings::Info, settings::OcxDistUnits,
              value == settings::Missing
                  ? "is missing; " + used
                  : "holds \"" + value + "\", which is neither Kilometers nor Miles; " + used);
  }
  state.gDistUnits = units.value_or(std::string(settings::Kilometers));
  state.gCallResult = tantest.SetDistanceUnits(state.gDistUnits == settings::Kilometers ? 0 : 1);

  if (!EnsureResultField(&features))
    return OpeningDecision::Stop;
  RenewRecordedTable(folder, state.gNetworkLayerName);
  if (facts.record_count_matches())
    return OpeningDecision::Load;
  note_record_count(stored, ini, notes);
  return OpeningDecision::Rebuild;
}

// The settings file or record of the folder that is there but no regular file (a FIFO, a link
// to a device): none of them is read, and the opening stops naming it, so that nothing waits on
// it or reads it without end.
std::optional<std::string> irregular_file(const FolderSettings& files) {
  if (files.ini_text.not_regular())
    return files.ini;
  if (files.speed_text.not_regular())
    return files.speed_file;
  const auto record = BuiltFromFile(shared_state().gNetworkFolder);
  if (win::is_there_but_not_regular(win::resolve_path(record)))
    return record;
  return std::nullopt;
}

} // namespace

void ReadSettingsFacts(const FolderSettings& files, OldSettings& old) {
  old.ini_unreadable = UnreadableReason(files.ini_text, settings::Info);
  old.speeds_unreadable = UnreadableReason(files.speed_text, settings::SpeedValues);
  old.links_unsure = LastBuildOf(shared_state().gNetworkFolder) == LastBuild::unfinished;
}

OpeningDecision DecideForFolder(tamix::NetBase& tantest, host::HostFeatureLayer& layer,
                                host::HostFeatureClass& features, const FolderSettings& files,
                                OldSettings& old, SettingsNotes& notes) {
  const auto& folder = shared_state().gNetworkFolder;
  if (const auto irregular = irregular_file(files)) {
    show_message(*irregular + " is not a regular file (a FIFO or a device): it is not read, and "
                              "the network is not opened.",
                 "Error", forms::Icon::Critical);
    return OpeningDecision::Stop;
  }
  ReadSettingsFacts(files, old);
  AddUnshownNotes(folder, notes);
  // A build that replaced no network file left files and settings as they belong together.
  const auto last_build = LastBuildOf(folder);
  const bool build_unfinished =
      last_build == LastBuild::links_kept || last_build == LastBuild::unfinished;
  const auto decision = old.ini_unreadable || old.speeds_unreadable
                            ? OpeningDecision::Rebuild
                            : decide_for_layer(tantest, layer, features, files.build_facts, notes);
  if (decision != OpeningDecision::Load || !build_unfinished)
    return decision;
  notes.add("The last build of the network in " + folder +
            " did not finish: its files and settings may not belong together, so the network "
            "is built again.");
  return OpeningDecision::Rebuild;
}

} // namespace corvane
