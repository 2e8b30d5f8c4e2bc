/*
 * Runs a gishost session inside the test process. The first construction registers the two modules
 * found beside the test binary and the host's own classes, then creates the application and loads
 * its command bars. Each run builds a fresh user and session over the shared transcript and
 * application, so the document carries over from run to run. All output goes to one string stream,
 * and run returns only the part written since it began.
 */
#include "in_process_session.h"

#include <filesystem>
#include <stdexcept>

#include "com/module.h"
#include "com/registration.h"
#include "forms/user.h"
#include "geometry/gdal_messages.h"
#include "map/document.h"
#include "map/user_services.h"
#include "session/program_classes.h"
#include "session/script.h"

// The host's classes are created through the registry like any other: their module is this
// program.
extern "C" __attribute__((visibility("default"))) com::HRESULT
DllGetClassObject(const com::CLSID& clsid, const com::IID& iid, void** out) {
  // Class-object requests for classes whose module is this program land here and are answered from
  // the host's own class table.
  return host::session::program_class_object(clsid, iid, out);
}

namespace corvane::testing {

namespace {

void register_modules() {
  // The lambda runs once per process as a static initialiser. If it throws, the static stays
  // uninitialised and the next construction tries the whole registration again.
  static const bool registered = [] {
    host::install_gdal_message_handler();
    // Resolving /proc/self/exe gives the running test binary, so the modules are looked up in its
    // folder rather than the current one.
    const auto folder = std::filesystem::canonical("/proc/self/exe").parent_path();
    for (const char* module : {"libcorvane.so", "libtamix.so"})
      if (com::FAILED(com::register_module(folder / module)))
        throw std::runtime_error(std::string("cannot register ") + module);
    if (com::FAILED(host::session::register_program_classes()))
      throw std::runtime_error("cannot register the host's classes");
    return true;
  }();
  (void)registered;
}

} // namespace

InProcessSession::InProcessSession() {
  register_modules();
  application_ = com::make<host::Application>();
  bars_ = std::make_unique<host::session::CommandBars>(application_);
  bars_->load();
}

InProcessSession::~InProcessSession() {
  // The session was built from *user_ and *bars_, so it is dropped first. The global user hooks
  // that run installed are then cleared so nothing reaches the user this object owned.
  session_.reset();
  bars_.reset();
  host::set_user_sink(nullptr);
  forms::set_user(nullptr);
}

std::string InProcessSession::run(const std::string& lines, bool* carried_out) {
  std::istringstream in(lines);
  // out_ keeps the text of every earlier run, so this offset marks where the current run's output
  // starts.
  const auto begin = out_.str().size();
  // Its transcripts are compared: no progress line, which comes with time.
  user_ = com::make<host::session::SessionUser>(transcript_, host::session::SessionUser::Pace());
  forms::set_user(user_);
  host::set_user_sink(user_.get());
  // A new session each run drops answers left over from earlier runs, while application_ and its
  // document persist.
  session_ =
      std::make_unique<host::session::Session>(transcript_, application_, *bars_, *user_, nullptr);
  const int status = session_->run(host::session::read_script(in));
  // Only status 0 counts as carried out.
  if (carried_out)
    *carried_out = status == 0;
  return out_.str().substr(begin);
}

} // namespace corvane::testing
