/*
 * Names and parses message-box buttons, icons and answers, and shows a box through the installed
 * User. answers_of gives each button set's answers with the default first; MsgBox takes that
 * default when no user is installed and in place of any answer the box does not offer. The User's
 * MessageBox call runs inside a UserWait, so the listener hears the program wait and then work.
 */
#include "forms/message_box.h"

#include <algorithm>
#include <array>

#include "com/letter_case.h"
#include "forms/user.h"
#include "user_wait_scope.h"

namespace forms {

namespace {
// One table serves both name_of and parse_answer, so a name parses back to the answer it came
// from.
constexpr std::array answer_names{
    std::pair{Answer::OK, "OK"},         std::pair{Answer::Cancel, "Cancel"},
    std::pair{Answer::Abort, "Abort"},   std::pair{Answer::Retry, "Retry"},
    std::pair{Answer::Ignore, "Ignore"}, std::pair{Answer::Yes, "Yes"},
    std::pair{Answer::No, "No"}};

} // namespace

// The first answer is the box's default; a value outside the listed sets gives OK only.
std::vector<Answer> answers_of(Buttons buttons) {
  switch (buttons) {
  case Buttons::OKOnly:
    return {Answer::OK};
  case Buttons::OKCancel:
    return {Answer::OK, Answer::Cancel};
  case Buttons::AbortRetryIgnore:
    return {Answer::Abort, Answer::Retry, Answer::Ignore};
  case Buttons::YesNoCancel:
    return {Answer::Yes, Answer::No, Answer::Cancel};
  case Buttons::YesNo:
    return {Answer::Yes, Answer::No};
  case Buttons::RetryCancel:
    return {Answer::Retry, Answer::Cancel};
  }
  return {Answer::OK};
}

std::string_view name_of(Buttons buttons) {
  switch (buttons) {
  case Buttons::OKOnly:
    return "OK";
  case Buttons::OKCancel:
    return "OKCancel";
  case Buttons::AbortRetryIgnore:
    return "AbortRetryIgnore";
  case Buttons::YesNoCancel:
    return "YesNoCancel";
  case Buttons::YesNo:
    return "YesNo";
  case Buttons::RetryCancel:
    return "RetryCancel";
  }
  return "OK";
}

std::string_view name_of(Icon icon) {
  switch (icon) {
  case Icon::None:
    return "none";
  case Icon::Critical:
    return "critical";
  case Icon::Question:
    return "question";
  case Icon::Exclamation:
    return "exclamation";
  case Icon::Information:
    return "information";
  }
  return "none";
}

std::string_view name_of(Answer answer) {
  for (const auto& [value, name] : answer_names)
    if (value == answer)
      return name;
  return "OK";
}

// Case-insensitive, so "yes" gives Yes; on failure answer keeps its previous value.
bool parse_answer(std::string_view text, Answer& answer) {
  for (const auto& [value, name] : answer_names) {
    if (com::equal_ignoring_case(text, name)) {
      answer = value;
      return true;
    }
  }
  return false;
}

Answer MsgBox(std::string_view text, std::string_view title, Icon icon, Buttons buttons) {
  const auto offered = answers_of(buttons);
  const auto user = current_user();
  // Without a user the listener is not told of any wait.
  if (!user)
    return offered.front();
  UserWait wait;
  const Answer answer =
      user->MessageBox(Message{std::string(text), std::string(title), icon, buttons});
  // end() may throw the listener's failure after the answer is taken, and the caller then gets
  // that failure instead. A YesNo box answered Cancel returns Yes.
  wait.end();
  // A user that presses a button the box does not have gets the box's default.
  return std::ranges::find(offered, answer) != offered.end() ? answer : offered.front();
}

} // namespace forms
