#pragma once

#include <chrono>
#include <string>

namespace host {

// Where the host shows the user what its map services produce, and learns the user's keys.
// The session runner implements it (its transcript); tests record into it.
class HostUserSink {
public:
  virtual ~HostUserSink() = default;
  // The status bar's message pane changed.
  virtual void status(const std::string& text) = 0;
  // A table window opened on the layer or table of that name.
  virtual void table_window(const std::string& name) = 0;
  // True once for each Esc the user pressed since the last call.
  virtual bool take_escape() = 0;
  // The bar of a progress dialog titled `title`, shown since `shown_at`, moved to `position` of
  // `of` (both counted from its minimum), with `message` on it.
  virtual void progress(const std::string& title, int position, int of, const std::string& message,
                        std::chrono::steady_clock::time_point shown_at) {
    (void)title, (void)position, (void)of, (void)message, (void)shown_at;
  }
};

} // namespace host
