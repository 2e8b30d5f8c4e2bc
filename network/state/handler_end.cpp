#include "network/state/handler_end.h"

#include <utility>

#include "files/file_error.h"

namespace corvane {

namespace {

// What the callee said, as the user is told it: the file's failure worded, or its text.
std::string said_words(const com::ErrorInfo& said) {
  return said.failure ? files::worded(*said.failure) : said.text;
}

// Why a clean-up failed, without the file it was about: "cannot be deleted: permission is
// denied; ...". The user is not shown the scratch set's name there.
std::string why_without_file(const CleanUpFailure& clean_up) {
  if (!clean_up.why.failure)
    return clean_up.why.text.empty() ? "its files cannot be deleted" : clean_up.why.text;
  const auto& failure = *clean_up.why.failure;
  // A damaged record is named: it is that file the user is to remove.
  if (failure.reason == files::ReasonIn::damaged_record)
    return files::worded(failure);
  return files::worded_without_file(failure);
}

// What a clean-up could not remove and why; "as well" only `after_failure`, since a clean-up
// after a run that did not fail is the only failure there is.
std::string clean_up_words(const CleanUpFailure& clean_up, bool after_failure) {
  const std::string not_removed =
      after_failure ? " could not be removed as well" : " could not be removed";
  switch (clean_up.of) {
  case CleanUpFailure::Of::unfinished_copy:
    return "Its unfinished new copy" + not_removed + " (" + why_without_file(clean_up) +
           "); the next run removes it.";
  case CleanUpFailure::Of::scratch_set:
    break;
  }
  return "The scratch set " + clean_up.name + not_removed + ": " + said_words(clean_up.why) + ".";
}

// The callee's reason; else, for a call whose callee said nothing for the user, the call and
// what the user can do (never its code, which tells the user nothing), unless clean-ups that
// failed after it are what the user is told.
std::string call_reason(std::string_view call, const com::ErrorInfo& said,
                        const std::vector<CleanUpFailure>& clean_ups) {
  if (said.is_the_reason())
    return said_words(said);
  if (!clean_ups.empty())
    return {};
  return "The step " + std::string(call) +
         " failed without giving a reason; try again, and if it fails again, restart the program";
}

} // namespace

std::string with_clean_ups(std::string reason, const std::vector<CleanUpFailure>& clean_ups) {
  const bool after_failure = !reason.empty();
  for (const auto& clean_up : clean_ups) {
    // A file's reason is a clause ("...; free some space, then try again"): the sentence of a
    // clean-up after it is a sentence of its own.
    if (!reason.empty())
      reason += reason.ends_with('.') ? " " : ". ";
    reason += clean_up_words(clean_up, after_failure);
  }
  return reason;
}

HandlerEnd::HandlerEnd(const std::string& reason, std::vector<CleanUpFailure> clean_ups)
    : std::runtime_error(with_clean_ups(reason, clean_ups)), reason_(reason),
      clean_ups_(std::move(clean_ups)) {}

// The clean-ups are copied: the reason is made from them before the base takes them.
HostCallFailed::HostCallFailed(std::string_view what, com::HRESULT code, com::ErrorInfo said,
                               const std::vector<CleanUpFailure>& clean_ups)
    : HandlerEnd(call_reason(what, said, clean_ups), clean_ups), call_(what), code_(code),
      said_(std::move(said)) {}

} // namespace corvane
