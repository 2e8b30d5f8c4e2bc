#pragma once

// [CLOSED ROADS] of "Corvane.ini": "Total" and the rows 1 .. Total under their keys
// (settings::link_row_key), each the number of a closed link, in the order the roads were
// closed. Read by the opening and by every turn that finds the file changed; changed one road
// at a time on top of the file as it is now, so that what another program closed or opened
// stays as it left it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "network/state/list_change.h"
#include "network/state/section_reader.h"
#include "network/state/settings_files.h"

namespace corvane {

// The closed links, each a link 1 .. `link_count`; at most the rows of gClosedLinks.
std::vector<std::int32_t> ReadClosedLinks(const SectionReader& section, std::int32_t link_count);

namespace settings {

// Closes `link`: "Total" and one row after the last the file holds; the rows before stay as
// written. Unchanged when the file holds the link, full when it holds `capacity` rows. `also`
// goes into the same write.
ListChange add_closed_link(std::string_view ini_file, std::int32_t link, std::int32_t capacity,
                           const Changes& also = {});
// Opens the roads of `links`: the section written anew where it stands, without their rows, the
// later rows moved up and every other row's value as the file held it. Unchanged when no row
// holds one of them.
ListChange remove_closed_links(std::string_view ini_file, const std::vector<std::int32_t>& links,
                               const Changes& also = {});
// Opens every road: the section holds "Total" = 0 alone.
std::optional<files::FileFailure> clear_closed_links(std::string_view ini_file,
                                                     const Changes& also = {});

} // namespace settings

} // namespace corvane
