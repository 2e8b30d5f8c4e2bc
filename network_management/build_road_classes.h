#pragma once

#include "host/table.h"
#include "network_management/build_choices.h"

namespace corvane {

// The road classes of the layer's links, in the road-speed dialog's list and gRoadClassCount,
// with the field's value of every link and the link count into `choices`; a field whose values
// cannot be classes leaves the network without a road-class field ("Field Invalid").
void ReadRoadClasses(host::HostFeatureClass& features, BuildChoices& choices);

} // namespace corvane
