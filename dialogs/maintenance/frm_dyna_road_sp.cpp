#include "dialogs/maintenance/frm_dyna_road_sp.h"

#include "common/show_message.h"
#include "common/typed_number.h"
#include "network/state/shared_state.h"
#include "network/state/speed_units.h"

namespace corvane {

FrmDynaRoadSP::FrmDynaRoadSP()
    : Form("FrmDynaRoadSP", {.Caption = "Change Road Speed", .Width = 3615, .Height = 2445}) {
  CmdUpdate.Click = [this] { CmdUpdate_Click(); };
  CmdCancel.Click = [this] {
    shared_state().gTempSpeedDialogOk = 0;
    Unload();
  };
  Text1.KeyPress = [this](int& key) {
    if (key == forms::EnterKey)
      CmdUpdate_Click();
  };
}

void FrmDynaRoadSP::Form_Load() {
  Move(4500, 3000, Width(), Height());
  shared_state().gTempSpeedDialogOk = 0;
}

void FrmDynaRoadSP::CmdUpdate_Click() {
  auto& state = shared_state();
  state.gTempSpeedText = Text1.Text();
  // The number the entry begins with, in the chosen unit, which may follow it ("45 km/h"), as
  // the road-class speeds read it; another word after it is refused naming the unit.
  const auto unit = SpeedUnit(optMph.Value());
  const auto typed = TypedInUnit(state.gTempSpeedText, unit);
  if (typed.reading == TypedQuantity::Reading::other_word) {
    show_message(Refusal(unit), "Invalid value");
    return;
  }
  // A speed beyond single precision could not be sent to the engine.
  if (!typed.is_number() || !speeds_of(typed.value, optMph.Value())) {
    show_message("Enter a valid speed value", "Invalid value");
    return;
  }
  if (optKmph.Value() && typed.value < LowestTempSpeedKmph) {
    show_message("Value cannot be less than 1 mph i.e. 1.6093 kmph. Setting to 1.6093 kmph", "Info",
                 forms::Icon::Information);
    Text1.SetText("1.6093");
    return;
  }
  if (optMph.Value() && typed.value < LowestTempSpeedMph) {
    show_message("Value cannot be less than 1 mph. Setting to 1 mph", "Info",
                 forms::Icon::Information);
    Text1.SetText("1");
    return;
  }
  state.gTempSpeedInKmph = optKmph.Value() ? 1 : 0;
  state.gTempSpeedInMph = optMph.Value() ? 1 : 0;
  state.gTempSpeedDialogOk = 1;
  Unload();
}

FrmDynaRoadSP& gFrmDynaRoadSPForm() {
  thread_local FrmDynaRoadSP form;
  return form;
}

namespace {
// For listings of every dialog (gishost --forms).
const forms::RegisteredForm<FrmDynaRoadSP> registered_frmdynaroadsp;
} // namespace

} // namespace corvane
