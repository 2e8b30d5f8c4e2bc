#pragma once

// [TEMPORARY SPEEDS] of "Corvane.ini": "Total" and the rows 1 .. Total, each a link number
// (settings::link_row_key) with its speed in mph and in km/h (settings::temp_speed_mph_key,
// temp_speed_kmph_key), in the order the links were first given a speed. Read by the opening and
// by every turn that finds the file changed; changed one link at a time on top of the file as it
// is now, so that the speeds another program set or removed stay as it left them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "network/state/list_change.h"
#include "network/state/section_reader.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"

namespace corvane {

// The temporary speeds, each of a link 1 .. `link_count`; at most the rows of gTempSpeeds.
std::vector<TempSpeedRow> ReadTempSpeeds(const SectionReader& section, std::int32_t link_count);

namespace settings {

// Gives `speed.Link` its speed: the three keys of its row where the file holds the link, else
// "Total" and a row after the last the file holds; the other rows stay as written. Full when the
// link is new and the file holds `capacity` rows. `also` goes into the same write. A file of an
// older writer, whose speeds are keyed by link, is written anew in the usual keys.
ListChange set_link_temp_speed(std::string_view ini_file, const TempSpeedRow& speed,
                               std::int32_t capacity, const Changes& also = {});
// Gives the links of `links` their default speed again: the section written anew where it
// stands, without their rows, the later rows moved up and every other value as the file held
// it. Unchanged when no row holds one of them.
ListChange remove_link_temp_speeds(std::string_view ini_file,
                                   const std::vector<std::int32_t>& links,
                                   const Changes& also = {});
// Every link its default speed: the section holds "Total" = 0 alone.
std::optional<files::FileFailure> clear_temp_speeds(std::string_view ini_file,
                                                    const Changes& also = {});

} // namespace settings

} // namespace corvane
