#pragma once

#include <optional>

#include "host/document.h"
#include "host/layer.h"
#include "host/map.h"
#include "host/table.h"

namespace corvane {

// The layer the user chose, the map it is in and its feature class.
struct ChosenLayer {
  com::ComPtr<host::HostMap> map;
  com::ComPtr<host::HostFeatureLayer> layer;
  com::ComPtr<host::HostFeatureClass> features;
};

// The first phase of the opening: the network layer, chosen among the map's polyline shapefile
// layers that are no output of the add-in; from it gNetworkLayerName and gNetworkFolder. Deletes
// "C:\CVErrors.txt" first. Nothing when the run ends (the user has been told why, or
// cancelled).
std::optional<ChosenLayer> ChooseNetworkLayer(host::HostDocument* document);

} // namespace corvane
