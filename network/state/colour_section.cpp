/*
 * Reads the route colour's three components. Each is read by read_colour_component, which parses
 * the text with its blanks trimmed and always returns a value in 0 .. 255. Every value it had to
 * change is reported with a note on the section.
 */
#include "network/state/colour_section.h"

#include <string>

#include "com/numbers.h"
#include "network/state/trim_blanks.h"

namespace corvane {

namespace {

std::int16_t read_colour_component(const SectionReader& section, std::string_view key) {
  const auto text = section.value(key);
  const auto number = com::parse_number(trim_blanks(text));
  if (!number) {
    section.note(key, (text == settings::Missing ? std::string("is missing")
                                                 : as_given(text) + ", which is no number") +
                          "; 0 is used.");
    return 0;
  }
  // The range is checked before rounding, so 255.4 passes and rounds to 255. Halves go to the even
  // neighbour, so 126.5 gives 126 and 127.5 gives 128.
  if (*number >= 0 && *number <= 255) {
    const auto whole = static_cast<std::int16_t>(com::round_half_even(*number));
    if (whole != *number)
      section.note(key, as_given(text) + ", which is no whole number; " + std::to_string(whole) +
                            " is used.");
    return whole;
  }
  // A number outside the range becomes the nearer end: 300 becomes 255 and -4 becomes 0.
  const std::int16_t nearest = *number > 255 ? 255 : 0;
  section.note(key,
               as_given(text) + ", outside 0 to 255; " + std::to_string(nearest) + " is used.");
  return nearest;
}

} // namespace

std::array<std::int16_t, 3> ReadColour(const SectionReader& section) {
  return {read_colour_component(section, settings::Red),
          read_colour_component(section, settings::Green),
          read_colour_component(section, settings::Blue)};
}

} // namespace corvane
