#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "com/create.h"
#include "com/error_info.h"
#include "com/hresult.h"
#include "com/unknown.h"

namespace corvane {

// A clean-up after a failure that failed as well: what it could not remove and why, as the
// callee said it. It is told after the failure's own reason, never in its place.
struct CleanUpFailure {
  enum class Of {
    unfinished_copy, // the scratch set an output was being written under; the next run removes it
    scratch_set,     // a scratch set of a run, named to the user
  };
  Of of = Of::unfinished_copy;
  std::string name = {};   // of the scratch set
  com::ErrorInfo why = {}; // empty: only that its files are still there
};

// A failure's reason as the user is told it, followed by what each of `clean_ups` could not
// remove and why. The one wording of clean-ups, whatever failure they follow; with no reason
// (a run that did not fail), the clean-ups alone, none of them "as well".
std::string with_clean_ups(std::string reason, const std::vector<CleanUpFailure>& clean_ups);

// A failure that ends the running handler at the point where it happens, without a message of
// its own: the state set before it stays. Raised by a failing host call, a table row beyond
// its bound or a settings value that is no number where one is required; every command and
// dialog handler catches it at its boundary, so it never leaves the add-in. what() is the
// reason followed by the clean-ups that failed after it (with_clean_ups).
class HandlerEnd : public std::runtime_error {
public:
  explicit HandlerEnd(const std::string& reason, std::vector<CleanUpFailure> clean_ups = {});
  // The failure's own reason, without the clean-ups.
  const std::string& reason() const { return reason_; }
  const std::vector<CleanUpFailure>& clean_ups() const { return clean_ups_; }

private:
  std::string reason_;
  std::vector<CleanUpFailure> clean_ups_;
};

// A handler end whose reason the user has been shown already, in a message box of its own (a
// refusal): the boundaries that show a failure's text show nothing more, and the host hears
// that the handler ran.
class ToldHandlerEnd : public HandlerEnd {
public:
  using HandlerEnd::HandlerEnd;
};

// A host or engine call that failed or handed back nothing. When the failure is a file's the
// callee said which and why (com::TakeWholeErrorInfo), and that is the failure's reason: the
// user is told it, never the code, with the clean-ups that failed after it. A callee that said
// nothing for the user leaves the one wording of a failed call: the call, and that the user may
// try again and restart the program if it fails again ("The step MergeLines failed without
// giving a reason; try again, ..."), never its code. The words are made
// from these values, once, as the failure is made; whoever changes what it says (the file as
// the user knows it, a clean-up added) makes a new one from the values.
class HostCallFailed : public HandlerEnd {
public:
  HostCallFailed(std::string_view what, com::HRESULT code, com::ErrorInfo said = {},
                 const std::vector<CleanUpFailure>& clean_ups = {});
  // The call that failed ("InsertFeature").
  const std::string& call() const { return call_; }
  com::HRESULT code() const { return code_; }
  // What the callee said of the failure.
  const com::ErrorInfo& said() const { return said_; }
  // Whether what() is the callee's reason, or the clean-ups', for the user, rather than the call
  // and its code.
  bool has_reason() const { return said_.is_the_reason() || !clean_ups().empty(); }

private:
  std::string call_;
  com::HRESULT code_;
  com::ErrorInfo said_;
};

// Ends the handler when `result` is a failure code.
inline void check_call(com::HRESULT result, std::string_view what) {
  if (com::FAILED(result))
    throw HostCallFailed(what, result, com::TakeWholeErrorInfo());
}

// The object a call handed back; ends the handler when there is none.
template <class T> com::ComPtr<T> require(com::ComPtr<T> object, std::string_view what) {
  if (!object)
    throw HostCallFailed(what, com::E_POINTER);
  return object;
}

// The interface I of an object the host or engine asked for; ends the handler when the object
// does not have it.
template <com::Interface I, class T>
com::ComPtr<I> require_as(const com::ComPtr<T>& object, std::string_view what) {
  return require(object.template as<I>(), what);
}

// A new object of a registered class, seen through I; ends the handler when it cannot be made.
template <com::Interface I> com::ComPtr<I> create(std::string_view prog_id) {
  return require(com::create_object<I>(prog_id), prog_id);
}

} // namespace corvane
