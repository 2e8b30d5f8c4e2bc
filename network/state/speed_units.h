#pragma once

#include <optional>

#include "com/numbers.h"

namespace corvane {

// Every road-class and temporary speed is kept in km/h and in mph, converted in double precision
// (the km/h factor is the quotient 100 / 62.1372 formed first, then multiplied) and stored in
// the precision of its table.
inline constexpr double MphPerKmph = 0.621372;
inline constexpr double KmphPerMph = 100 / 62.1372;

// The lowest speed, 1 mph, as a road class keeps it in km/h.
inline constexpr float KmphOfOneMph = 1.609342f;
// The lowest speeds a temporary speed is entered with, 1 mph in either unit: the km/h entry is
// tested against 1.6093.
inline constexpr double LowestTempSpeedKmph = 1.6093;
inline constexpr double LowestTempSpeedMph = 1;

// The km/h speed of a road class, of which "link.spd" keeps only the mph, in the settings
// files' text of a single value (7 digits): the shortest decimal, of at most 7 significant
// digits, whose mph the speed dialog would store as the text that gave `mph`, so that a speed
// typed in km/h shows back as typed; the plain quotient where no such decimal is near it.
//   30 km/h is stored as 18.64116 mph; 18.64116 × (100 / 62.1372) is 29.999998 in single
//   precision, and 30 gives 18.64116 again: 30.
float KmphOfStoredMph(float mph);

// Both speeds of a speed entered in one unit; nothing when either is beyond single precision,
// in which the engine takes its speeds.
struct BothSpeeds {
  double kmph = 0;
  double mph = 0;
};
inline std::optional<BothSpeeds> speeds_of(double entered, bool in_mph) {
  const BothSpeeds both = in_mph ? BothSpeeds{entered * KmphPerMph, entered}
                                 : BothSpeeds{entered, entered * MphPerKmph};
  if (!com::to_single(both.kmph) || !com::to_single(both.mph))
    return std::nullopt;
  return both;
}

} // namespace corvane
