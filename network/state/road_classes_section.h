#pragma once

// [SPEED VALUES] of "link.spd": the road classes, "TOTAL CATEGORIES" and each category's class
// value, speed in mph and alias. Read by the opening and by every turn that finds the file
// changed; Set Road Speeds writes the speed of each class the user changed, one key each
// (settings::write_road_class_speeds), on top of the file as it is now.

#include <cstdint>
#include <string_view>
#include <vector>

#include "network/state/settings_notes.h"
#include "network/state/shared_state.h"
#include "win/profile.h"

namespace corvane {

// The road classes of "link.spd" ([SPEED VALUES]), at most the 32 rows of their table: a class
// value must fit 16 bits; a speed that is missing or no speed (negative, not finite, beyond
// single precision) gives the class 1 mph, the speed of a new class. Files of older writers name
// a class's speed and alias with the class value written plainly ("Speed 7 (mph)").
struct StoredRoadClasses {
  std::vector<RoadClassSpeed> classes;
  std::int32_t left_out = 0;
};
StoredRoadClasses ReadStoredRoadClasses(const win::ProfileSnapshot& speeds,
                                        std::string_view speed_file, SettingsNotes& notes);

} // namespace corvane
