#include "network/state/zones_section.h"

#include <algorithm>
#include <string>

namespace corvane {

// The zones as the zone tools take them and the zone options save them: ascending, equal
// neighbours allowed. A zone below an earlier one is put in its place, and named, since the tools
// would otherwise stop at the last zone's limit and draw its bands out of order. A zone of 0 or
// one equal to an earlier zone bounds nothing of its own, but the zone options save such zones
// (a zone they add starts at 0), so it is kept, and named.
std::vector<float> ReadZones(const SectionReader& section) {
  struct Zone {
    std::int32_t row;
    float limit;
  };
  std::vector<Zone> zones;
  for (const auto row : section.rows(settings::TotalZones, settings::MaxZoneCount,
                                     settings::zone_key, "zone", "zones"))
    if (const auto limit =
            section.amount(settings::zone_key(row), "zone limit", "the zone is left out."))
      zones.push_back({row, static_cast<float>(*limit)});

  const auto given = [&](const Zone& zone) {
    return "\"" + section.value(settings::zone_key(zone.row)) + "\"";
  };
  const Zone* highest = nullptr;
  for (const auto& zone : zones) {
    const auto key = settings::zone_key(zone.row);
    if (zone.limit == 0)
      section.note(key, "gives " + given(zone) +
                            ", a zone that bounds nothing; it is kept, as the zone options keep "
                            "it.");
    if (highest && zone.limit < highest->limit)
      section.note(key, "gives " + given(zone) + ", below the " + given(*highest) + " of \"" +
                            settings::zone_key(highest->row) +
                            "\"; the zones are put in ascending order.");
    else if (highest && zone.limit == highest->limit && zone.limit != 0)
      section.note(key, "gives " + given(zone) + ", as \"" + settings::zone_key(highest->row) +
                            "\" does; both are kept, and the second bounds nothing more.");
    if (!highest || zone.limit > highest->limit)
      highest = &zone;
  }
  std::ranges::stable_sort(zones, {}, &Zone::limit);
  std::vector<float> limits;
  for (const auto& zone : zones)
    limits.push_back(zone.limit);
  return limits;
}

std::vector<float> ReadStoredZones(const win::ProfileSnapshot& ini, std::string_view ini_file,
                                   SettingsNotes& notes) {
  std::int32_t left_out = 0;
  return ReadZones(SectionReader{ini, ini_file, settings::Isochrone, notes, left_out});
}

namespace settings {

std::optional<files::FileFailure> write_zone_edits(std::string_view ini_file,
                                                   const std::vector<float>& shown,
                                                   const std::vector<float>& chosen) {
  const win::ProfileSnapshot ini(ini_file);
  // A file without zones has nothing to keep: the zones chosen are its zones.
  if (!ini.has_section(Isochrone))
    return write_zones(ini_file, chosen);
  QuietSection quiet;
  auto zones = ReadZones(quiet.reader(ini, Isochrone));
  // Limits in both lists are the ones the user kept; the rest were taken out or put in.
  auto taken_out = shown;
  auto put_in = chosen;
  for (auto kept = put_in.begin(); kept != put_in.end();) {
    if (const auto was = std::ranges::find(taken_out, *kept); was != taken_out.end()) {
      taken_out.erase(was);
      kept = put_in.erase(kept);
    } else {
      ++kept;
    }
  }
  for (const auto limit : taken_out)
    if (const auto stored = std::ranges::find(zones, limit); stored != zones.end())
      zones.erase(stored);
  zones.insert(zones.end(), put_in.begin(), put_in.end());
  std::ranges::stable_sort(zones);
  if (zones.size() > static_cast<std::size_t>(MaxZoneCount))
    zones.resize(MaxZoneCount);
  return write_zones(ini_file, zones);
}

} // namespace settings

} // namespace corvane
