#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/entry_unit.h"

namespace corvane {

// The one reading of a number the user types into a dialog, in the two forms the dialogs take.
// In both, a decimal comma stands for the point when it is the entry's only separator, since a
// user whose system writes "0,5" means one half; a comma beside a point, or twice, groups digits
// and the entry is no number. A number beyond double's range is none either.

// The entry as the number it is, with its decimal comma written as the point and without the
// blanks around it ("12,5" -> "12.5"), for a lookup that takes the number as typed; nothing
// unless the whole entry, less the blanks around it, is one decimal number (an optional sign,
// digits with an optional fraction, an optional exponent).
//   "0,5" -> "0.5", "1e3" -> "1e3"
//   "", "abc", "7.5 min", "1,234.5", "1,2,3", "1 000" -> nothing
std::optional<std::string> TypedNumberText(std::string_view entry);

// What an entry in `unit` gives: the number it begins with (blanks inside it skipped, as in
// "1 000"), followed by nothing or by the unit written one of its ways. A minus zero is 0.
struct TypedQuantity {
  enum class Reading {
    number,     // `value` is the number, in the entry's unit
    no_number,  // the entry does not begin with a number, or its number runs on into a
                // separator, which would make it another number than the one read ("1.2.3")
    other_word, // a word other than the unit follows the number: refused with Refusal(unit)
  };
  Reading reading = Reading::no_number;
  double value = 0;

  bool is_number() const { return reading == Reading::number; }
};
//   in km/h: "45" -> 45, "45 km/h" -> 45, "45KMH" -> 45, "1 000" -> 1000, "0,5 km/h" -> 0.5
//   in km/h: "30 mph", "500 m", "12abc", "12e" -> other word; "", "km 5", "1,234.5" -> no number
TypedQuantity TypedInUnit(std::string_view entry, const EntryUnit& unit);

// A typed number as the single-precision value a dialog keeps; nothing when single precision
// cannot hold it: beyond its range ("1e39"), or a value other than 0 that it would keep as 0
// ("1e-300"). Every value from 1E-45 to 3.4E+38, and 0, is held.
std::optional<float> TypedSingle(double typed);

} // namespace corvane
