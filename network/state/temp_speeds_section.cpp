#include "network/state/temp_speeds_section.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "com/numbers.h"
#include "network/state/speed_units.h"
#include "win/num_text.h"

namespace corvane {

namespace {

// Older writers keyed the speeds by the link number instead of the row. The speeds are read by
// link only when the file is plainly of that kind: every row's link has its speeds, and some
// row lacks the speeds under its row key; any other file is read by rows, so that no row takes
// another row's speed.
bool keyed_by_link(const SectionReader& section, const std::vector<std::int32_t>& rows) {
  bool some_row_unkeyed = false, every_link_keyed = !rows.empty();
  for (const auto row : rows) {
    const auto number = stored_number(section.value(settings::link_row_key(row)));
    const auto link = number ? com::to_int32(*number) : std::nullopt;
    every_link_keyed = every_link_keyed && link &&
                       section.has(settings::temp_speed_mph_key(*link)) &&
                       section.has(settings::temp_speed_kmph_key(*link));
    some_row_unkeyed = some_row_unkeyed || !section.has(settings::temp_speed_mph_key(row));
  }
  return some_row_unkeyed && every_link_keyed;
}

std::vector<std::int32_t> rows_of(const SectionReader& section) {
  return section.rows(settings::Total, shared_state().gTempSpeeds.upper(), settings::link_row_key,
                      "temporary speed", "temporary speeds");
}

// A row as the file holds it now: its number, and its link and speeds as written (a number as
// the system writes it), taken from the keys of its link in a file of an older writer.
struct StoredRow {
  std::int32_t row;
  std::string link, mph, kmph;
};

struct StoredRows {
  std::vector<StoredRow> rows;
  bool keyed_by_link = false;
};

StoredRows rows_now(const win::ProfileSnapshot& ini) {
  QuietSection quiet;
  const auto section = quiet.reader(ini, settings::TemporarySpeeds);
  const auto rows = rows_of(section);
  StoredRows stored{.rows = {}, .keyed_by_link = keyed_by_link(section, rows)};
  const auto as_written = [&](const std::string& key) {
    const auto value = section.value(key);
    const auto number = stored_number(value);
    return number ? win::NumText(*number) : value;
  };
  for (const auto row : rows) {
    auto link = as_written(settings::link_row_key(row));
    const auto number = stored_number(link);
    const auto link_key = number ? com::to_int32(*number) : std::nullopt;
    const auto speed_key = stored.keyed_by_link && link_key ? *link_key : row;
    stored.rows.push_back({row, std::move(link),
                           as_written(settings::temp_speed_mph_key(speed_key)),
                           as_written(settings::temp_speed_kmph_key(speed_key))});
  }
  return stored;
}

bool names_link(const StoredRow& row, std::int32_t link) {
  return stored_number(row.link) == static_cast<double>(link);
}

// The keys of `row` with its values; a value the file lacked stays missing.
void set_row(settings::Changes& changes, std::int32_t row, const StoredRow& stored) {
  const std::pair<std::string, const std::string&> keys[] = {
      {settings::link_row_key(row), stored.link},
      {settings::temp_speed_mph_key(row), stored.mph},
      {settings::temp_speed_kmph_key(row), stored.kmph}};
  for (const auto& [key, value] : keys)
    if (value != settings::Missing)
      settings::set(changes, settings::TemporarySpeeds, key, value);
}

// The section anew where it stands, the rows numbered 1 .. Total in the usual keys.
std::optional<files::FileFailure> rewrite(std::string_view ini_file,
                                          const std::vector<StoredRow>& rows,
                                          const settings::Changes& also) {
  settings::Changes changes;
  changes.push_back({std::string(settings::TemporarySpeeds), std::nullopt, std::nullopt, true});
  settings::set(changes, settings::TemporarySpeeds, settings::Total,
                win::NumText(static_cast<std::int32_t>(rows.size())));
  for (std::size_t i = 0; i < rows.size(); ++i)
    set_row(changes, static_cast<std::int32_t>(i + 1), rows[i]);
  changes.insert(changes.end(), also.begin(), also.end());
  return settings::commit(ini_file, changes);
}

} // namespace

std::vector<TempSpeedRow> ReadTempSpeeds(const SectionReader& section, std::int32_t link_count) {
  const auto rows = rows_of(section);
  const bool keyed_by_link = corvane::keyed_by_link(section, rows);

  std::vector<TempSpeedRow> speeds;
  constexpr std::string_view left_out = "the temporary speed is left out.";
  for (const auto row : rows) {
    const auto link = section.link(settings::link_row_key(row), link_count, "temporary speed");
    if (!link)
      continue;
    const auto key_number = keyed_by_link ? *link : row;
    const auto mph =
        section.amount(settings::temp_speed_mph_key(key_number), "speed", left_out, true, true);
    if (!mph)
      continue;
    auto kmph =
        section.amount(settings::temp_speed_kmph_key(key_number), "speed", left_out, true, true);
    if (!kmph)
      continue;
    // The engine is sent km/h; an mph value that says otherwise is derived from it again, so
    // that the dialogs show the speed the routes use. A speed below the lowest the speed dialog
    // takes would make the road all but closed, unasked: the lowest is used instead.
    auto derived_mph = *mph;
    if (*kmph < LowestTempSpeedKmph) {
      section.note(settings::temp_speed_kmph_key(key_number),
                   as_given(section.value(settings::temp_speed_kmph_key(key_number))) +
                       ", below the lowest speed, 1 mph (1.6093 km/h); 1.6093 km/h is used.");
      kmph = LowestTempSpeedKmph;
      derived_mph = *kmph * MphPerKmph;
    } else if (std::abs(*kmph * MphPerKmph - *mph) > 0.01 * *mph) {
      derived_mph = *kmph * MphPerKmph;
      section.note(
          settings::temp_speed_mph_key(key_number),
          as_given(section.value(settings::temp_speed_mph_key(key_number))) +
              ", which disagrees with " +
              as_given(section.value(settings::temp_speed_kmph_key(key_number))).substr(6) +
              " km/h; the km/h speed is used.");
    }
    speeds.push_back(
        {.Link = static_cast<double>(*link), .SpeedKmph = *kmph, .SpeedMph = derived_mph});
  }
  return speeds;
}

namespace settings {

ListChange set_link_temp_speed(std::string_view ini_file, const TempSpeedRow& speed,
                               std::int32_t capacity, const Changes& also) {
  auto [rows, keyed_by_link] = rows_now(win::ProfileSnapshot(ini_file));
  const auto link = static_cast<std::int32_t>(speed.Link);
  const StoredRow given{0, win::NumText(speed.Link), win::NumText(speed.SpeedMph),
                        win::NumText(speed.SpeedKmph)};
  const auto found =
      std::ranges::find_if(rows, [&](const StoredRow& row) { return names_link(row, link); });
  if (found == rows.end() && static_cast<std::int32_t>(rows.size()) >= capacity)
    return ListChange::full;
  if (keyed_by_link) {
    if (found != rows.end())
      *found = given;
    else
      rows.push_back(given);
    return ListChange::of_write(rewrite(ini_file, rows, also));
  }
  Changes changes;
  if (found != rows.end()) {
    set_row(changes, found->row, given);
  } else {
    const auto row = rows.empty() ? 1 : rows.back().row + 1;
    set(changes, TemporarySpeeds, Total, win::NumText(row));
    set_row(changes, row, given);
  }
  changes.insert(changes.end(), also.begin(), also.end());
  return ListChange::of_write(commit(ini_file, changes));
}

ListChange remove_link_temp_speeds(std::string_view ini_file,
                                   const std::vector<std::int32_t>& links, const Changes& also) {
  auto rows = rows_now(win::ProfileSnapshot(ini_file)).rows;
  const auto named = [&](const StoredRow& row) { return names_any_link(row.link, links); };
  if (std::erase_if(rows, named) == 0)
    return ListChange::unchanged;
  return ListChange::of_write(rewrite(ini_file, rows, also));
}

std::optional<files::FileFailure> clear_temp_speeds(std::string_view ini_file,
                                                    const Changes& also) {
  return rewrite(ini_file, {}, also);
}

} // namespace settings

} // namespace corvane
