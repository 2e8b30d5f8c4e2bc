#pragma once

#include "com/unknown.h"
#include "host/map.h"
#include "host/table.h"
#include "network/state/settings_notes.h"
#include "network_management/old_settings.h"
#include "network_management/opening_decision.h"
#include "tamix/net_base.h"

namespace corvane {

// The network files loaded as they are, with the settings read: true when the network is in
// use.
bool LoadAsItIs(const com::ComPtr<tamix::NetBase>& tantest, host::HostMap& map,
                host::HostFeatureClass& features, const FolderSettings& files,
                const OldSettings& old, SettingsNotes& notes);

} // namespace corvane
