/*
 * Acts as the user for a scripted run. Session queues form steps under form names, message box
 * answers and Escape presses, each tagged with its line. The host's callbacks consume them in
 * order as dialogs, message boxes and long operations come up, and write what they see to the
 * transcript. The first problem found while consuming is kept in failure_ and stops further
 * consumption. unused reports the earliest item left over, and progress lines are paced from when
 * their form or dialog was shown.
 */
#include "session/session_user.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "session/form_listing.h"
#include "win/paths.h"

namespace host::session {

namespace {

// A bar's value as the transcript writes it: a whole number without a fraction.
std::string how_far(double value) {
  char text[32];
  // %.15g drops a zero fraction, so 42.0 prints as 42.
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

} // namespace

void SessionUser::queue_form_step(const std::string& form, FormStep step) {
  form_steps_[form].push_back(std::move(step));
}

void SessionUser::queue_answer(int line, forms::Answer answer) {
  answers_.emplace_back(line, answer);
}

void SessionUser::queue_escape(int line) {
  escapes_.push_back(line);
}

std::optional<std::string> SessionUser::take_last_message() {
  // Hands back the last message and clears it, so a second expect sees none.
  return std::exchange(last_message_, std::nullopt);
}

std::optional<Failure> SessionUser::unused() {
  std::optional<Failure> first;
  const auto keep_first = [&](int line, std::string what) {
    if (!first || line < first->line)
      first = Failure{line, std::move(what)};
  };
  for (const auto& [form, steps] : form_steps_) {
    // A form whose steps were all taken leaves an empty queue behind, and it is skipped.
    if (steps.empty())
      continue;
    std::string what = "form " + form + " was not shown to take this step";
    // A misspelt name is the likely cause when no dialog has it.
    if (const auto names = designed_form_names();
        !names.empty() && std::ranges::find(names, form) == names.end())
      what += " (no dialog is named " + form + "; the dialogs: " + comma_separated(names) + ")";
    keep_first(steps.front().line, what);
  }
  if (!answers_.empty())
    keep_first(answers_.front().first, "no message box took this answer");
  if (!escapes_.empty())
    keep_first(escapes_.front(), "no long operation took this Esc key");
  return first;
}

void SessionUser::fail(int line, std::string what) {
  // Only the first failure is kept, and later ones are dropped.
  if (!failure_)
    failure_ = Failure{line, std::move(what)};
}

// A problem list is read item by item, so a scripted run shows what went wrong where. A form
// shown with a pointer of its own shows it.
void SessionUser::FormShown(forms::IForm& form, bool) {
  transcript_.line("dialog " + std::string(form.FormName()) + " " + quote(form.ShownCaption()));
  // Each show overwrites the time for that form name, and ProgressChanged paces from it.
  forms_shown_at_.insert_or_assign(std::string(form.FormName()), std::chrono::steady_clock::now());
  // A default pointer is not written. Any other pointer is written the same way as a later pointer
  // change.
  if (form.ShownPointer() != forms::Pointer::Default)
    PointerChanged(form);
  for (const auto& problem : form.ListedProblems())
    transcript_.line("problem " + quote(problem));
}

void SessionUser::PointerChanged(forms::IForm& form) {
  transcript_.line("pointer " + std::string(form.FormName()) + " " +
                   forms::name_of(form.ShownPointer()));
}

void SessionUser::FocusChanged(forms::IForm& form) {
  transcript_.line("focus " + std::string(form.FormName()) + " " + form.FocusedControl());
}

void SessionUser::WorkModal(forms::IForm& form) {
  const auto found = form_steps_.find(form.FormName());
  if (found == form_steps_.end())
    return;
  auto& steps = found->second;
  // Steps run only while the form shows and no failure is recorded. Steps left after the form
  // closes stay queued for its next show, or for unused.
  while (form.Showing() && !steps.empty() && !failure_) {
    const FormStep step = std::move(steps.front());
    steps.pop_front();
    // A state step writes the form's listing and never fails.
    if (step.kind == FormStep::State) {
      for (const auto& line : form_lines("state", form))
        transcript_.line(line);
      continue;
    }
    const std::string problem = step.kind == FormStep::Close
                                    ? form.CloseByFrame()
                                    : form.Perform(step.control, step.action);
    // Perform and CloseByFrame report a problem as non-empty text. It fails the step's line, which
    // ends the loop.
    if (!problem.empty())
      fail(step.line, "form " + std::string(form.FormName()) + ": " + problem);
  }
}

void SessionUser::FormClosedByFrame(forms::IForm& form) {
  transcript_.line("closed " + std::string(form.FormName()));
}

forms::Answer SessionUser::MessageBox(const forms::Message& message) {
  const auto offered = forms::answers_of(message.buttons);
  // Without a queued answer, or after a failure, the first offered button is chosen.
  forms::Answer answer = offered.front();
  if (!answers_.empty() && !failure_) {
    const auto [line, wanted] = answers_.front();
    answers_.pop_front();
    // A queued answer is used up even when the box lacks that button. The failure is recorded and
    // the default answer is still returned.
    if (std::ranges::find(offered, wanted) != offered.end())
      answer = wanted;
    else
      fail(line, "the message box " + quote(message.text) + " has no " +
                     std::string(forms::name_of(wanted)) + " button");
  }
  last_message_ = message.text;
  transcript_.line("message " + quote(message.title) + " " + quote(message.text) + " " +
                   std::string(forms::name_of(message.icon)) + " " +
                   std::string(forms::name_of(message.buttons)) + " -> " +
                   std::string(forms::name_of(answer)));
  return answer;
}

bool SessionUser::EscapePressed() {
  // Each true uses up one queued Escape. After a failure, no more are given.
  if (escapes_.empty() || failure_)
    return false;
  escapes_.pop_front();
  return true;
}

void SessionUser::ProgressChanged(forms::IForm& form, const forms::Progress& progress) {
  const auto shown = forms_shown_at_.find(form.FormName());
  // A form that was never seen shown is paced from the last progress line alone.
  if (progress_due(shown != forms_shown_at_.end() ? shown->second : last_progress_line_))
    transcript_.line("progress " + quote(form.ShownCaption()) + " " + how_far(progress.value) +
                     "/" + how_far(progress.of));
}

void SessionUser::progress(const std::string& title, int position, int of,
                           const std::string& message,
                           std::chrono::steady_clock::time_point shown_at) {
  if (progress_due(shown_at))
    transcript_.line("progress " + quote(title) + " " + std::to_string(position) + "/" +
                     std::to_string(of) + (message.empty() ? "" : " " + quote(message)));
}

bool SessionUser::progress_due(std::chrono::steady_clock::time_point shown_at) {
  // An empty Pace, as parsed from off, writes no progress lines.
  if (!progress_every_)
    return false;
  const auto now = std::chrono::steady_clock::now();
  // A line is due once the pace has passed since the later of the show time and the last line.
  // With pace 2 s and a show at 0, lines come at 2 and 4, never at 1.
  if (now - std::max(shown_at, last_progress_line_) < *progress_every_)
    return false;
  last_progress_line_ = now;
  return true;
}

std::optional<SessionUser::Pace> parse_pace(std::string_view text) {
  if (text == "off")
    return SessionUser::Pace();
  const std::string seconds_text(text);
  char* end = nullptr;
  const double seconds = std::strtod(seconds_text.c_str(), &end);
  // Rejects empty text, trailing characters, negative numbers, NaN through the negated test, and
  // infinity or anything above 1e9 seconds. So "1.5" gives 1.5 s, while "1.5s" fails.
  if (seconds_text.empty() || *end != '\0' || !(seconds >= 0) || seconds > 1e9)
    return std::nullopt;
  return SessionUser::Pace(std::chrono::duration<double>(seconds));
}

void SessionUser::status(const std::string& text) {
  transcript_.line("status " + quote(text));
}

void SessionUser::table_window(const std::string& name) {
  transcript_.line("table " + name);
}

// The file is named without its folder, which depends on where the add-in was installed.
void SessionUser::shell(const win::ShellRequest& request) {
  const auto file = std::filesystem::path(win::native_path(request.file)).filename().string();
  transcript_.line("shell " + quote(request.operation) + " " + quote(file) + " " +
                   std::to_string(request.show_command));
}

} // namespace host::session
