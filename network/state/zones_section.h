#pragma once

// [ISOCHRONE] of "Corvane.ini": the zone limits "Zone " & NumText(k), k = 1 .. "Total Zones".
// Read by the opening, by every turn that finds the file changed and (from what was read) by
// the zone options; the zone options' OK writes its edits on top of the zones of the file as it
// is now.

#include <string_view>
#include <vector>

#include "network/state/section_reader.h"
#include "network/state/settings_files.h"
#include "win/profile.h"

namespace corvane {

// The limits of the zones, at most MaxZoneCount, each a number from 0 to what single precision
// holds, in ascending order (zones out of order are put in it, and named).
std::vector<float> ReadZones(const SectionReader& section);
// [ISOCHRONE] alone, as ReadZones reads it.
std::vector<float> ReadStoredZones(const win::ProfileSnapshot& ini, std::string_view ini_file,
                                   SettingsNotes& notes);

namespace settings {

// The zone options' edits, from the zones they showed (`shown`) to those of their OK
// (`chosen`), applied to the zones of the file as it is now: each limit taken out of the shown
// ones is taken out of the file's (one of equal limits), each limit put in is added, and the
// section is written anew (replace_zones) in ascending order. Zones another program saved
// meanwhile stay; zones the user left as shown are not written back over them. A file without
// the section gets the zones chosen.
std::optional<files::FileFailure> write_zone_edits(std::string_view ini_file,
                                                   const std::vector<float>& shown,
                                                   const std::vector<float>& chosen);

} // namespace settings

} // namespace corvane
