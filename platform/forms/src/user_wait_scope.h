#pragma once

namespace forms {

// The program waits for its user from construction until end() (a box answered, a modal form
// closed); end() tells the listener that it works again, and may throw the listener's failure.
// A wait left by a failure of its own ends quietly: the failure goes on, not the listener's.
class UserWait {
public:
  UserWait();
  ~UserWait();
  UserWait(const UserWait&) = delete;
  UserWait& operator=(const UserWait&) = delete;
  void end();

private:
  bool began_ = false;
};

// The program works, for the form's code that a gesture of the user runs, while it waits.
class GestureWork {
public:
  GestureWork();
  ~GestureWork();
  GestureWork(const GestureWork&) = delete;
  GestureWork& operator=(const GestureWork&) = delete;

private:
  bool began_ = false;
};

} // namespace forms
