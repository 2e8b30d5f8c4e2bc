/*
 * Rebuilds the exception in flight with the given clean-up failures appended after any it already
 * carries, keeping its call, code and reason, so that the first failure still reads first.
 */
#include "common/rethrow_with_clean_ups.h"

namespace corvane {

void RethrowWithCleanUps(const std::vector<CleanUpFailure>& clean_ups) {
  try {
    throw;
  } catch (const ToldHandlerEnd&) {
    throw;
  } catch (const HostCallFailed& failed) {
    // Caught before HandlerEnd, of which it is a kind, so its call and code survive; without the
    // callee's reason it is rethrown as is.
    if (clean_ups.empty() || !failed.has_reason())
      throw;
    auto all = failed.clean_ups();
    all.insert(all.end(), clean_ups.begin(), clean_ups.end());
    throw HostCallFailed(failed.call(), failed.code(), failed.said(), all);
  } catch (const HandlerEnd& failed) {
    if (clean_ups.empty())
      throw;
    auto all = failed.clean_ups();
    all.insert(all.end(), clean_ups.begin(), clean_ups.end());
    throw HandlerEnd(failed.reason(), std::move(all));
  }
}

} // namespace corvane
