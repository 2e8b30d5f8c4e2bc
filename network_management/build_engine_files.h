#pragma once

#include <string>

#include "host/table.h"
#include "network_management/build_choices.h"
#include "network_management/old_settings.h"
#include "tamix/net_base.h"

namespace corvane {

// The build mark, before anything of the network is replaced (network/state/build_mark.h);
// false, the user told why, when it cannot be written.
bool PutBuildMarkOrSayWhy(const std::string& folder);

// The engine's network files made from the layer, given their classes through "Attrib.txt" and
// loaded, in the NLoad window, and the result field ensured once the engine has accepted every
// file of the layer (a refused layer keeps its table as it was). As soon as the engine has
// replaced the files with the same links as before, the build mark says so, so that a later
// failure or a kill still lets the next build carry the closures over. False when the network
// could not be made (the user has been told why).
bool MakeEngineNetwork(tamix::NetBase& tantest, host::HostFeatureClass& features,
                       const BuildChoices& choices, const OldSettings& old);

} // namespace corvane
