#include "maintenance/link_list.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "common/elements_at_point.h"
#include "common/mark_link_midpoint.h"
#include "common/settings_up_to_date.h"
#include "common/unwritten_settings.h"
#include "host/active_view.h"
#include "network/state/closed_roads_section.h"
#include "network/state/handler_end.h"
#include "network/state/link_numbers.h"
#include "network/state/temp_speeds_section.h"

namespace corvane {

namespace {

std::string ini_file() {
  return NetworkIniFile(shared_state().gNetworkFolder);
}

// After a change the file took, the list and markers hold what the file holds; a change it
// did not take ends the handler, and the user is told why.
ListChange taken(ListChange change) {
  RequireSettingsWritten(change.failure(), ini_file());
  if (change == ListChange::written)
    BringSettingsUpToDate();
  return change;
}

} // namespace

template <class Row> std::int32_t LinkList<Row>::row_of(std::int32_t link) const {
  for (std::int32_t row = 1; row <= count_; ++row)
    if (link_number(rows_[row]) == link)
      return row;
  return 0;
}

template <class Row> std::vector<std::int32_t> LinkList<Row>::links() const {
  return links_of(rows_.rows_in_use(count_));
}

template <class Row> ListChange LinkList<Row>::put(const Row& row, const settings::Changes& also) {
  if constexpr (std::is_same_v<Row, std::int32_t>)
    return taken(settings::add_closed_link(ini_file(), row, rows_.upper(), also));
  else
    return taken(settings::set_link_temp_speed(ini_file(), row, rows_.upper(), also));
}

template <class Row> void LinkList<Row>::remove(std::int32_t link) {
  if constexpr (std::is_same_v<Row, std::int32_t>)
    taken(settings::remove_closed_links(ini_file(), {link}));
  else
    taken(settings::remove_link_temp_speeds(ini_file(), {link}));
}

template <class Row>
void LinkList<Row>::clear(const std::vector<std::int32_t>& shown, host::HostMap* map,
                          host::HostFeatureClass* network_features, bool with_labels,
                          const settings::Changes& also) {
  // Where the markers stand, for the labels beside them, before the list lets go of the links.
  constexpr bool closures = std::is_same_v<Row, std::int32_t>;
  const double ratio = closures ? ClosedRoadMarkerRatio : TempSpeedMarkerRatio;
  LinkMarkers markers;
  for (const auto link : shown)
    markers.add(link, ratio);
  if (with_labels)
    markers.read(network_features);
  const bool others_put = std::ranges::any_of(
      links(), [&](std::int32_t link) { return std::ranges::find(shown, link) == shown.end(); });
  ListChange change = ListChange::written;
  if (!others_put)
    change = ListChange::of_write(closures ? settings::clear_closed_links(ini_file(), also)
                                           : settings::clear_temp_speeds(ini_file(), also));
  else if (closures)
    change = settings::remove_closed_links(ini_file(), shown, also);
  else
    change = settings::remove_link_temp_speeds(ini_file(), shown, also);
  // Every link the user saw had gone already: what goes with the change is written alone.
  if (change == ListChange::unchanged && !also.empty())
    change = ListChange::of_write(settings::commit(ini_file(), also));
  taken(change);
  if (with_labels)
    for (const auto& point : markers.points())
      if (point)
        DeleteElementsAt(map, point.get());
  require_as<host::HostActiveView>(com::ComPtr<host::HostMap>(map), "Map as ActiveView")->Refresh();
}

template class LinkList<std::int32_t>;
template class LinkList<TempSpeedRow>;

LinkList<std::int32_t> ClosedRoadList() {
  auto& state = shared_state();
  return {state.gClosedLinks, state.gClosedLinkCount};
}

LinkList<TempSpeedRow> TempSpeedList() {
  auto& state = shared_state();
  return {state.gTempSpeeds, state.gTempSpeedCount};
}

} // namespace corvane
