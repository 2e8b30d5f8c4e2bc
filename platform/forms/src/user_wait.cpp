#include "forms/user_wait.h"

#include <utility>

#include "screen.h"
#include "user_wait_scope.h"

namespace forms {

namespace {

Screen& screen() {
  return *corvane_forms_screen();
}

void tell_waiting() {
  if (const auto& waiting = screen().wait_listener.waiting)
    waiting();
}

void tell_working() {
  if (const auto& working = screen().wait_listener.working)
    working();
}

} // namespace

void set_user_wait_listener(UserWaitListener listener) {
  screen().wait_listener = std::move(listener);
}

// Only the change from working to waiting is told: a box that a form's code shows while the
// program already waits (there is none) or a box over a box counts once.
UserWait::UserWait() {
  if (screen().waiting_for_user)
    return;
  screen().waiting_for_user = true;
  began_ = true;
  tell_waiting();
}

void UserWait::end() {
  if (!began_)
    return;
  began_ = false;
  screen().waiting_for_user = false;
  tell_working();
}

UserWait::~UserWait() {
  try {
    end();
  } catch (...) {
    // The wait ends with a failure of its own, which goes on; the listener's is not told twice.
  }
}

GestureWork::GestureWork() {
  if (!screen().waiting_for_user)
    return;
  screen().waiting_for_user = false;
  try {
    tell_working();
  } catch (...) {
    // The gesture's code does not run: the program waits on.
    screen().waiting_for_user = true;
    tell_waiting();
    throw;
  }
  began_ = true;
}

GestureWork::~GestureWork() {
  if (!began_)
    return;
  screen().waiting_for_user = true;
  tell_waiting();
}

} // namespace forms
