/*
 * Declares the host's cancel tracker, progress dialog and dialog factory as COM objects.
 * CancelTracker latches a cancelled flag: Continue sets it from an escape taken from the user
 * sink, and Reset clears it. ProgressDialog keeps its range, step, position, message, title and
 * flags as plain fields. Only range and position changes go through SetPosition, which clamps and
 * reports. The factory enables cancel on a new dialog when it is handed a tracker.
 */
#pragma once

#include <chrono>
#include <string>

#include "com/object.h"
#include "host/progress.h"

namespace host {

// Continue tells whether work may go on. Its answer stays false after a cancel until Reset.
class CancelTracker final : public com::ComObject<HostCancelTracker> {
public:
  bool Continue() override;
  void Reset() override { cancelled_ = false; }
  bool CancelOnKeyPress() override { return cancel_on_key_; }
  void SetCancelOnKeyPress(bool cancel) override { cancel_on_key_ = cancel; }

private:
  bool cancelled_ = false;
  // Starts true, so an escape cancels unless a caller turns it off.
  bool cancel_on_key_ = true;
};

// A progress window and its bar in one object, as the factory hands it out. Each move of the
// bar while the window shows is told to the user (HostUserSink::progress).
class ProgressDialog final : public com::ComObject<HostStepProgressor, HostProgressDialog> {
public:
  int MinRange() override { return min_; }
  void SetMinRange(int value) override;
  int MaxRange() override { return max_; }
  void SetMaxRange(int value) override;
  int StepValue() override { return step_; }
  void SetStepValue(int value) override { step_ = value; }
  int Position() override { return position_; }
  void SetPosition(int value) override;
  std::string Message() override { return message_; }
  void SetMessage(const std::string& text) override { message_ = text; }
  // Step goes through SetPosition, so it is clamped. At position 98 with step 5 and max 100, the
  // bar stops at 100.
  void Step() override { SetPosition(position_ + step_); }
  // Show and Hide change only bar_visible_. Whether moves are reported depends on visible_, which
  // only ShowDialog and HideDialog set.
  void Show() override { bar_visible_ = true; }
  void Hide() override { bar_visible_ = false; }

  std::string Title() override { return title_; }
  void SetTitle(const std::string& title) override { title_ = title; }
  bool CancelEnabled() override { return cancel_enabled_; }
  void SetCancelEnabled(bool enabled) override { cancel_enabled_ = enabled; }
  int Animation() override { return animation_; }
  void SetAnimation(int code) override { animation_ = code; }
  void ShowDialog() override { visible_ = true; }
  void HideDialog() override { visible_ = false; }
  bool Visible() override { return visible_; }

private:
  int min_ = 0;
  int max_ = 100;
  int step_ = 1;
  int position_ = 0;
  std::string message_;
  bool bar_visible_ = true;
  std::string title_;
  bool cancel_enabled_ = false;
  int animation_ = 0;
  bool visible_ = true;
  // Taken when the object is constructed and never updated. It is passed with each report so the
  // sink paces progress lines from that moment.
  std::chrono::steady_clock::time_point shown_at_ = std::chrono::steady_clock::now();
};

class ProgressDialogFactory final : public com::ComObject<HostProgressDialogFactory> {
public:
  com::ComPtr<HostStepProgressor> Create(HostCancelTracker* tracker, long window) override;
};

} // namespace host
