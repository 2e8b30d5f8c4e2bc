#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "forms/form.h"
#include "forms/user.h"
#include "host/user_sink.h"
#include "session/transcript.h"
#include "win/shell.h"

namespace host::session {

// A session line that could not be carried out.
struct Failure {
  int line = 0;
  std::string what;
};

// One thing the person will do to a form: a gesture on a control, closing the form by its
// window frame, or reading the form's state into the transcript.
struct FormStep {
  enum Kind { Gesture, Close, State };
  int line = 0;
  std::string control;
  forms::UserAction action;
  Kind kind = Gesture;
};

// The person at the screen during a session: works modal forms with the steps queued for
// them, answers message boxes from the queued answers, presses the queued Esc keys, and writes
// what it sees to the transcript. The first step it cannot carry out is kept as the session's
// failure; from then on it does nothing more, so the running command ends soon.
//
// Progress: a progress dialog's bar, or the progress bar of a shown form, writes a `progress`
// line as it moves once `progress_every` has passed since it was shown and since the last such
// line (every move when it is 0; none at all without a pace), so that a long run shows how far
// it is, a line a second, and a short one shows nothing.
class SessionUser final : public com::ComObject<forms::User>, public HostUserSink {
public:
  using Pace = std::optional<std::chrono::duration<double>>;
  explicit SessionUser(Transcript& transcript, Pace progress_every = std::chrono::seconds(1))
      : transcript_(transcript), progress_every_(progress_every) {}

  void queue_form_step(const std::string& form, FormStep step);
  void queue_answer(int line, forms::Answer answer);
  void queue_escape(int line);

  void set_progress_every(Pace pace) { progress_every_ = pace; }

  const std::optional<Failure>& failure() const { return failure_; }
  // The text of the last message box since the previous call, which forgets it.
  std::optional<std::string> take_last_message();
  // The first queued action that was never used, as a failure.
  std::optional<Failure> unused();

  void FormShown(forms::IForm& form, bool modal) override;
  void WorkModal(forms::IForm& form) override;
  void FormClosedByFrame(forms::IForm& form) override;
  void PointerChanged(forms::IForm& form) override;
  void FocusChanged(forms::IForm& form) override;
  void ProgressChanged(forms::IForm& form, const forms::Progress& progress) override;
  forms::Answer MessageBox(const forms::Message& message) override;
  bool EscapePressed() override;

  void status(const std::string& text) override;
  void table_window(const std::string& name) override;
  bool take_escape() override { return forms::escape_pressed(); }
  void progress(const std::string& title, int position, int of, const std::string& message,
                std::chrono::steady_clock::time_point shown_at) override;

  // A document the add-in asked the desktop to open (there is no desktop to open it on).
  void shell(const win::ShellRequest& request);

private:
  void fail(int line, std::string what);
  // Whether a move of a display shown since `shown_at` is written now (the pace lets it); the
  // line is taken as written when it is.
  bool progress_due(std::chrono::steady_clock::time_point shown_at);

  Transcript& transcript_;
  std::map<std::string, std::deque<FormStep>, std::less<>> form_steps_;
  std::deque<std::pair<int, forms::Answer>> answers_;
  std::deque<int> escapes_;
  std::optional<std::string> last_message_;
  std::optional<Failure> failure_;
  Pace progress_every_;
  std::chrono::steady_clock::time_point last_progress_line_;
  // When each form was last shown.
  std::map<std::string, std::chrono::steady_clock::time_point, std::less<>> forms_shown_at_;
};

// A pace of progress lines as a person writes it: "off", or a number of seconds of 0 or more;
// nothing for any other text.
std::optional<SessionUser::Pace> parse_pace(std::string_view text);

} // namespace host::session
