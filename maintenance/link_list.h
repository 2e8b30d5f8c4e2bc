#pragma once

// The two lists of links that the maintenance tools keep: the closed roads and the temporary
// speeds. Each is a shared table of rows 1 .. count (row 0 unused, at most upper() rows, each
// link at most once) that holds what its section of "Corvane.ini" holds, and each of its links
// carries a marker at a fixed ratio of the link's length.
//
// A change is one change of the file as it is now (network/state/closed_roads_section.h,
// temp_speeds_section.h), written together with the changes `also` of the same user action
// (the edit stamp), so that what another program saved in the section stays and a kill leaves
// the file the user had or the one they chose. The change goes into the list, and the marker of
// the link the user clicked is placed or taken away from the feature the click picked; then the
// list and the markers are made what the file holds (BringSettingsUpToDate), which reads the
// layer only for the links another program put in or took out. So a click costs the same on any
// link of any layer. A settings file that cannot be written ends the handler, the list, file
// and markers as they were.

#include <cstdint>
#include <vector>

#include "host/map.h"
#include "host/row.h"
#include "host/table.h"
#include "network/state/bounded_table.h"
#include "network/state/list_change.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"

namespace corvane {

template <class Row> class LinkList {
public:
  LinkList(BoundedTable<Row>& rows, std::int32_t& count) : rows_(rows), count_(count) {}

  std::int32_t count() const { return count_; }
  bool full() const { return count_ >= rows_.upper(); }
  // The row that holds `link`, 0 when none does.
  std::int32_t row_of(std::int32_t link) const;
  // The links of the rows, in their order: what the markers show.
  std::vector<std::int32_t> links() const;

  // The row's link closed, or given the row's speed: written, unchanged (the road was closed
  // already), or full (the file holds all the rows the list can). `link` is the row's link as
  // the click picked it from the network layer in `map`: a link new to the list gets its marker
  // there.
  ListChange put(const Row& row, host::HostMap& map, host::HostFeature& link,
                 const settings::Changes& also = {});
  // Takes the row of `link` (as the click picked it from the network layer in `map`) out, with
  // its marker; nothing is written when no row holds it.
  void remove(host::HostMap& map, host::HostFeature& link);
  // Takes out the rows of `shown`, the links the user saw listed when they chose to empty the
  // list, with their markers (and with the labels at the markers' points when asked). When the
  // list holds no other link, the section afterwards holds only "Total" = 0: a row whose link is
  // no longer a feature of the layer has no marker to remove and goes all the same. A link
  // another program put in the list meanwhile, which the user did not see, stays with its row.
  void clear(const std::vector<std::int32_t>& shown, host::HostMap* map,
             host::HostFeatureClass* network_features, bool with_labels,
             const settings::Changes& also = {});

private:
  BoundedTable<Row>& rows_;
  std::int32_t& count_;
};

// The closed roads (gClosedLinks) and the temporary speeds (gTempSpeeds) of the shared state.
LinkList<std::int32_t> ClosedRoadList();
LinkList<TempSpeedRow> TempSpeedList();

} // namespace corvane
