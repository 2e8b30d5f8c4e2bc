#pragma once

// Whether the program waits for its user or works: it waits while a message box is up and while
// the user works a form shown modally, and works again when the box is answered, the form has
// closed, or the user's gesture on a control of the shown form runs the form's code. A listener
// (one for the process) hears each change, so that the program can let go, for the time it
// waits, what it must not keep from other programs while a person reads a box.

#include <functional>

namespace forms {

struct UserWaitListener {
  // The program has begun to wait. Must not throw.
  std::function<void()> waiting;
  // The program works again. May throw: the failure ends what was to run (the code after the
  // box or the modal show, or the form's code of the gesture), as a failure of that code.
  std::function<void()> working;
};

// Installs the listener of the process (an empty one: none).
void set_user_wait_listener(UserWaitListener listener);

} // namespace forms
