#include "command/handler_failure.h"

#include <filesystem>
#include <new>

#include "files/file_error.h"
#include "network/state/handler_end.h"

namespace corvane {

namespace {

std::string unfinished(const std::string& what) {
  return what + ". " + UnfinishedRun;
}

} // namespace

HandlerFailureBox DescribeHandlerFailure(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const ToldHandlerEnd&) {
    return {};
  } catch (const HandlerEnd& end) {
    // A file that could not be written or read: which, why and what to do.
    if (const auto* failed = dynamic_cast<const HostCallFailed*>(&end);
        failed && failed->has_reason())
      return {failed->what(), "File"};
    // The clean-ups that failed as well follow the run's end, not inside its sentence.
    return {with_clean_ups(unfinished(end.reason()), end.clean_ups()), "Error"};
  } catch (const std::filesystem::filesystem_error& error) {
    const auto file = error.path1().empty() ? std::string("A file") : error.path1().string();
    return {file + ": " + files::failure_reason(error.code().value()) + ". " + UnfinishedRun,
            "File"};
  } catch (const files::FileError& error) {
    return {error.what(), "File"};
  } catch (const std::bad_alloc&) {
    return {unfinished("There is not enough memory for this run"), "Error"};
  } catch (const std::exception& error) {
    return {unfinished(std::string("An unexpected failure ended it: ") + error.what()), "Error"};
  } catch (...) {
    return {unfinished("An unexpected failure ended it"), "Error"};
  }
}

} // namespace corvane
