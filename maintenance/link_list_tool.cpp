/*
 * Runs the command that empties one of the link lists, as described by steps_, and the map tool
 * that goes with it. click asks whether to take all links or select them. For All, it clears the
 * links shown at question time inside the folder's turn. For any other answer, it optionally
 * stamps the network edited. mouse_down passes a clicked link to RemoveClickedLink.
 */
#include "maintenance/link_list_tool.h"

#include <string>

#include "common/show_message.h"
#include "common/stamp_network_edited.h"
#include "dialogs/maintenance/frm_def_road_sp.h"
#include "network/state/shared_state.h"

namespace corvane {

template <class Row> bool LinkListTool<Row>::enabled() {
  // The command is greyed out while no network is loaded or the list is empty.
  return network_loaded() && steps_.list().count() > 0;
}

template <class Row> void LinkListTool<Row>::click() {
  const auto map = focus_map();
  if (!CheckNetworkReady(map.get()))
    return;
  // The view is kept in kept_ so that later mouse_down clicks pick from the same layer and map.
  kept_ = NetworkLinkView::Of(map);
  if (!may_ask())
    return;
  // "All" is the links the user sees listed as they answer.
  const auto shown = steps_.list().links();
  const auto choice = AskAllOrSelect(std::string(steps_.caption));
  // The answer is saved in this program's turn in the folder; the question kept none.
  const FolderTurn turn(shared_state().gNetworkFolder, TurnFor::loaded_network);
  if (choice == ChoiceAll) {
    steps_.list().clear(shown, kept_.map.get(), kept_.features.get(), steps_.with_labels,
                        steps_.stamps_edited ? NetworkEditedStamp() : settings::Changes{});
    return;
  }
  if (choice == ChoiceSelect)
    show_message(steps_.select_text, "Select", forms::Icon::Information);
  // Select, and any other answer except All, reaches this point, so the edit stamp is written
  // whenever steps_ asks for it.
  if (steps_.stamps_edited)
    StampNetworkEdited();
}

template <class Row> void LinkListTool<Row>::mouse_down(long, long, long x, long y) {
  if (!CheckLeadingTests(steps_.click_tests))
    return;
  RemoveClickedLink(document().get(), kept_, steps_.list(), x, y, steps_.no_link_text);
}

template class LinkListTool<std::int32_t>;
template class LinkListTool<TempSpeedRow>;

} // namespace corvane
