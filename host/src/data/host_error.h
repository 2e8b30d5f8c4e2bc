#pragma once

#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "com/error_info.h"
#include "com/hresult.h"
#include "files/file_error.h"

namespace host {

// The one failure type inside the host's data and geometry code. Its message names the file
// (and record) concerned; `code` is what the interface call returns when it escapes.
class HostError : public std::runtime_error {
public:
  explicit HostError(const std::string& message, com::HRESULT code = com::E_FAIL)
      : std::runtime_error(message), code_(code) {}
  com::HRESULT code() const { return code_; }

  // A file that cannot be read, written or replaced: the caller is handed the failure
  // (com::SetErrorInfo) to tell the user.
  static HostError about_file(files::FileFailure failure) {
    HostError error(files::worded(failure));
    error.failure_ = std::move(failure);
    return error;
  }
  // The file's failure, when it is about a file.
  const std::optional<files::FileFailure>& file_failure() const { return failure_; }

private:
  com::HRESULT code_;
  std::optional<files::FileFailure> failure_;
};

// The message of the last failure of an interface call on this thread, for callers (and tests)
// that want to know why a call failed.
std::string& last_error_message();

// The first write of a shapefile that failed since the last look (shapelib_hooks.h); none when
// none failed.
std::optional<files::FileFailure> take_write_failure();

// What the caller of a failed interface call is handed (com::SetErrorInfo): the file the
// failure is about, or else the write that failed before it and made it fail (shapelib goes
// on after a write it could not make, and what fails next is only its consequence).
inline void hand_over_failure(const std::optional<files::FileFailure>& about_file) {
  auto kept = take_write_failure();
  if (about_file)
    com::SetErrorInfo(*about_file);
  else if (kept)
    com::SetErrorInfo(std::move(*kept));
  else
    com::ClearErrorInfo();
}

// Tells the caller of a failed interface call why (`message`, the file `about_file`) and
// returns `code`. With no memory left to copy the why, the code alone must do, with nothing of
// an earlier failure beside it: no exception leaves the boundary.
inline com::HRESULT failed_with(com::HRESULT code, const char* message,
                                const std::optional<files::FileFailure>& about_file) noexcept {
  try {
    last_error_message() = message;
    hand_over_failure(about_file);
  } catch (const std::bad_alloc&) {
    last_error_message().clear();
    com::ClearErrorInfo();
  }
  return code;
}

// Runs `body` at an interface boundary: a HostError becomes its code, anything else E_FAIL.
template <class Body> com::HRESULT guarded(Body&& body) {
  try {
    body();
    return com::S_OK;
  } catch (const HostError& e) {
    return failed_with(e.code(), e.what(), e.file_failure());
  } catch (const std::bad_alloc&) {
    return failed_with(com::E_OUTOFMEMORY, "out of memory", std::nullopt);
  } catch (const std::exception& e) {
    return failed_with(com::E_FAIL, e.what(), std::nullopt);
  }
}

} // namespace host
