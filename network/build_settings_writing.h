#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "network/build_choices.h"
#include "network/old_settings.h"
#include "network/state/settings_notes.h"
#include "network/state/stored_settings.h"
#include "tamix/net_base.h"

namespace corvane {

// The settings of the new network: the road classes into the shared state, then "link.spd"
// first and "Corvane.ini" last and whole, in one replacement each: a kill leaves each file old
// or new, and the build mark says which were not yet written. What a file loses is kept in a
// copy of its own first; a file that cannot be kept so is left as it is, and the build mark
// stays so that the next opening builds again. What is said of the old files goes into the
// build mark before either is replaced, so that a kill before the user has read it leaves it
// for the next opening to show; it joins `notes` only once it is true. The settings carried
// over, or nothing when a file could not be written (the user has been told why).
std::optional<StoredSettings>
WriteNetworkSettings(tamix::NetBase& tantest, const BuildChoices& choices, const OldSettings& old,
                     const std::vector<std::string>& missing, SettingsNotes& notes);

// A settings file the build could not write, with the reason the failing call gave: the
// network files are new, the settings are not, and the build mark stays so that the next
// opening builds again.
void TellBuildFileUnwritten(const std::string& file, const files::FileFailure& failure);

} // namespace corvane
