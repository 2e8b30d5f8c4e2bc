#pragma once

#include "command/folder_turn.h"
#include "host/layer.h"
#include "host/map.h"
#include <functional>
#include <optional>

#include "network/state/settings_notes.h"
#include "network_management/old_settings.h"
#include "tamix/net_base.h"

namespace corvane {

// Builds the routing network of the network layer from scratch and leaves it loaded in
// `tantest`: checks the layer's coordinate unit, lets the user choose the road-class field and,
// when the map does not tell, the distance units, adds "CV_RESULT", derives the road classes,
// has the engine build its files and load them (with the NLoad window), writes "Corvane.ini"
// and "link.spd" and gives the shared state the settings of the network.
// gNetworkFolder and gNetworkLayerName name the layer already, and the engine has its folder.
// Every failure it recognises is shown in a message box and ends the run (false); a failing
// host call ends the handler. True when the network was built and loaded.
// What the network's old settings files held (OldSettings) is carried over into the new ones in
// place of the defaults, whatever caused the build: zones, route colour, route type and TSP
// settings always; the speed and alias of every road class that still occurs; the
// closures and temporary speeds when the engine built the same links as before (and no earlier
// build was cut short), since they name links by number. The shared state takes the carried
// settings; the caller marks the carried links on the map. A file that loses something it held
// is first kept as a copy under a free ".bak" name (no copy is ever replaced), and `notes` say
// what was not carried over, why and which copy keeps it. "link.spd" and then "Corvane.ini"
// are written whole, once each, with the build mark (network/state/build_mark.h) standing from
// the engine's build until both are written and holding what `notes` say of the old files until
// the caller has shown them, and with the record of what the network was built from
// (network/state/built_from.h) written before them. "Network created successfully" is shown
// only once the network is loaded and both files are written; a failed write is shown with the
// reason of the failed call.
// The build runs in `turn` and reads the old settings through `read_old`, for the choices; when a
// question was up (the turn let the folder go, and another program may have saved meanwhile),
// they are read again once the user has answered, and only what that reading says is carried
// (and noted).
using OldSettingsReader = std::function<std::optional<OldSettings>(SettingsNotes& notes)>;
bool NetworkCreate(const FolderTurn& turn, const com::ComPtr<tamix::NetBase>& tantest,
                   host::HostFeatureLayer* layer, host::HostMap* map,
                   const OldSettingsReader& read_old, SettingsNotes& notes);

} // namespace corvane
