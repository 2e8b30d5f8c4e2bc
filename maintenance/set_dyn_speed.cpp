/*
 * Sets a temporary speed on a clicked network link. mouse_down picks the link, refuses a new link
 * when the list is full, selects the link and opens the speed dialog modally. After OK,
 * accepted_speed builds a TempSpeedRow from the dialog's text and unit. The row is written
 * together with the network-edited stamp through TempSpeedList().put. gTempSpeedEditState records
 * whether the click ended cancelled, added a speed, or changed one.
 */
#include "maintenance/set_dyn_speed.h"

#include <string>

#include "common/check_network_ready.h"
#include "common/mark_link_midpoint.h"
#include "common/marker_graphic.h"
#include "common/show_message.h"
#include "common/stamp_network_edited.h"
#include "common/typed_number.h"
#include "dialogs/maintenance/frm_dyna_road_sp.h"
#include "maintenance/link_list.h"
#include "maintenance/link_tools.h"
#include "network/state/handler_end.h"
#include "network/state/shared_state.h"
#include "network/state/speed_units.h"

namespace corvane {

namespace {

// gTempSpeedEditState values.
constexpr std::int32_t EditCancelled = 0;
constexpr std::int32_t EditAdded = 1;
constexpr std::int32_t EditChanged = 2;

// The row of the speed the dialog accepted.
TempSpeedRow accepted_speed() {
  const auto& state = shared_state();
  const bool in_mph = state.gTempSpeedInMph == 1;
  // The text is read in the unit the dialog chose. Both text that is not a number and a number
  // speeds_of rejects end the handler.
  const auto entered = TypedInUnit(state.gTempSpeedText, SpeedUnit(in_mph));
  const auto both = entered.is_number() ? speeds_of(entered.value, in_mph) : std::nullopt;
  if (!both)
    throw HandlerEnd("the accepted speed is no speed");
  // The link number is stored as a double, which is the field type of TempSpeedRow.
  return {.Link = static_cast<double>(state.gTempSpeedLink),
          .SpeedKmph = both->kmph,
          .SpeedMph = both->mph};
}

void tell_list_full() {
  show_message("At most " + std::to_string(shared_state().gTempSpeeds.upper()) +
                   " roads can have a temporary speed at a time",
               "Set Road Speed", forms::Icon::Exclamation);
}

} // namespace

SetDynSpeed::SetDynSpeed()
    : ToolBase({.Caption = "Set Road Speed",
                .Name = "Set Road Speed",
                .Tooltip = "Change Road Speed",
                .Message = "Sets a Temporary Road Speed",
                .BitmapId = 7012}) {}

void SetDynSpeed::mouse_down(long, long, long x, long y) {
  auto& state = shared_state();
  const auto map = focus_map();
  if (!CheckNetworkReady(map.get()))
    return;
  const auto kept = NetworkLinkView::Of(map);
  if (!network_loaded())
    return;
  const auto link = kept.pick(document().get(), x, y);
  if (!link) {
    show_message("Did not get the feature", "Feature not found", forms::Icon::Exclamation);
    return;
  }
  auto speeds = TempSpeedList();
  const auto number = LinkNumberOf(*link);
  const auto row = speeds.row_of(number);
  // A link that already has a speed may be edited even when the list is full; only a new link is
  // refused.
  if (row == 0 && speeds.full()) {
    tell_list_full();
    return;
  }

  const auto selection =
      require_as<host::HostFeatureSelection>(kept.layer, "FeatureLayer as FeatureSelection");
  selection->Clear();
  selection->Add(link.get());
  kept.view->Refresh();
  // Set before the dialog opens, because accepted_speed reads the link from here.
  state.gTempSpeedLink = number;

  auto& dialog = gFrmDynaRoadSPForm();
  dialog.SetCaption("Change Road Speed");
  dialog.Show(forms::ShowMode::Modal);
  // Reset to cancelled right after the dialog closes, so every return before the end leaves that
  // state.
  state.gTempSpeedEditState = EditCancelled;
  selection->Clear();
  if (state.gTempSpeedDialogOk == 0) {
    kept.view->Refresh();
    return;
  }

  // The stamp goes with the speed, in the one write of the file; the new link's marker is drawn
  // as the list takes what the file holds.
  const bool had_speed = speeds.row_of(number) != 0;
  // A full answer means the file refused the new link, so the state stays cancelled. Both written
  // and unchanged go on to record added or changed.
  if (speeds.put(accepted_speed(), *kept.map, *link, NetworkEditedStamp()) == ListChange::full) {
    kept.view->Refresh();
    tell_list_full();
    return;
  }
  state.gTempSpeedEditState = had_speed ? EditChanged : EditAdded;
  kept.view->Refresh();
}

} // namespace corvane
