#pragma once

#include <cstdint>

#include "host/table.h"

namespace corvane {

// The number of links of a network layer: its feature count (no filter).
std::int32_t LinkCount(host::HostFeatureClass& features);

} // namespace corvane
