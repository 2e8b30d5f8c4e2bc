#include "dialogs/checks/link_limit.h"

#include "common/show_message.h"
#include "common/typed_number.h"
#include "network/state/shared_state.h"

namespace corvane {

LinkLimit::LinkLimit()
    : AnswerForm("LinkLimit",
                 {.Caption = "Enter Link Limit (length)", .Width = 3735, .Height = 1950}) {
  Text1.MouseMove = [this](int, int, float, float) { enable_ok(); };
  CmdOk.Click = [this] { accept(); };
  answer_with(Cmdcan, [] { shared_state().gLinkLimitOk = 0; });
}

void LinkLimit::Form_Load() {
  Move(3000, 3000, Width(), Height());
  shared_state().gLinkLimitOk = 0;
}

void LinkLimit::Form_Activate() {
  CmdOk.SetEnabled(false);
}

void LinkLimit::Form_MouseMove(int, int, float, float) {
  enable_ok();
}

void LinkLimit::enable_ok() {
  // A word after the number enables OK too, so that OK can say which unit the limit is in.
  CmdOk.SetEnabled(TypedInUnit(Text1.Text(), NetworkLength()).reading !=
                   TypedQuantity::Reading::no_number);
}

void LinkLimit::accept() {
  // The text may have changed since the mouse last moved: it is read again.
  const auto unit = NetworkLength();
  const auto limit = TypedInUnit(Text1.Text(), unit);
  if (limit.reading == TypedQuantity::Reading::other_word) {
    show_message(Refusal(unit), "Invalid Value", forms::Icon::Information);
    return;
  }
  if (!limit.is_number() || limit.value < 0) {
    show_message("Invalid Value", "Invalid Value", forms::Icon::Information);
    return;
  }
  auto& state = shared_state();
  state.gLinkLimitValue = static_cast<float>(limit.value);
  state.gLinkLimitOk = 1;
  Unload();
}

LinkLimit& gLinkLimitForm() {
  thread_local LinkLimit form;
  return form;
}

namespace {
// For listings of every dialog (gishost --forms).
const forms::RegisteredForm<LinkLimit> registered_linklimit;
} // namespace

} // namespace corvane
