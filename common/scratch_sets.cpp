#include "common/scratch_sets.h"

#include <string>
#include <vector>

#include "common/network_workspace.h"
#include "common/rethrow_with_clean_ups.h"
#include "network/state/handler_end.h"

namespace corvane {

namespace {

// What a failure to delete a scratch set said: the callee's reason as it gave it, else the
// failure's own words.
com::ErrorInfo why_not_deleted(const HandlerEnd& failure) {
  if (const auto* failed = dynamic_cast<const HostCallFailed*>(&failure);
      failed && failed->said().is_the_reason() && failed->clean_ups().empty())
    return failed->said();
  return {failure.what()};
}

// Deletes every set of `names`, each whatever became of the others; what could not be deleted
// and why, or none.
std::vector<CleanUpFailure> delete_each(const std::vector<std::string_view>& names) {
  std::vector<CleanUpFailure> left;
  for (const auto name : names) {
    try {
      DeleteOwnNetworkShapefile(name);
    } catch (const HandlerEnd& failure) {
      left.push_back(
          {CleanUpFailure::Of::scratch_set, std::string(name), why_not_deleted(failure)});
    }
  }
  return left;
}

} // namespace

void RunRemovingScratchSets(const std::vector<std::string_view>& names,
                            const std::function<void()>& body) {
  try {
    body();
  } catch (...) {
    RethrowWithCleanUps(delete_each(names));
  }
  if (auto left = delete_each(names); !left.empty())
    throw HostCallFailed("Delete", com::E_FAIL, {}, left);
}

} // namespace corvane
