#pragma once

// [INFO] of "Corvane.ini", as the user's options and the opening's tests read it: the tour mode,
// the route type, the description field, and the facts of the build.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "network/state/section_reader.h"
#include "network/state/settings_notes.h"
#include "network/state/shared_state.h"
#include "win/profile.h"

namespace corvane {

// [INFO] "TSP MODE" and "TSP STRAIGHT LINE" as stored: the tour kind, none when "TSP MODE" is a
// number of no kind (a missing key, or one that holds no number, gives the start-end tour, as TSP
// Options shows it), and whether the stops are ordered by straight lines ("TSP STRAIGHT LINE"
// beginning with "Yes").
struct StoredTspMode {
  std::optional<TourKind> kind;
  bool straight_line = false;

  // The mode these give, none without a kind.
  std::optional<TspMode> mode() const;
};
StoredTspMode ReadStoredTspMode(const win::ProfileSnapshot& ini, std::string_view ini_file,
                                SettingsNotes& notes);

// [INFO] "ROUTE TYPE" as the route options dialog takes it: by its first character, "S" the
// shortest route and "F" the fastest; none for any other text or a missing key. (The opening
// carries only "Shortest" and "Fastest" themselves into a rebuilt file.)
std::optional<std::int32_t> ReadStoredRouteChoice(const win::ProfileSnapshot& ini);

// [INFO] "DESC FIELD NAME" as it stands; none when missing.
std::optional<std::string> ReadStoredDescriptionField(const win::ProfileSnapshot& ini);

// [INFO] "RECORD NO" and "ATTRIBUTE FLAG" as an opening reads them, once, for its tests and the
// shared state alike: the record count as stored (settings::Missing when missing) and the
// attribute flag's numeric value (0 when missing or no number).
struct StoredBuildFacts {
  std::string record_no;
  double attribute_flag = 0;

  // The number "RECORD NO" holds; -1, which no layer's count matches, when it holds none (a
  // count written with a decimal comma, "16,216", is none, never 16).
  double record_count() const;
};
StoredBuildFacts ReadStoredBuildFacts(const win::ProfileSnapshot& ini);

// The same readings of a section already taken for [INFO] (the opening's): the tour mode with its
// notes, the route type ("Shortest" or "Fastest", anything else named and not used) and the
// description field.
StoredTspMode ReadTspMode(const SectionReader& info);
std::optional<std::string> ReadRouteType(const SectionReader& info);
std::optional<std::string> ReadDescriptionField(const SectionReader& info);

} // namespace corvane
