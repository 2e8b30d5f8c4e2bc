#include "dialogs/network/frm_set_speed.h"

#include <optional>
#include <string>
#include <vector>

#include "com/numbers.h"
#include "command/folder_turn.h"
#include "common/settings_save.h"
#include "common/show_message.h"
#include "common/typed_number.h"
#include "dialogs/maintenance/frm_alias.h"
#include "network/state/handler_end.h"
#include "network/state/road_classes_section.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"
#include "network/state/speed_units.h"

namespace corvane {

namespace {

constexpr std::int32_t EngineKilometers = 0;
constexpr std::int32_t EngineMiles = 1;

// The speed of a class in "link.spd" as last read; none for a class it did not hold.
std::optional<float> stored_mph(std::int32_t class_value) {
  const auto& snapshot = shared_state().gFolderSnapshot;
  if (!snapshot.speeds)
    return std::nullopt;
  SettingsNotes not_shown;
  for (const auto& stored : ReadStoredRoadClasses(*snapshot.speeds, "", not_shown).classes)
    if (stored.ClassValue == class_value)
      return stored.SpeedMph;
  return std::nullopt;
}

// The selected list position as a row of gRoadClassSpeeds, or nothing.
RoadClassSpeed* selected_row(const forms::ListBox& list) {
  auto& state = shared_state();
  const int position = list.ListIndex();
  if (position < 0 || position > state.gRoadClassSpeeds.upper())
    return nullptr;
  return &state.gRoadClassSpeeds[position];
}

} // namespace

FrmSetSpeed::FrmSetSpeed()
    : Form("FrmSetSpeed", {.Caption = "Road Speeds", .Width = 5175, .Height = 3390}) {
  List1.Click = [this] { show_speed(); };
  optkm.Click = [this] { show_speed(); };
  optmile.Click = [this] { show_speed(); };
  CmdUpdate.Click = [this] { update(); };
  CmdOk.Click = [this] { save_and_close(); };
  // "&CANCEL" saves exactly as "&OK" does: the dialog has always worked so, and its users
  // rely on it.
  Command1.Click = [this] { save_and_close(); };
  CmdEdit.Click = [this] { edit_alias(); };
}

void FrmSetSpeed::Form_Load() {
  Move(3000, 3000, Width(), Height());
  changed_.clear();
}

void FrmSetSpeed::Form_Activate() {
  auto& state = shared_state();
  List1.Clear();
  for (std::int32_t row = 0; row < state.gRoadClassCount; ++row)
    List1.AddItem(state.gRoadClassSpeeds[row].Alias);
  select_first_like(0);
  const auto units = require(state.gNetBase, "NetBase")->GetDistanceUnits();
  if (units == EngineKilometers)
    optkm.SetValue(true);
  else if (units == EngineMiles)
    optmile.SetValue(true);
  if (state.gSpeedAliasEdited == 1)
    select_first_like(state.gSpeedAliasRow);
}

void FrmSetSpeed::select_first_like(int position) {
  if (position < 0 || position >= List1.ListCount())
    return;
  const auto text = List1.List(position);
  for (int item = 0; item < List1.ListCount(); ++item)
    if (List1.List(item) == text)
      return List1.SetListIndex(item);
}

void FrmSetSpeed::show_speed() {
  const auto* row = selected_row(List1);
  if (!row)
    return;
  if (optkm.Value())
    txtspdval.SetText(com::number_text(row->SpeedKmph, com::single_digits));
  else if (optmile.Value())
    txtspdval.SetText(com::number_text(row->SpeedMph, com::single_digits));
}

bool FrmSetSpeed::update() {
  auto* row = selected_row(List1);
  if (!row)
    return false;
  if (!optkm.Value() && !optmile.Value())
    return true;
  const bool in_mph = optmile.Value();
  // The speed is the number the entry begins with, in the chosen unit, which may follow it
  // ("45 km/h"). Another word after it, an entry that begins with no number, or a speed below
  // 1 mph, is refused: the class keeps its speed and the entry stays for the user to correct,
  // so that no speed that nobody typed is saved.
  const auto unit = SpeedUnit(in_mph);
  const auto typed = TypedInUnit(txtspdval.Text(), unit);
  if (typed.reading == TypedQuantity::Reading::other_word) {
    show_message(Refusal(unit), "Invalid data", forms::Icon::Information);
    return false;
  }
  const auto speeds = typed.is_number() ? speeds_of(typed.value, in_mph) : std::nullopt;
  if (!speeds || speeds->mph < 1.0) {
    show_message("Invalid data", "Invalid data", forms::Icon::Information);
    return false;
  }
  row->SpeedKmph = static_cast<float>(speeds->kmph);
  row->SpeedMph = static_cast<float>(speeds->mph);
  // A speed other than the one the file held when last read is the user's change, also when
  // memory held it already (an earlier save of it failed).
  std::erase_if(changed_,
                [&](const RoadClassSpeed& kept) { return kept.ClassValue == row->ClassValue; });
  if (row->SpeedMph != stored_mph(row->ClassValue))
    changed_.push_back(*row);
  return true;
}

void FrmSetSpeed::keep_changed_speeds() {
  auto& state = shared_state();
  for (const auto& changed : changed_)
    for (std::int32_t row = 0; row < state.gRoadClassCount; ++row)
      if (auto& held = state.gRoadClassSpeeds[row]; held.ClassValue == changed.ClassValue) {
        held.SpeedKmph = changed.SpeedKmph;
        held.SpeedMph = changed.SpeedMph;
      }
}

void FrmSetSpeed::save_and_close() {
  if (!update())
    return;
  auto& state = shared_state();
  const auto file = SpeedClassFile(state.gNetworkFolder);
  // The speeds of the classes the user changed, each its one key of the file as it is now,
  // whatever count the file holds: the other classes keep what the file says of them. The
  // classes are those of the network loaded here: on one another program has built again since,
  // whose classes may be others, the save is refused in words.
  if (!changed_.empty() &&
      !SaveSettings(
          file, [&] { return settings::write_road_class_speeds(file, changed_); },
          TurnFor::loaded_network))
    return;
  changed_.clear();
  state.gSpeedAliasEdited = 0;
  Unload();
}

void FrmSetSpeed::edit_alias() {
  auto& state = shared_state();
  const int position = List1.ListIndex();
  auto* row = selected_row(List1);
  if (!row)
    return;
  state.gSpeedAliasRow = position;
  gFrmAliasForm().Show(forms::ShowMode::Modal);
  if (!state.gAliasText.empty()) {
    const auto file = SpeedClassFile(state.gNetworkFolder);
    const auto class_value = row->ClassValue;
    // A name the file did not take is shown nowhere: the rows take it from the file. A refused
    // turn has said why; the dialog stays, as after any edit, for the user to go on.
    try {
      if (!SaveSettings(
              file,
              [&] { return settings::write_road_class_alias(file, class_value, state.gAliasText); },
              TurnFor::loaded_network))
        return;
    } catch (const TurnRefused&) {
      return;
    }
    // The rows are the file's again, the new name included: the speeds changed and not saved
    // yet stay as the user set them.
    keep_changed_speeds();
  }
  state.gSpeedAliasEdited = 1;
  // The dialog comes back to the front once this handler is done: the renamed class shows
  // selected again.
  Form_Activate();
}

FrmSetSpeed& gFrmSetSpeedForm() {
  thread_local FrmSetSpeed form;
  return form;
}

namespace {
// For listings of every dialog (gishost --forms).
const forms::RegisteredForm<FrmSetSpeed> registered_frmsetspeed;
} // namespace

} // namespace corvane
