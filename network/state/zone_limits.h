#pragma once

#include <vector>

namespace corvane {

// The zone limits as a list: gZoneValues 1 .. gZoneCount, in their order.
std::vector<float> ZoneLimits();

// Puts the zone limits into gZoneCount and gZoneValues (re-allocated, zones at rows 1 .. count).
void StoreZoneList(const std::vector<float>& limits);

// The cut-off the isochrone tools take from a zone list (gZoneMax): the largest limit, or 0 when
// no limit is above 0, which makes the tools ask for zones. The limits 5, 10, 15 give 15.
float ZoneCutOff(const std::vector<float>& limits);

} // namespace corvane
