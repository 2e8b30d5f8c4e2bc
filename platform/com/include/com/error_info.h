#pragma once

// What a failing interface call can say beyond its code, as COM's error objects do: the object
// that fails sets it for its caller, who takes it right after the failing call. Only a failure
// the user can act on carries one (a file that cannot be written, and why, as a value); any
// other failing call clears it, so that it never outlives the failure it was set for.

#include <optional>
#include <string>

#include "files/file_error.h"

namespace com {

// What the text is to the caller: the failure's whole reason, which heads what the user is
// told (a file that cannot be written, and why), or a detail of what the failure's code says
// (which output was not found).
enum class ErrorInfoIs { TheReason, ADetail };

// What the failed call said, as taken: a file's failure, which is the whole reason, or else a
// text (an engine's output that outgrew its format; which output was not found).
struct ErrorInfo {
  std::string text = {};
  ErrorInfoIs is = ErrorInfoIs::TheReason;
  std::optional<files::FileFailure> failure = std::nullopt;

  // Whether it says the failure's whole reason, to be told the user in place of the code.
  bool is_the_reason() const { return failure || (is == ErrorInfoIs::TheReason && !text.empty()); }
};

// Sets the text of the failure being returned on this thread (empty: none).
void SetErrorInfo(std::string text, ErrorInfoIs is = ErrorInfoIs::TheReason);

// Sets the file's failure being returned on this thread: its whole reason.
void SetErrorInfo(files::FileFailure failure);

// Forgets what the last failure returned on this thread said, for a caller who tells the user
// in its own terms.
void ClearErrorInfo();

// What the last failure returned on this thread said; cleared by the look.
ErrorInfo TakeWholeErrorInfo();

} // namespace com

// Every module that links this library carries a copy of the function, exported by name; the
// program exports its copy, and a module loaded later binds its calls to the program's one, so
// that the host and the add-in share one text per thread.
extern "C" __attribute__((visibility("default"))) com::ErrorInfo* corvane_com_error_info();
