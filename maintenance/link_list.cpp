/*
 * Implements LinkList for its two row kinds: int32 link numbers for closed roads and TempSpeedRow
 * for temporary speeds, chosen at compile time by closures<Row>. Each change is first written to
 * the network's ini file by the section functions and passed through checked. Only a written
 * change then edits the in-memory rows and markers and stores them into the shared state. After
 * that, BringSettingsUpToDate makes the list and markers match the file.
 */
#include "maintenance/link_list.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "common/elements_at_point.h"
#include "common/mark_link_midpoint.h"
#include "common/marker_graphic.h"
#include "common/settings_up_to_date.h"
#include "common/unwritten_settings.h"
#include "host/active_view.h"
#include "maintenance/link_tools.h"
#include "network/state/closed_roads_section.h"
#include "network/state/handler_end.h"
#include "network/state/link_numbers.h"
#include "network/state/stored_settings.h"
#include "network/state/temp_speeds_section.h"

namespace corvane {

namespace {

std::string ini_file() {
  return NetworkIniFile(shared_state().gNetworkFolder);
}

// A change the file did not take ends the handler, and the user is told why.
ListChange checked(ListChange change) {
  RequireSettingsWritten(change.failure(), ini_file());
  return change;
}

// True only for the closed-road list; TempSpeedRow rows take the temporary-speed branch in every
// if constexpr below.
template <class Row> constexpr bool closures = std::is_same_v<Row, std::int32_t>;

template <class Row> void store(const std::vector<Row>& rows) {
  if constexpr (closures<Row>)
    StoreClosedLinks(rows);
  else
    StoreTempSpeeds(rows);
}

// Where the marker of a link of the list stands on the link the click picked.
template <class Row> com::ComPtr<host::HostPoint> marker_point(host::HostFeature& link) {
  return LinkPointAt(&link, closures<Row> ? ClosedRoadMarkerRatio : TempSpeedMarkerRatio);
}

} // namespace

template <class Row> std::int32_t LinkList<Row>::row_of(std::int32_t link) const {
  // The scan runs over rows 1 to count_ and never reads row 0, so 0 can mean "not found".
  for (std::int32_t row = 1; row <= count_; ++row)
    if (link_number(rows_[row]) == link)
      return row;
  return 0;
}

template <class Row> std::vector<std::int32_t> LinkList<Row>::links() const {
  return links_of(rows_.rows_in_use(count_));
}

template <class Row>
ListChange LinkList<Row>::put(const Row& row, host::HostMap& map, host::HostFeature& link,
                              const settings::Changes& also) {
  // The lambda is called at once so the if constexpr branch can choose the section function while
  // change stays const.
  const auto change = checked([&] {
    if constexpr (closures<Row>)
      return settings::add_closed_link(ini_file(), row, rows_.upper(), also);
    else
      return settings::set_link_temp_speed(ini_file(), row, rows_.upper(), also);
  }());
  // Unchanged or full leaves rows and markers untouched, since the file did not take the row.
  if (change != ListChange::written)
    return change;
  auto rows = rows_.rows_in_use(count_);
  // The search is by link number, so a new speed for a listed link replaces its row instead of
  // adding a second one.
  const auto held =
      std::ranges::find(rows, link_number(row), [](const Row& kept) { return link_number(kept); });
  if (held != rows.end()) {
    *held = row; // a new speed: the marker stands
  } else if (static_cast<std::int32_t>(rows.size()) < rows_.upper()) {
    rows.push_back(row);
    AddMarkerGraphic(&map, marker_point<Row>(link).get(),
                     closures<Row> ? MarkerClosedRoad : MarkerTempSpeed);
  }
  // A list full here whose file took the row (another program took rows out) becomes the
  // file's, marker and all, in the catch-up.
  store(rows);
  BringSettingsUpToDate();
  return change;
}

template <class Row> void LinkList<Row>::remove(host::HostMap& map, host::HostFeature& link) {
  const auto number = LinkNumberOf(link);
  const auto change =
      checked(closures<Row> ? settings::remove_closed_links(ini_file(), {number})
                            : settings::remove_link_temp_speeds(ini_file(), {number}));
  if (change != ListChange::written)
    return;
  auto rows = rows_.rows_in_use(count_);
  // erase_if returns how many rows went. The marker and store are skipped when memory did not hold
  // the link, but the catch-up still runs.
  if (std::erase_if(rows, [&](const Row& kept) { return link_number(kept) == number; }) > 0) {
    RemoveMarkerGraphic(&map, marker_point<Row>(link).get());
    store(rows);
  }
  BringSettingsUpToDate();
}

template <class Row>
void LinkList<Row>::clear(const std::vector<std::int32_t>& shown, host::HostMap* map,
                          host::HostFeatureClass* network_features, bool with_labels,
                          const settings::Changes& also) {
  // Where the markers stand, for the labels beside them, before the list lets go of the links.
  const double ratio = closures<Row> ? ClosedRoadMarkerRatio : TempSpeedMarkerRatio;
  // Marker points are gathered before the write, since the clear lets go of the links.
  LinkMarkers markers;
  for (const auto link : shown)
    markers.add(link, ratio);
  if (with_labels)
    markers.read(network_features);
  // This checks for a link in the list that the user was not shown. For example, with shown {4,7}
  // and a list of {4,7,9}, others_put is true, so only 4 and 7 are removed and the section is not
  // emptied.
  const bool others_put = std::ranges::any_of(
      links(), [&](std::int32_t link) { return std::ranges::find(shown, link) == shown.end(); });
  ListChange change = ListChange::written;
  if (!others_put)
    change = ListChange::of_write(closures<Row> ? settings::clear_closed_links(ini_file(), also)
                                                : settings::clear_temp_speeds(ini_file(), also));
  else if (closures<Row>)
    change = settings::remove_closed_links(ini_file(), shown, also);
  else
    change = settings::remove_link_temp_speeds(ini_file(), shown, also);
  // Every link the user saw had gone already: what goes with the change is written alone.
  if (change == ListChange::unchanged && !also.empty())
    change = ListChange::of_write(settings::commit(ini_file(), also));
  // Every branch passes through checked, but the catch-up runs only when the file was actually
  // written.
  if (checked(change) == ListChange::written)
    BringSettingsUpToDate();
  if (with_labels)
    for (const auto& point : markers.points())
      if (point)
        DeleteElementsAt(map, point.get());
  // The view is refreshed even when nothing changed.
  require_as<host::HostActiveView>(com::ComPtr<host::HostMap>(map), "Map as ActiveView")->Refresh();
}

// The member definitions live in this file, so both row kinds are instantiated here for other
// files to link against.
template class LinkList<std::int32_t>;
template class LinkList<TempSpeedRow>;

// The list refers to the shared-state table and count, so every change through it lands in the
// shared state.
LinkList<std::int32_t> ClosedRoadList() {
  auto& state = shared_state();
  return {state.gClosedLinks, state.gClosedLinkCount};
}

LinkList<TempSpeedRow> TempSpeedList() {
  auto& state = shared_state();
  return {state.gTempSpeeds, state.gTempSpeedCount};
}

} // namespace corvane
