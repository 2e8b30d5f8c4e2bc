#pragma once

#include "host/table.h"
#include "network/state/settings_notes.h"
#include "network_management/old_settings.h"
#include "network_management/opening_decision.h"

namespace corvane {

// The user's settings of the old files, for the load or for the build to carry over. False when
// the road layer cannot be read for a build (the user has been told why).
bool ReadOldSettings(host::HostFeatureClass& features, const FolderSettings& files,
                     OpeningDecision decision, OldSettings& old, SettingsNotes& notes);

} // namespace corvane
