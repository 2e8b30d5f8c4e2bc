/*
 * Closes the road link the user clicks on the network layer. It adds the link to the closed-road
 * list and the settings file, together with its marker. A link already in the list is ignored. A
 * full list, whether as held in memory or as the file reports it, gets a message naming the list's
 * upper bound.
 */
#include "maintenance/close_link.h"

#include <string>

#include "common/check_network_ready.h"
#include "common/mark_link_midpoint.h"
#include "common/marker_graphic.h"
#include "common/show_message.h"
#include "maintenance/link_list.h"
#include "maintenance/link_tools.h"
#include "network/state/shared_state.h"

namespace corvane {

CloseLink::CloseLink()
    : ToolBase({.Caption = "Close Road",
                .Name = "Close Road",
                .Tooltip = "Close Road",
                .Message = "Closes the Road",
                .BitmapId = 7037}) {}

void CloseLink::mouse_down(long, long, long x, long y) {
  const auto map = focus_map();
  if (!CheckNetworkReady(map.get()))
    return;
  const auto kept = NetworkLinkView::Of(map);
  const auto link = kept.pick(document().get(), x, y);
  if (!link)
    return;
  const auto number = LinkNumberOf(*link);
  auto closed = ClosedRoadList();
  // row_of gives 0 for a link not in the list, so a second click on a closed road does nothing.
  if (closed.row_of(number) != 0)
    return;
  // The list in memory is the file's as this turn found it; the file decides again whether
  // the road can be closed.
  if (closed.full() || closed.put(number, *kept.map, *link) == ListChange::full)
    show_message("At most " + std::to_string(shared_state().gClosedLinks.upper()) +
                     " roads can be closed at a time",
                 "Close Road", forms::Icon::Exclamation);
}

} // namespace corvane
