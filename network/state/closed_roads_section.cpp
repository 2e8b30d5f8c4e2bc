/*
 * Reads and changes the closed-road rows of the settings file. Reading goes through a
 * SectionReader, so a bad row is reported and skipped. Each change first reads the file as it is
 * now (rows_now), builds a list of Changes and commits it in one write, together with the caller's
 * `also`. Rows another program wrote therefore stay as it wrote them, apart from the rows a
 * removal renumbers.
 */
#include "network/state/closed_roads_section.h"

#include <algorithm>
#include <string>
#include <utility>

#include "network/state/shared_state.h"
#include "win/num_text.h"

namespace corvane {

namespace {

// A row as the file holds it now: its number and its value (a number as the system writes it).
struct StoredRow {
  std::int32_t row;
  std::string value;
};

std::vector<StoredRow> rows_now(const win::ProfileSnapshot& ini) {
  QuietSection quiet;
  const auto section = quiet.reader(ini, settings::ClosedRoads);
  std::vector<StoredRow> rows;
  for (const auto row : section.rows(settings::Total, shared_state().gClosedLinks.upper(),
                                     settings::link_row_key, "closed road", "closed roads")) {
    const auto value = section.value(settings::link_row_key(row));
    const auto number = stored_number(value);
    // A value that reads as a number is written as NumText makes it; any other value keeps its
    // text. A removal writes rows back from these values.
    rows.push_back({row, number ? win::NumText(*number) : value});
  }
  return rows;
}

bool names_link(const StoredRow& row, std::int32_t link) {
  // A row whose value is no number has no stored_number, so it names no link.
  return stored_number(row.value) == static_cast<double>(link);
}

} // namespace

std::vector<std::int32_t> ReadClosedLinks(const SectionReader& section, std::int32_t link_count) {
  std::vector<std::int32_t> links;
  for (const auto row : section.rows(settings::Total, shared_state().gClosedLinks.upper(),
                                     settings::link_row_key, "closed road", "closed roads"))
    if (const auto link = section.link(settings::link_row_key(row), link_count, "closed road"))
      links.push_back(*link);
  return links;
}

namespace settings {

ListChange add_closed_link(std::string_view ini_file, std::int32_t link, std::int32_t capacity,
                           const Changes& also) {
  const auto rows = rows_now(win::ProfileSnapshot(ini_file));
  // The duplicate check comes before the capacity check, so closing a road that is already closed
  // reports unchanged even when the list is full.
  if (std::ranges::any_of(rows, [&](const StoredRow& row) { return names_link(row, link); }))
    return ListChange::unchanged;
  if (static_cast<std::int32_t>(rows.size()) >= capacity)
    return ListChange::full;
  // The new row is one past the last row's number, and 1 in an empty section. For example, rows 1
  // .. 3 give row 4, and "Total" becomes 4.
  const auto row = rows.empty() ? 1 : rows.back().row + 1;
  Changes changes;
  set(changes, ClosedRoads, Total, win::NumText(row));
  set(changes, ClosedRoads, link_row_key(row), win::NumText(link));
  // The caller's changes come after this section's changes and go into the same commit, so both
  // are written or neither is.
  changes.insert(changes.end(), also.begin(), also.end());
  return ListChange::of_write(commit(ini_file, changes));
}

ListChange remove_closed_links(std::string_view ini_file, const std::vector<std::int32_t>& links,
                               const Changes& also) {
  auto rows = rows_now(win::ProfileSnapshot(ini_file));
  const auto named = [&](const StoredRow& row) { return names_any_link(row.value, links); };
  // erase_if returns how many rows it removed. Zero means no row named a link, so nothing is
  // written.
  if (std::erase_if(rows, named) == 0)
    return ListChange::unchanged;
  Changes changes;
  changes.push_back({std::string(ClosedRoads), std::nullopt, std::nullopt, true});
  set(changes, ClosedRoads, Total, win::NumText(static_cast<std::int32_t>(rows.size())));
  // The remaining rows are numbered again from 1 in their order. For example, rows holding 7, 9
  // and 4 with 9 removed become Total 2, row 1 = 7 and row 2 = 4.
  for (std::size_t i = 0; i < rows.size(); ++i)
    set(changes, ClosedRoads, link_row_key(static_cast<std::int32_t>(i + 1)), rows[i].value);
  changes.insert(changes.end(), also.begin(), also.end());
  return ListChange::of_write(commit(ini_file, changes));
}

std::optional<files::FileFailure> clear_closed_links(std::string_view ini_file,
                                                     const Changes& also) {
  Changes changes;
  // An empty list leaves the section holding "Total" = 0 alone.
  replace_closed_links(changes, {});
  changes.insert(changes.end(), also.begin(), also.end());
  return commit(ini_file, changes);
}

} // namespace settings

} // namespace corvane
