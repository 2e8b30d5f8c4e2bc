/*
 * Reads the user's settings out of one read of "Corvane.ini" into StoredSettings, then writes them
 * back as changes for a new file. ReadStoredSettings records repeated keys and damaged lines
 * first, then hands each present section to its reader; every reader shares one notes list and the
 * left_out counter. A setting is held only when its section or key was in the file, and the
 * *_or_default accessors fill in a new network's values for the rest. StoreClosedLinks and
 * StoreTempSpeeds copy the read lists into the shared state's 1-based tables.
 */
#include "network/state/stored_settings.h"

#include <utility>

#include "network/state/closed_roads_section.h"
#include "network/state/colour_section.h"
#include "network/state/info_section.h"
#include "network/state/section_reader.h"
#include "network/state/temp_speeds_section.h"
#include "network/state/trim_blanks.h"
#include "network/state/zones_section.h"

namespace corvane {

namespace {

// What a new network starts with; a rebuild writes them where the old file held nothing.
const std::vector<float> default_zones{5, 10, 15};

} // namespace

// The checks run in this order and the first that fails gives the reason, so a two-byte file
// reports as binary rather than as empty or lacking its section.
std::optional<std::string> UnreadableReason(const win::ProfileSnapshot& settings,
                                            std::string_view main_section) {
  if (settings.missing())
    return std::nullopt;
  if (settings.binary())
    return "it is no text of single-byte characters";
  if (settings.empty())
    return "it is empty";
  if (!settings.has_section(main_section))
    return "it has no [" + std::string(main_section) + "] section";
  return std::nullopt;
}

TspMode StoredSettings::tsp_mode_or_default() const {
  return tsp_mode.value_or(NewNetworkTspMode);
}

std::array<std::int16_t, 3> StoredSettings::colour_or_default() const {
  return colour.value_or(NewNetworkColour);
}

std::vector<float> StoredSettings::zones_or_default() const {
  return zones.value_or(default_zones);
}

// Route options count as held when any one of route type, distance units or description field was
// read. class_field is never named. With only closures and zones held, the result is ListedWithAnd
// of "closed roads" and "zones".
std::string StoredSettings::names() const {
  const std::pair<bool, std::string_view> settings_held[] = {
      {closed_links.has_value(), "closed roads"},
      {temp_speeds.has_value(), "temporary speeds"},
      {zones.has_value(), "zones"},
      {colour.has_value(), "route colour"},
      {route_type.has_value() || distance_units.has_value() || description_field.has_value(),
       "route options"},
      {tsp_mode.has_value(), "TSP settings"},
  };
  std::vector<std::string> held;
  for (const auto& [present, name] : settings_held)
    if (present)
      held.emplace_back(name);
  return ListedWithAnd(held);
}

StoredSettings ReadStoredSettings(const win::ProfileSnapshot& ini, std::string_view ini_file,
                                  std::int32_t link_count, SettingsNotes& notes) {
  StoredSettings stored;
  // These run before any section is read, and they share notes and left_out with every reader made
  // below.
  note_repeats(ini, ini_file, notes, stored.left_out);
  note_damaged_lines(ini, ini_file, notes, stored.left_out);
  const auto section = [&](std::string_view name) {
    return SectionReader{ini, ini_file, name, notes, stored.left_out};
  };
  // A present section marks its list as held even when no row survives the reader. names() then
  // still lists it, and a rebuild writes the empty list rather than a default.
  if (ini.has_section(settings::ClosedRoads))
    stored.closed_links = ReadClosedLinks(section(settings::ClosedRoads), link_count);
  if (ini.has_section(settings::TemporarySpeeds))
    stored.temp_speeds = ReadTempSpeeds(section(settings::TemporarySpeeds), link_count);
  if (ini.has_section(settings::Isochrone))
    stored.zones = ReadZones(section(settings::Isochrone));
  if (ini.has_section(settings::Color))
    stored.colour = ReadColour(section(settings::Color));
  // A file that lost its "[INFO]" line holds the keys of [INFO] above its first header, where
  // the build writes that section; a file with neither holds no route or TSP options.
  const auto info_section = ini.has_section(settings::Info) ? settings::Info
                            : ini.has_section("")           ? std::string_view()
                                                            : std::optional<std::string_view>();
  // Without [INFO] or keys above the first header, route type, units, description field, TSP mode
  // and class field all stay unset.
  if (!info_section)
    return stored;
  const auto info = section(*info_section);
  stored.route_type = ReadRouteType(info);
  stored.distance_units = settings::distance_units(info.value(settings::OcxDistUnits));
  stored.description_field = ReadDescriptionField(info);
  stored.tsp_mode = ReadTspMode(info).mode();
  // Only a present key sets class_field; a blank value trims to "", meaning no field.
  if (info.has(settings::AttributeField))
    stored.class_field = trim_blanks(info.value(settings::AttributeField));
  return stored;
}

// Rows start at 1, and rows past the new count keep their old values. A list longer than the
// table's bound reaches a row beyond it.
void StoreClosedLinks(const std::vector<std::int32_t>& links) {
  auto& state = shared_state();
  state.gClosedLinkCount = static_cast<std::int32_t>(links.size());
  for (std::int32_t row = 1; row <= state.gClosedLinkCount; ++row)
    state.gClosedLinks[row] = links[static_cast<std::size_t>(row - 1)];
}

void StoreTempSpeeds(const std::vector<TempSpeedRow>& speeds) {
  auto& state = shared_state();
  state.gTempSpeedCount = static_cast<std::int32_t>(speeds.size());
  for (std::int32_t row = 1; row <= state.gTempSpeedCount; ++row)
    state.gTempSpeeds[row] = speeds[static_cast<std::size_t>(row - 1)];
}

// A list that was not held is written empty, while zones fall back to 5, 10, 15, route type to
// Shortest, the tour to a round trip and the colour to 255, 0, 0. Distance units and class_field
// are not written here.
void AddStoredSettings(settings::Changes& changes, const StoredSettings& stored) {
  settings::replace_closed_links(changes,
                                 stored.closed_links.value_or(std::vector<std::int32_t>{}));
  settings::replace_temp_speeds(changes, stored.temp_speeds.value_or(std::vector<TempSpeedRow>{}));
  settings::replace_zones(changes, stored.zones_or_default());
  settings::set(changes, settings::Info, settings::RouteType,
                stored.route_type.value_or(std::string(settings::Shortest)));
  settings::set_tsp_mode(changes, stored.tsp_mode_or_default());
  if (stored.description_field)
    settings::set(changes, settings::Info, settings::DescFieldName, *stored.description_field);
  const auto colour = stored.colour_or_default();
  settings::set_colour(changes, colour[0], colour[1], colour[2]);
}

} // namespace corvane
