#include "common/settings_up_to_date.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "com/numbers.h"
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
  // Settings written for a network another program built again name its links, not those of
  // the network loaded here, which every turn on it refuses (RefuseOldNetwork).
  if (LoadedNetworkBuiltAgain())
    return;
  const bool changed = snapshot.settings_changed();
  if (!changed && !snapshot.lists_behind)
    return;

  // The links the settings name are those of the network in use, whose count its build
  // recorded (an opening builds again where the layer's count differs).
  const auto link_count =
      com::to_int32(ReadStoredBuildFacts(*snapshot.ini).record_count()).value_or(0);
  const auto ini_file = NetworkIniFile(snapshot.folder);
  const auto speed_file = SpeedClassFile(snapshot.folder);
  SettingsNotes before, now;
  const auto was = ReadStoredSettings(*snapshot.ini, ini_file, link_count, before);
  const auto classes_were = ReadStoredRoadClasses(*snapshot.speeds, speed_file, before);
  if (changed)
    snapshot.read_settings(snapshot.folder);
  const auto is = ReadStoredSettings(*snapshot.ini, ini_file, link_count, now);
  const auto classes = ReadStoredRoadClasses(*snapshot.speeds, speed_file, now);

  snapshot.lists_behind = !bring_lists_up_to_date(is);
  // The rest only where the file says otherwise than it did: an edit the user made in memory
  // alone (zones kept after the zone options' Cancel) stands until then.
  if (was.zones != is.zones) {
    StoreZoneList(is.zones.value_or(std::vector<float>{}));
    if (state.gZoneCount > 0)
      state.gZoneMax = state.gZoneValues[state.gZoneCount];
  }
  if (classes_were.classes != classes.classes)
    StoreRoadClassRows(classes.classes);
  if (was.tsp_mode != is.tsp_mode && is.tsp_mode)
    state.gTspMode = *is.tsp_mode;
  if (was.colour != is.colour && is.colour) {
    state.gRouteColorRed = (*is.colour)[0];
    state.gRouteColorGreen = (*is.colour)[1];
    state.gRouteColorBlue = (*is.colour)[2];
  }
  if (!changed)
    return;
  auto told = news(before, now);
  ShowSettingsNotes(told);
}

} // namespace corvane
