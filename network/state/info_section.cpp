/*
 * Turns the [INFO] keys of a settings snapshot into typed values. ReadTspMode, ReadRouteType and
 * ReadDescriptionField read through a SectionReader, which records every value they cannot use in
 * the notes. The ReadStored wrappers either build a throwaway reader or read the snapshot directly
 * when no notes are wanted. Build facts are kept as raw text, so record_count decides later
 * whether the stored count is a number.
 */
#include "network/state/info_section.h"

#include "com/numbers.h"

namespace corvane {

// [INFO] "TSP MODE" gives the kind (a missing key the start-end tour) and "TSP STRAIGHT LINE"
// whether straight lines are asked for. A mode of no kind is named and gives no kind.
StoredTspMode ReadTspMode(const SectionReader& info) {
  StoredTspMode stored;
  const auto text = info.value(settings::TspMode);
  // A missing key, or one that holds no number, gives the start-end tour, as TSP Options shows
  // it; a number of no kind is not used.
  const auto number = text == settings::Missing ? std::optional<double>(0) : stored_number(text);
  stored.kind = TspMode::stored_kind(number.value_or(0));
  if (!number)
    info.note(settings::TspMode, as_given(text) +
                                     ", which is no number; the start-end tour (0) is used, as "
                                     "TSP Options shows it.");
  else if (!stored.kind)
    info.note(settings::TspMode,
              as_given(text) + ", which is no TSP mode (0, 1 or 2); it is not used.");
  const auto straight = info.value(settings::TspStraightLine);
  stored.straight_line = TspMode::stored_straight_line(straight);
  // Only a present value that is not taken as straight lines and does not start with No earns a
  // note; No and a missing key both read silently as routes along the roads.
  if (!stored.straight_line && straight != settings::Missing &&
      !straight.starts_with(TspMode::StraightLineNo))
    info.note(settings::TspStraightLine,
              as_given(straight) + ", which is neither Yes nor No; routes between the stops are "
                                   "taken along the roads, as with No.");
  return stored;
}

std::optional<std::string> ReadDescriptionField(const SectionReader& info) {
  if (auto field = info.value(settings::DescFieldName); field != settings::Missing)
    return field;
  return std::nullopt;
}

std::optional<std::string> ReadRouteType(const SectionReader& info) {
  const auto text = info.value(settings::RouteType);
  // Only the exact words pass here, whereas ReadStoredRouteChoice takes any text whose first
  // letter is S or F.
  if (text == settings::Shortest || text == settings::Fastest)
    return text;
  if (text != settings::Missing)
    info.note(settings::RouteType,
              as_given(text) + ", which is neither Shortest nor Fastest; it is not used.");
  return std::nullopt;
}

std::optional<TspMode> StoredTspMode::mode() const {
  if (!kind)
    return std::nullopt;
  return TspMode{.kind = *kind, .straight_line = straight_line};
}

StoredTspMode ReadStoredTspMode(const win::ProfileSnapshot& ini, std::string_view ini_file,
                                SettingsNotes& notes) {
  // This caller has no use for the count of left-out entries, so it is dropped together with the
  // reader.
  std::int32_t left_out = 0;
  return ReadTspMode(SectionReader{ini, ini_file, settings::Info, notes, left_out});
}

std::optional<std::int32_t> ReadStoredRouteChoice(const win::ProfileSnapshot& ini) {
  const auto text = ini.read(settings::Info, settings::RouteType, settings::Missing);
  if (text.starts_with('S'))
    return RouteShortest;
  if (text.starts_with('F'))
    return RouteFastest;
  return std::nullopt;
}

std::optional<std::string> ReadStoredDescriptionField(const win::ProfileSnapshot& ini) {
  SettingsNotes none;
  std::int32_t left_out = 0;
  // The notes go into a local that is dropped, so a bad value read here is reported nowhere.
  return ReadDescriptionField(SectionReader{ini, "", settings::Info, none, left_out});
}

double StoredBuildFacts::record_count() const {
  return stored_number(record_no).value_or(-1);
}

StoredBuildFacts ReadStoredBuildFacts(const win::ProfileSnapshot& ini) {
  return {.record_no = ini.read(settings::Info, settings::RecordNo, settings::Missing),
          .attribute_flag =
              com::Val(ini.read(settings::Info, settings::AttributeFlag, settings::Missing))};
}

} // namespace corvane
