#pragma once

#include <string>
#include <vector>

#include "common/layer_unit.h"

namespace corvane {

// The unit a dialog's entry is in, which the user may type after the number. A number is never
// taken in another unit than its entry's: an entry followed by any other word is refused with
// Refusal(), naming the unit, so that "30 mph" in a km/h entry is not stored as 30 km/h.
struct EntryUnit {
  std::string quantity;           // what the entry is: "speed", "distance", "time", "length"
  std::string name;               // as the user is told it: "km/h"
  std::vector<std::string> words; // every way it may be written, compared without letter case
};

// "Enter a speed in km/h".
std::string Refusal(const EntryUnit& unit);

// A speed in km/h, or in mph.
EntryUnit SpeedUnit(bool in_mph);
// A zone limit: minutes for the fastest routes, the network's distance units (gDistUnits) for
// the shortest.
EntryUnit ZoneLimitUnit();
// A length along the network, in its distance units (gDistUnits).
EntryUnit NetworkLength();
// A distance between points of a layer, in the unit of its coordinates: metres, feet, degrees,
// ... A layer without a coordinate system (code 0) has no unit word, so only a bare number is
// taken.
EntryUnit CoordinateDistance(const LayerUnit& unit);

} // namespace corvane
