#pragma once

#include <cstdint>

namespace corvane {

// The engine's map-unit family of an engine unit code (UnitCodeFromEpsg): 7 metre, 3 foot,
// 8 US survey foot, 9 nautical mile, 12 chain, 11 link, 0 US survey mile, 1 kilometre,
// 4 yard, 10 degree; 0 for a code of no family.
std::int32_t EngineMapUnits(std::int32_t engine_unit_code);

} // namespace corvane
