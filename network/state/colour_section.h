#pragma once

// [Color] of "Corvane.ini": the route colour's components "RED", "GREEN" and "BLUE".

#include <array>
#include <cstdint>

#include "network/state/section_reader.h"

namespace corvane {

// The components, each 0 .. 255 rounded halves-to-even; a value outside is taken to the nearer
// end and one that is no number (or missing) as 0, with a note.
std::array<std::int16_t, 3> ReadColour(const SectionReader& section);

} // namespace corvane
