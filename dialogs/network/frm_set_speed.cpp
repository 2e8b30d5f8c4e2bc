#include "dialogs/network/frm_set_speed.h"

#include <algorithm>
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

// The classes whose speed this program holds otherwise than "link.spd" said when last read: the
// speeds the user set here, in this showing or an earlier one, and that no save wrote yet.
std::vector<RoadClassSpeed> speeds_unlike_file() {
  const auto& state = shared_state();
  std::vector<RoadClassSpeed> stored;
  if (state.gFolderSnapshot.speeds) {
    SettingsNotes not_shown;
    stored = ReadStoredRoadClasses(*state.gFolderSnapshot.speeds, "", not_shown).classes;
  }
  std::vector<RoadClassSpeed> unlike;
  for (std::int32_t row = 0; row < state.gRoadClassCount; ++row) {
    const auto& held = state.gRoadClassSpeeds[row];
    const auto kept = std::ranges::find(stored, held.ClassValue, &RoadClassSpeed::ClassValue);
    if (kept == stored.end() || kept->SpeedMph != held.SpeedMph)
      unlike.push_back(held);
  }
  return unlike;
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
  return true;
}

void FrmSetSpeed::save_and_close() {
  if (!update())
    return;
  auto& state = shared_state();
  const auto file = SpeedClassFile(state.gNetworkFolder);
  // Every speed the user set here and saw (also in an earlier showing, closed by its frame), each
  // its one key of the file as it is now, whatever count the file holds: the other classes keep
  // what the file says of them, another program's speeds included. Taken before the turn, whose
  // catch-up reads the file again. The classes are those of the network loaded here: on one
  // another program has built again since, whose classes may be others, the save is refused in
  // words.
  const auto changed = speeds_unlike_file();
  if (!changed.empty() &&
      !SaveSettings(
          file, [&] { return settings::write_road_class_speeds(file, changed); },
          TurnFor::loaded_network))
    return;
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
