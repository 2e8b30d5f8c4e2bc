/*
 * Polls for cancellation and keeps the progress bar's position inside its range. Changing either
 * bound re-clamps the position, and only a position that really moves while the dialog is visible
 * is reported to the user sink, counted from the minimum.
 */
#include "map/progress.h"

#include <algorithm>

#include "map/user_services.h"

namespace host {

bool CancelTracker::Continue() {
  // The key is polled only while cancel-on-key is on and nothing is cancelled yet. Once set,
  // cancelled_ stays true until Reset.
  if (cancel_on_key_ && !cancelled_ && user_sink() && user_sink()->take_escape())
    cancelled_ = true;
  return !cancelled_;
}

void ProgressDialog::SetMinRange(int value) {
  min_ = value;
  SetPosition(position_);
}

void ProgressDialog::SetMaxRange(int value) {
  max_ = value;
  SetPosition(position_);
}

void ProgressDialog::SetPosition(int value) {
  const int before = position_;
  // An inverted range pins the position to min. With min 0 and max 100, a value of 150 becomes 100
  // and a value of -5 becomes 0.
  position_ = max_ >= min_ ? std::clamp(value, min_, max_) : min_;
  if (position_ == before || !visible_ || !user_sink())
    return;
  user_sink()->progress(title_, position_ - min_, max_ - min_, message_, shown_at_);
}

com::ComPtr<HostStepProgressor> ProgressDialogFactory::Create(HostCancelTracker* tracker, long) {
  auto dialog = com::make<ProgressDialog>();
  dialog->SetCancelEnabled(tracker != nullptr);
  return dialog;
}

} // namespace host
