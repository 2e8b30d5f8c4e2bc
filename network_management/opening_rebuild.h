#pragma once

#include "com/unknown.h"
#include "host/layer.h"
#include "host/map.h"
#include "network/state/settings_notes.h"
#include "network_management/network_building.h"
#include "tamix/net_base.h"

namespace corvane {

// The host refused the layer's files (damaged since the layer was added): say which, rather
// than end with a bare code.
void TellLayerUnreadable();

// Every rebuild keeps what still applies of the old settings: the build writes it into the new
// files, and the closures and temporary speeds it carried are marked as an opening marks them.
// True when the network was built and is in use.
bool Rebuild(const FolderTurn& turn, const com::ComPtr<tamix::NetBase>& tantest,
             host::HostFeatureLayer& layer, host::HostMap& map, const OldSettingsReader& read_old,
             SettingsNotes& notes);

} // namespace corvane
