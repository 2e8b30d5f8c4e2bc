#include "common/settings_up_to_date.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/numbers.h"
#include "command/folder_turn.h"
#include "common/elements_at_point.h"
#include "common/layer_lookup.h"
#include "common/loaded_network_files.h"
#include "common/mark_link_midpoint.h"
#include "common/marker_graphic.h"
#include "common/show_settings_notes.h"
#include "host/active_view.h"
#include "network/state/handler_end.h"
#include "network/state/link_numbers.h"
#include "network/state/road_class_rows.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"
#include "network/state/stored_settings.h"
#include "network/state/zone_limits.h"

namespace corvane {

namespace {

// The markers of a list that went from `was` to `is`: taken away from the links that left it,
// drawn at the links that joined it. A link whose speed changed keeps its marker.
void move_markers(host::HostMap& map, host::HostFeatureClass& features,
                  const std::vector<std::int32_t>& was, const std::vector<std::int32_t>& is,
                  double ratio, std::string_view kind) {
  LinkMarkers gone, joined;
  bool any_gone = false, any_joined = false;
  for (const auto link : was)
    if (std::ranges::find(is, link) == is.end()) {
      gone.add(link, ratio);
      any_gone = true;
    }
  for (const auto link : is)
    if (std::ranges::find(was, link) == was.end()) {
      joined.add(link, ratio, kind);
      any_joined = true;
    }
  if (any_gone) {
    gone.read(&features);
    for (const auto& point : gone.points())
      if (point)
        RemoveMarkerGraphic(&map, point.get());
  }
  if (any_joined) {
    joined.read(&features);
    joined.draw(&map, kind);
  }
}

// The closed roads and temporary speeds of `stored` into memory, compared with what memory
// holds, which is what is drawn: false, nothing changed, when the network layer is not in the
// map to draw the markers on.
bool bring_lists_up_to_date(const StoredSettings& stored) {
  auto& state = shared_state();
  com::ComPtr<host::HostMap> map;
  if (state.gDocument)
    map = state.gDocument->FocusMap();
  if (!map || FindLayerIndex(map.get(), state.gNetworkLayerName, "L") == NoLayer)
    return false;
  const auto features = NetworkFeatureClass(map.get());
  const auto closed = stored.closed_links.value_or(std::vector<std::int32_t>{});
  const auto closed_held = state.gClosedLinks.rows_in_use(state.gClosedLinkCount);
  const auto speeds = stored.temp_speeds.value_or(std::vector<TempSpeedRow>{});
  const auto speeds_held = state.gTempSpeeds.rows_in_use(state.gTempSpeedCount);
  if (closed == closed_held && speeds == speeds_held)
    return true;
  move_markers(*map, *features, closed_held, closed, ClosedRoadMarkerRatio, MarkerClosedRoad);
  StoreClosedLinks(closed);
  move_markers(*map, *features, links_of(speeds_held), links_of(speeds), TempSpeedMarkerRatio,
               MarkerTempSpeed);
  StoreTempSpeeds(speeds);
  require_as<host::HostActiveView>(map, "Map as ActiveView")->Refresh();
  return true;
}

// The rows of the road classes as the file now holds them, where a class whose speed this program
// holds otherwise than the file did when last read keeps the speed held: the user set it here
// (in the road-speed dialog, closed before a save), routes here use it, and the next save of the
// dialog writes it.
std::vector<RoadClassSpeed> with_unsaved_speeds(std::vector<RoadClassSpeed> rows,
                                                const std::vector<RoadClassSpeed>& read_before) {
  const auto& state = shared_state();
  for (auto& row : rows) {
    const auto was = std::ranges::find(read_before, row.ClassValue, &RoadClassSpeed::ClassValue);
    if (was == read_before.end())
      continue;
    for (std::int32_t k = 0; k < state.gRoadClassCount; ++k)
      if (const auto& held = state.gRoadClassSpeeds[k];
          held.ClassValue == row.ClassValue && held.SpeedMph != was->SpeedMph) {
        row.SpeedMph = held.SpeedMph;
        row.SpeedKmph = held.SpeedKmph;
      }
  }
  return rows;
}

// Why a settings file, as read now, can no longer be used where the last reading could: what the
// opening would refuse (the file gone, its text unreadable or its main section lost), or a list
// section the last reading held that the file has lost (a file cut short, a section removed by
// hand), which a save on top would lose for good. Nothing when it can be used, or when the last
// reading could not use it either (the opening has told of that file already).
std::optional<std::string> unusable_now(const win::ProfileSnapshot& was,
                                        const win::ProfileSnapshot& is,
                                        std::string_view main_section,
                                        const std::vector<std::string_view>& kept_sections) {
  if (was.missing() || UnreadableReason(was, main_section))
    return std::nullopt;
  if (is.missing())
    return "it is missing";
  if (auto why = UnreadableReason(is, main_section))
    return why;
  for (const auto section : kept_sections)
    if (was.has_section(section) && !is.has_section(section))
      return "it has lost its [" + std::string(section) + "] section";
  return std::nullopt;
}

// What refuses the turn when a settings file can no longer be used, naming the file and why;
// nothing when both can be used.
std::optional<std::string> unusable_files(const FolderSnapshot& was, const FolderSnapshot& is) {
  const struct {
    const std::shared_ptr<const win::ProfileSnapshot>& was;
    const std::shared_ptr<const win::ProfileSnapshot>& is;
    std::string file;
    std::string_view main_section;
    std::vector<std::string_view> kept_sections;
  } files[] = {
      {was.ini,
       is.ini,
       NetworkIniFile(is.folder),
       settings::Info,
       {settings::ClosedRoads, settings::TemporarySpeeds, settings::Isochrone, settings::Color}},
      {was.speeds, is.speeds, SpeedClassFile(is.folder), settings::SpeedValues, {}}};
  for (const auto& file : files)
    if (const auto why = unusable_now(*file.was, *file.is, file.main_section, file.kept_sections))
      return "The settings file " + file.file + " can no longer be used: " + *why +
             ". Nothing was done. Mend the file, or close the network and create it again, "
             "which keeps a copy of the file and starts its settings anew.";
  return std::nullopt;
}

// The lines of `now` that `before` did not hold.
SettingsNotes news(const SettingsNotes& before, const SettingsNotes& now) {
  SettingsNotes told;
  for (const auto& line : now.lines())
    if (std::ranges::find(before.lines(), line) == before.lines().end())
      told.add(line);
  return told;
}

} // namespace

void BringSettingsUpToDate() {
  auto& state = shared_state();
  auto& snapshot = state.gFolderSnapshot;
  if (state.gNetworkState != NetworkLoaded || snapshot.folder.empty() ||
      snapshot.folder != state.gNetworkFolder || !snapshot.ini)
    return;
  const bool changed = snapshot.settings_changed();
  if (!changed && !snapshot.lists_behind)
    return;
  // Settings written for a network built again name its links and classes, not those of the
  // network loaded here, which every turn on it refuses (RefuseOldNetwork); the rest of them
  // (zones, tour mode, colour) hold for any network, and this program's own saves among them are
  // what its dialogs show next.
  const bool built_again = LoadedNetworkBuiltAgain();

  // The links the settings name are those of the network in use, whose count its build
  // recorded (an opening builds again where the layer's count differs).
  const auto link_count =
      com::to_int32(ReadStoredBuildFacts(*snapshot.ini).record_count()).value_or(0);
  const auto ini_file = NetworkIniFile(snapshot.folder);
  const auto speed_file = SpeedClassFile(snapshot.folder);
  SettingsNotes before, now;
  const auto was = ReadStoredSettings(*snapshot.ini, ini_file, link_count, before);
  const auto speeds_were = snapshot.speeds;
  if (changed) {
    // The files as last read stay the ones compared with, so that every turn refuses until the
    // file can be used again.
    const auto as_read = snapshot;
    snapshot.read_changed_settings();
    if (const auto refusal = unusable_files(as_read, snapshot)) {
      snapshot.ini = as_read.ini;
      snapshot.speeds = as_read.speeds;
      snapshot.settings_files = as_read.settings_files;
      RefuseTurn(*refusal, "Network Settings");
    }
  }
  const auto is = ReadStoredSettings(*snapshot.ini, ini_file, link_count, now);
  if (!built_again)
    snapshot.lists_behind = !bring_lists_up_to_date(is);
  // "link.spd" read again only when it changed: a click's save of "Corvane.ini" reads no class.
  if (snapshot.speeds != speeds_were) {
    const auto classes_were = ReadStoredRoadClasses(*speeds_were, speed_file, before);
    const auto classes = ReadStoredRoadClasses(*snapshot.speeds, speed_file, now);
    if (!built_again && classes_were.classes != classes.classes)
      StoreRoadClassRows(with_unsaved_speeds(classes.classes, classes_were.classes));
  }
  // The rest only where the file says otherwise than it did: an edit the user made in memory
  // alone (zones kept after the zone options' Cancel) stands until then.
  if (was.zones != is.zones) {
    StoreZoneList(is.zones.value_or(std::vector<float>{}));
    if (state.gZoneCount > 0)
      state.gZoneMax = state.gZoneValues[state.gZoneCount];
  }
  if (was.tsp_mode != is.tsp_mode && is.tsp_mode)
    state.gTspMode = *is.tsp_mode;
  if (was.colour != is.colour && is.colour) {
    state.gRouteColorRed = (*is.colour)[0];
    state.gRouteColorGreen = (*is.colour)[1];
    state.gRouteColorBlue = (*is.colour)[2];
  }
  // Notes on the settings of another build would name what this network does not hold.
  if (!changed || built_again)
    return;
  auto told = news(before, now);
  ShowSettingsNotes(told);
}

} // namespace corvane
