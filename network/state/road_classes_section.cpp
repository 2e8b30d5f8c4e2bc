/*
 * Builds the road class list from [SPEED VALUES] of link.spd. Repeats and damaged lines across the
 * whole file are noted first. SectionReader::rows then picks the category rows, and each row
 * becomes a RoadClassSpeed; anything unusable is noted or counted in left_out.
 */
#include "network/state/road_classes_section.h"

#include <string>
#include <utility>

#include "com/numbers.h"
#include "network/state/section_reader.h"
#include "network/state/settings_files.h"
#include "network/state/speed_units.h"
#include "network/state/trim_blanks.h"
#include "win/num_text.h"

namespace corvane {

StoredRoadClasses ReadStoredRoadClasses(const win::ProfileSnapshot& speeds,
                                        std::string_view speed_file, SettingsNotes& notes) {
  StoredRoadClasses stored;
  note_repeats(speeds, speed_file, notes, stored.left_out);
  note_damaged_lines(speeds, speed_file, notes, stored.left_out);
  const SectionReader section{speeds, speed_file, settings::SpeedValues, notes, stored.left_out};
  const auto categories =
      section.rows(settings::TotalCategories, shared_state().gRoadClassSpeeds.upper() + 1,
                   settings::category_key, "road class", "road classes");
  for (const auto category : categories) {
    const auto key = settings::category_key(category);
    const auto number = stored_number(section.value(key));
    const auto class_value = number ? com::to_int16(*number) : std::nullopt;
    // A value that is no number, or one outside 16 bits such as 70000, drops the whole category.
    if (!class_value) {
      section.leave_out(key,
                        as_given(section.value(key)) + ", which is no road class; it is ignored.");
      continue;
    }
    // Older files write the class value without its leading blank.
    const auto class_key = [&](std::string_view unit) {
      const auto usual = settings::class_key(win::NumText(*number), unit);
      return section.has(usual)
                 ? usual
                 : settings::class_key(com::number_text(*number, com::double_digits), unit);
    };
    auto speed_key = class_key("mph");
    // When no mph key is found under either spelling of the class value, the speed is looked up
    // under class_speed_key of the 16-bit value.
    if (!section.has(speed_key))
      speed_key = settings::class_speed_key(*class_value);
    // A missing speed is only noted (counts_as_left_out is false), while a zero or negative one is
    // left out (above_zero is true). Either way mph comes back empty and the class gets 1 mph
    // below.
    auto mph = section.amount(speed_key, "speed", "the class gets 1 mph, the speed of a new class.",
                              false, true);
    // Below the lowest speed the speed dialog takes, the routes over the class would take ages
    // (or, below what single precision holds, never end): the lowest is used instead.
    if (mph && *mph < 1) {
      section.note(speed_key, as_given(section.value(speed_key)) +
                                  ", below the lowest speed, 1 mph; 1 mph is used.");
      mph = 1;
    }
    RoadClassSpeed road_class{.SpeedKmph = 0,
                              .SpeedMph = static_cast<float>(mph.value_or(1)),
                              .ClassValue = *class_value,
                              .Alias = trim_blanks(section.value(class_key("alias")))};
    // Kmph is derived from the float already stored, so both speeds agree with what single
    // precision kept.
    road_class.SpeedKmph = KmphOfStoredMph(road_class.SpeedMph);
    stored.classes.push_back(std::move(road_class));
  }
  return stored;
}

} // namespace corvane
