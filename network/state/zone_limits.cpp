/*
 * Moves the zone limits between the shared state's gZoneValues, whose rows run from 1 to
 * gZoneCount, and a plain list that starts at 0, and takes the tools' cut-off from such a list.
 */
#include "network/state/zone_limits.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "network/state/shared_state.h"

namespace corvane {

std::vector<float> ZoneLimits() {
  const auto& state = shared_state();
  std::vector<float> limits;
  for (std::int32_t zone = 1; zone <= state.gZoneCount; ++zone)
    limits.push_back(state.gZoneValues[zone]);
  return limits;
}

float ZoneCutOff(const std::vector<float>& limits) {
  // std::ranges::max needs a non-empty range, so an empty list is settled first; the outer max
  // lifts a list with no limit above 0 to 0, so -3, -1 gives 0.
  return std::max(0.0F, limits.empty() ? 0.0F : std::ranges::max(limits));
}

void StoreZoneList(const std::vector<float>& limits) {
  auto& state = shared_state();
  state.gZoneCount = static_cast<std::int32_t>(limits.size());
  // The count is stored before the reallocation that is given it; an empty list leaves a count of
  // 0, and the loop writes no row.
  state.gZoneValues.reallocate(state.gZoneCount);
  for (std::int32_t zone = 1; zone <= state.gZoneCount; ++zone)
    state.gZoneValues[zone] = limits[static_cast<std::size_t>(zone - 1)];
}

} // namespace corvane
