#pragma once

#include <cstdint>
#include <vector>

#include "common/mark_link_midpoint.h"
#include "host/map.h"
#include "host/table.h"

namespace corvane {

// Where the markers of the temporary speeds in the shared state and of `closed_links` stand,
// read in one pass over the layer (each link has been checked to name a link of the layer).
LinkMarkers ReadListMarkers(host::HostFeatureClass& features,
                            const std::vector<std::int32_t>& closed_links);

// The closure markers drawn, and the view refreshed.
void MarkClosedLinks(host::HostMap& map, const LinkMarkers& markers);

} // namespace corvane
