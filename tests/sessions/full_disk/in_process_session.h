#pragma once

// A gishost session run inside the test program, so that a test can stand a full disk in
// between its lines (files::testing::write_error) and fork a run off at any point: the host's
// classes come from this program, the add-in and the engine are the modules built beside it,
// as gishost loads them.

#include <memory>
#include <sstream>
#include <string>

#include "com/unknown.h"
#include "host/application.h"
#include "session/command_bars.h"
#include "session/session.h"
#include "session/session_user.h"
#include "session/transcript.h"

namespace corvane::testing {

class InProcessSession {
public:
  // Registers the modules (once per program) and starts a session on a new document; session
  // paths are taken from the current folder.
  InProcessSession();
  ~InProcessSession();
  InProcessSession(const InProcessSession&) = delete;
  InProcessSession& operator=(const InProcessSession&) = delete;

  // Carries out `lines` (a session's text) on the document as the earlier runs left it and
  // returns the transcript they made; `carried_out` is false when a line could not be carried
  // out or a handler failed with a code. Answers and form steps a run did not use are not
  // carried over to the next.
  std::string run(const std::string& lines, bool* carried_out = nullptr);

private:
  std::ostringstream out_;
  host::session::Transcript transcript_{out_};
  com::ComPtr<host::HostApplication> application_;
  com::ComPtr<host::session::SessionUser> user_;
  std::unique_ptr<host::session::CommandBars> bars_;
  std::unique_ptr<host::session::Session> session_;
};

} // namespace corvane::testing
