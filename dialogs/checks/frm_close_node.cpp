#include "dialogs/checks/frm_close_node.h"

#include "common/show_message.h"
#include "common/typed_number.h"
#include "network/state/shared_state.h"

namespace corvane {

FrmCloseNode::FrmCloseNode()
    : AnswerForm("FrmCloseNode",
                 {.Caption = "Enter Distance For Close Nodes", .Width = 3735, .Height = 1950}) {
  CmdOk.Click = [this] { accept(); };
  answer_with(CmdCancel, [] { shared_state().gCloseNodeOk = 0; });
}

void FrmCloseNode::Form_Load() {
  Move(3000, 3000, Width(), Height());
  shared_state().gCloseNodeOk = 0;
}

void FrmCloseNode::Form_Activate() {
  DistText.SetText("0.005");
}

void FrmCloseNode::accept() {
  // The distance is the number the entry begins with, in its unit ("0.5 m" is 0.5 on a layer in
  // metres); "0.5 km" there is refused naming the unit, never searched as 0.5 m. An entry that
  // begins with no number, a distance of 0 or less, and one that single precision would keep as
  // 0 or as no number, are refused as an empty entry is: the dialog stays for the user to
  // correct it, instead of ending the command unasked as CANCEL does.
  const auto typed = TypedInUnit(DistText.Text(), unit_);
  if (typed.reading == TypedQuantity::Reading::other_word) {
    show_message(Refusal(unit_), "Enter Value", forms::Icon::Exclamation);
    return;
  }
  const auto distance = typed.is_number() ? TypedSingle(typed.value) : std::nullopt;
  if (!distance || !(*distance > 0)) {
    show_message("Enter a distance value > 0", "Enter Value", forms::Icon::Exclamation);
    return;
  }
  auto& state = shared_state();
  state.gCloseNodeValue = *distance;
  state.gCloseNodeOk = 1;
  Unload();
}

FrmCloseNode& gFrmCloseNodeForm() {
  thread_local FrmCloseNode form;
  return form;
}

namespace {
// For listings of every dialog (gishost --forms).
const forms::RegisteredForm<FrmCloseNode> registered_frmclosenode;
} // namespace

} // namespace corvane
