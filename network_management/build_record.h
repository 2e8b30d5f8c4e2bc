#pragma once

#include <string>

#include "network/state/built_from.h"
#include "network_management/build_choices.h"

namespace corvane {

// The layer as the build is about to read it, taken before its reads: a change made while the
// build runs makes the record differ from the layer, and the next opening builds again.
RoadLayerSource LayerBeforeReads(const BuildChoices& choices);

// What the network was built from (network/state/built_from.h), written while the build mark
// stands: a build whose record cannot be written (the user told why) is built again at the
// next opening.
bool RecordSource(const std::string& folder, const RoadLayerSource& source);

} // namespace corvane
