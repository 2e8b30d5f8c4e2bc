#pragma once

#include <vector>

#include "network/state/handler_end.h"

namespace corvane {

// Rethrows the failure being handled with `clean_ups` after its own reason, so that the first
// failure's reason stays what the user reads first and a clean-up that failed as well adds to
// it. A failure whose reason the user is not given in words (a told end, a call without the
// callee's reason) or that is no handler end is rethrown as it is. Call only inside a catch.
[[noreturn]] void RethrowWithCleanUps(const std::vector<CleanUpFailure>& clean_ups);

} // namespace corvane
