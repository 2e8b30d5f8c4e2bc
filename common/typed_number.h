#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// The one reading of a number the user types into a dialog, in the two forms the dialogs take.
// In both, a decimal comma stands for the point when it is the entry's only separator, since a
// user whose system writes "0,5" means one half; a comma beside a point, or twice, groups digits
// and the entry is no number. A number beyond double's range is none either.

// The whole entry, less the blanks around it, is one decimal number (an optional sign, digits
// with an optional fraction, an optional exponent), for a dialog that takes nothing else.
//   "0,5" -> 0.5, " 37,5 " -> 37.5, "7.5" -> 7.5, "1e3" -> 1000
//   "", "abc", "7.5 min", "1,234.5", "1,2,3", "1 000" -> nothing
std::optional<double> TypedNumber(std::string_view entry);

// The entry as the number it is, with its decimal comma written as the point and without the
// blanks around it ("12,5" -> "12.5"), for a lookup that takes the number as typed; nothing
// where TypedNumber gives nothing.
std::optional<std::string> TypedNumberText(std::string_view entry);

// The number the entry begins with, for a dialog that lets a unit or a word follow it: blanks
// inside the number are skipped, as in "1 000", and what follows is left aside. Nothing when the
// entry does not begin with a number, or when its number runs on into a separator, which would
// make it another number than the one read.
//   "7.5 min" -> 7.5, "45 km/h" -> 45, "1 000" -> 1000, "0,5 m" -> 0.5, "-0" -> -0
//   "", "km 5", "1,234.5", "1.2.3" -> nothing
std::optional<double> LeadingTypedNumber(std::string_view entry);

// A typed number as the single-precision value a dialog keeps; nothing when single precision
// cannot hold it: beyond its range ("1e39"), or a value other than 0 that it would keep as 0
// ("1e-300"). Every value from 1E-45 to 3.4E+38, and 0, is held.
std::optional<float> TypedSingle(double typed);

} // namespace corvane
