/*
 * Reads and checks single values of a settings section for each section's readers: numbers,
 * counts, link numbers and amounts are parsed here. A value that cannot be used is worded with
 * as_given and passed to note when it is still read, or to leave_out when an entry is dropped.
 * note_repeats and note_damaged_lines report faults across a whole snapshot into the same notes
 * and left_out counter.
 */
#include "network/state/section_reader.h"

#include <algorithm>
#include <cmath>

#include "com/numbers.h"
#include "network/state/trim_blanks.h"
#include "win/num_text.h"

namespace corvane {

namespace {

// The count a value gives: the whole value a whole number from 0; none for anything else ("3,5",
// "2.5", "-1", a word, Missing), which the lists read as the rows there are.
std::optional<double> StoredCount(std::string_view text) {
  const auto stored = stored_number(text);
  if (stored && *stored >= 0 && *stored == std::floor(*stored))
    return stored;
  return std::nullopt;
}

} // namespace

std::optional<double> stored_number(std::string_view text) {
  return com::parse_number(text);
}

bool names_any_link(std::string_view text, const std::vector<std::int32_t>& links) {
  const auto number = stored_number(text);
  // A text that is no number gives an empty optional, which equals no link, so it names none.
  return std::ranges::any_of(
      links, [&](std::int32_t link) { return number == static_cast<double>(link); });
}

std::string as_given(std::string_view text) {
  std::string pointed(text);
  std::ranges::replace(pointed, ',', '.');
  // The comma remark is added only when turning commas into points makes the text parse: "16,5"
  // gets it, "a,b" does not.
  const bool comma = pointed != text && com::parse_number(pointed);
  return "gives \"" + std::string(text) + "\"" +
         (comma ? " (a number with a comma, which the settings files never hold)" : "");
}

// The rows of a list to read, from 1: as many as `count_key` gives, within `capacity`, less
// those missing (`entries` names them for the user: "closed roads").
std::vector<std::int32_t>
SectionReader::rows(std::string_view count_key, std::int32_t capacity,
                    const std::function<std::string(std::int32_t)>& row_key, std::string_view entry,
                    std::string_view entries) const {
  const auto present = [&](std::int32_t row) { return has(row_key(row)); };
  const auto count_text = value(count_key);
  // A value that is no count reads the rows that are there.
  const double wanted = StoredCount(count_text).value_or(-1);
  std::int32_t count = 0;
  if (!(wanted >= 0)) {
    // Only the unbroken run of rows from 1 is counted: with rows 1, 2 and 4 present the count is 2
    // and row 4 is not read.
    while (count < capacity && present(count + 1))
      ++count;
    // A missing key with no rows at all is simply an empty list, so nothing is said.
    if (count_text != settings::Missing || count > 0)
      note(count_key,
           (count_text == settings::Missing ? std::string("is missing")
                                            : as_given(count_text) + ", which is no count") +
               "; the " + std::to_string(count) + " " + std::string(entries) +
               " in the file are read.");
  } else {
    const auto shown = trim_blanks(win::NumText(wanted));
    // wanted is compared as a double first, so any stored count above capacity becomes capacity.
    count = wanted > capacity ? capacity : static_cast<std::int32_t>(wanted);
    std::int32_t last = count;
    // last is the highest present row up to the count; beyond is the end of the unbroken run past
    // it, bounded by capacity.
    while (last > 0 && !present(last))
      --last;
    std::int32_t beyond = count;
    while (beyond < capacity && present(beyond + 1))
      ++beyond;
    // For example, count 5 with rows 1 to 3 gives last 3, so 3 rows are read; count 3 with rows 1
    // to 5 gives beyond 5, so 5 are read. This test comes first, so a count above capacity whose
    // last row is absent is noted as short, not as too many.
    if (last < count) {
      note(count_key, "gives " + shown + " " + std::string(entries) + ", but the file holds only " +
                          std::to_string(last) + "; those are read.");
      count = last;
    } else if (beyond > count && wanted <= capacity) {
      // Rows below the count are the user's too: a count that fell behind would drop them.
      note(count_key, "gives " + shown + " " + std::string(entries) + ", but the file holds " +
                          std::to_string(beyond) + "; all " + std::to_string(beyond) +
                          " are read.");
      count = beyond;
    } else if (wanted > capacity) {
      leave_out(count_key, "gives " + shown + " " + std::string(entries) + ", more than the " +
                               std::to_string(capacity) + " that can be kept; the first " +
                               std::to_string(capacity) + " are read and the others ignored.");
    }
  }
  std::vector<std::int32_t> read;
  // Gaps inside the count become left-out entries: with count 3 and row 2 absent, rows 1 and 3 are
  // returned and row 2 is reported.
  for (std::int32_t row = 1; row <= count; ++row) {
    if (present(row))
      read.push_back(row);
    else
      leave_out(row_key(row), "is missing; the " + std::string(entry) + " is left out.");
  }
  return read;
}

std::optional<std::int32_t> SectionReader::link(std::string_view key, std::int32_t link_count,
                                                std::string_view entry) const {
  const auto text = value(key);
  const auto number = stored_number(text);
  // Values such as 2.5, or numbers beyond 32 bits, give no link, as do 0 and anything above
  // link_count below.
  const auto link =
      number && *number == std::floor(*number) ? com::to_int32(*number) : std::nullopt;
  if (link && *link >= 1 && *link <= link_count)
    return link;
  leave_out(key, as_given(text) + ", which names no link of the layer (1 to " +
                     std::to_string(link_count) + "); the " + std::string(entry) + " is left out.");
  return std::nullopt;
}

std::optional<double> SectionReader::amount(std::string_view key, std::string_view kind,
                                            std::string_view what_then, bool counts_as_left_out,
                                            bool above_zero) const {
  const auto text = value(key);
  const auto number = stored_number(text);
  // A value is accepted only when finite, not negative, held by single precision and, with
  // above_zero, strictly positive; 0 passes only without above_zero.
  if (number && std::isfinite(*number) && *number >= 0 && com::to_single(*number) &&
      (!above_zero || *number > 0))
    return number;
  const auto what =
      (text == settings::Missing ? std::string("is missing")
                                 : as_given(text) + ", which is no " + std::string(kind)) +
      "; " + std::string(what_then);
  // A missing key counts as left out only when the caller asks for it, while a present but
  // unusable value always does.
  if (counts_as_left_out || text != settings::Missing)
    leave_out(key, what);
  else
    note(key, what);
  return std::nullopt;
}

void note_repeats(const win::ProfileSnapshot& file, std::string_view file_name,
                  SettingsNotes& notes, std::int32_t& left_out) {
  for (const auto& repeat : file.repeats()) {
    // Keys above the first header stand in no section (a file that lost its "[INFO]" line).
    const auto where = std::string(file_name) + ": " +
                       (repeat.section.empty() ? std::string("above the first section, ")
                                               : "[" + repeat.section + "] ");
    if (!repeat.key) {
      // A repeated section header adds one to left_out, and only when its second copy held keys.
      const auto keys = repeat.later_entries;
      notes.add(where + "is written twice; the first copy is used and the second (" +
                std::to_string(keys) + (keys == 1 ? " key" : " keys") + ") is ignored.");
      left_out += keys > 0 ? 1 : 0;
    } else if (repeat.first_value == repeat.later_value) {
      notes.add(where + "\"" + *repeat.key + "\" is written twice, both times \"" +
                repeat.first_value + "\"; it is read once.");
    } else {
      notes.add(where + "\"" + *repeat.key + "\" is written twice; the first copy (\"" +
                repeat.first_value + "\") is used and the second (\"" + repeat.later_value +
                "\") is ignored.");
      ++left_out;
    }
  }
}

void note_damaged_lines(const win::ProfileSnapshot& file, std::string_view file_name,
                        SettingsNotes& notes, std::int32_t& left_out) {
  for (const auto& damage : file.damaged()) {
    notes.add(std::string(file_name) + ": line " + std::to_string(damage.line) + " (\"" +
              damage.text +
              "\") holds a byte that is no text; the line is set aside and the rest is read.");
    ++left_out;
  }
}

} // namespace corvane
