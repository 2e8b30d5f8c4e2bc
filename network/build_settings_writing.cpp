/*
 * Writes the settings files of a newly built network and tells the user when one cannot be
 * written. WriteNetworkSettings copies the new road classes into the shared state. It then keeps
 * in copies whatever the old "link.spd" and ini cannot carry over, and records the notes not yet
 * shown in the build mark. Only then does it write the speed file and commit the ini, built from
 * set_info's keys plus the carried settings. A failure returns nothing before MarkSettingsWritten,
 * so the next opening builds again.
 */
#include "network/build_settings_writing.h"

#include <cerrno>
#include <utility>

#include "common/show_message.h"
#include "common/unwritten_settings.h"
#include "network/build_settings_carried.h"
#include "network/state/build_mark.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"
#include "win/backup_copy.h"
#include "win/clock.h"
#include "win/num_text.h"
#include "win/paths.h"
#include "win/profile.h"

namespace corvane {

namespace {

// Fills the Info section. A network without a road-class field stores NoRoadClassField rather than
// an empty name, and Edited takes one clock reading for both of its parts.
void set_info(settings::Changes& changes, std::int32_t feature_count, const LayerUnit& unit,
              std::int32_t map_units, const std::string& dist_units, const std::string& field) {
  const auto& state = shared_state();
  const auto now = win::clock::now();
  const std::pair<std::string_view, std::string> keys[] = {
      {settings::ShapeFile, win::join_path(state.gNetworkFolder, state.gNetworkLayerName + ".shp")},
      {settings::RecordNo, win::NumText(feature_count)},
      {settings::EsriMapUnits, win::NumText(unit.epsg_code)},
      {settings::OcxMapUnits, win::NumText(map_units)},
      {settings::OcxDistUnits, dist_units},
      {settings::Edited, settings::edited_value(now, now)},
      {settings::AttributeField, field.empty() ? std::string(settings::NoRoadClassField) : field},
      {settings::AttributeFlag, win::NumText(state.gAttributeFlag)},
  };
  for (const auto& [key, value] : keys)
    settings::set(changes, settings::Info, key, value);
}

} // namespace

void TellBuildFileUnwritten(const std::string& file, const files::FileFailure& failure) {
  show_message(UnwrittenSettingsText(file, failure) +
                   " The network is not loaded; it is built again when it is next opened.",
               "Error", forms::Icon::Critical);
}

std::optional<StoredSettings>
WriteNetworkSettings(tamix::NetBase& tantest, const BuildChoices& choices, const OldSettings& old,
                     const std::vector<std::string>& missing, SettingsNotes& notes) {
  auto& state = shared_state();
  const auto& folder = state.gNetworkFolder;
  const auto classes_of_network = NewRoadClassesOf(choices.items, old.classes.classes);
  // Only gRoadClassCount rows are copied, so state_rows must hold at least that many entries.
  for (std::int32_t row = 0; row < state.gRoadClassCount; ++row)
    state.gRoadClassSpeeds[row] = classes_of_network.state_rows[static_cast<std::size_t>(row)];

  // Lines an earlier build recorded and no message has shown yet (the opening shows them now),
  // and the copies it made: the mark keeps them until this opening's message has.
  auto copies = CopiesOfUnfinishedBuild(folder);
  const auto ini = NetworkIniFile(folder);
  const auto speed_file = SpeedClassFile(folder);
  SettingsNotes speed_notes, ini_notes;
  const auto speeds_lost =
      SpeedsNotCarried(speed_file, old, classes_of_network.dropped, choices.field);
  // When the lost speeds cannot be kept in a copy, nothing is written, and the speed notes are
  // handed over so the user learns why.
  if (!speeds_lost.empty() && !KeepOldSettings(speed_file, speeds_lost, speed_notes, copies)) {
    notes.add(speed_notes);
    return std::nullopt;
  }
  const auto carried = IniCarriedOver(ini, old, tantest.LinksOfReplacedNetwork(),
                                      tantest.NewLinksOfReplacedNetwork(), missing);
  if (!carried.carried_note.empty())
    ini_notes.add(carried.carried_note);
  if (!carried.not_carried.empty() &&
      !KeepOldSettings(ini, carried.not_carried, ini_notes, copies)) {
    // Neither file has been replaced yet, so both sets of notes already say what is true.
    notes.add(speed_notes);
    notes.add(ini_notes);
    return std::nullopt;
  }
  // Earlier unshown lines come first, then this build's. They are recorded before any file is
  // replaced, so a kill still leaves them for the next opening.
  auto pending = UnshownNotes(folder);
  pending.insert(pending.end(), speed_notes.lines().begin(), speed_notes.lines().end());
  pending.insert(pending.end(), ini_notes.lines().begin(), ini_notes.lines().end());
  // Cleared so that the code given to the message comes from RecordUnshownNotes and not from an
  // earlier call.
  errno = 0;
  if (!RecordUnshownNotes(folder, pending, copies)) {
    notes.add(speed_notes);
    notes.add(ini_notes);
    const auto mark = BuildMarkFile(folder);
    TellBuildFileUnwritten(mark, {.file = mark, .step = "cannot be written", .code = errno});
    return std::nullopt;
  }
  if (const auto failure = settings::write_road_classes(speed_file, classes_of_network.file_rows)) {
    TellBuildFileUnwritten(speed_file, *failure);
    return std::nullopt;
  }
  // The speed notes join `notes` only after "link.spd" is written; a failed write leaves them out.
  notes.add(speed_notes);
  settings::Changes settings_of_network;
  set_info(settings_of_network, choices.feature_count, choices.unit, choices.map_units,
           choices.dist_units, choices.field);
  AddStoredSettings(settings_of_network, carried.settings);
  if (const auto failure =
          settings::commit(ini, settings_of_network, win::ProfileBase::empty_file)) {
    TellBuildFileUnwritten(ini, *failure);
    return std::nullopt;
  }
  notes.add(ini_notes);
  // Reached only after both files are written, so a failure above leaves the mark saying which
  // file is still old.
  MarkSettingsWritten(folder);
  return carried.settings;
}

} // namespace corvane
