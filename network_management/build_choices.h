#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/layer_unit.h"
#include "host/layer.h"
#include "host/map.h"
#include "host/table.h"
#include "network_management/old_settings.h"
#include "tamix/net_base.h"

namespace corvane {

// What the new network is made of: the layer's unit and link count, and what the user chose.
struct BuildChoices {
  LayerUnit unit;
  std::int32_t map_units = 0;
  std::string field; // the road-class field, "" for none
  std::string dist_units;
  std::int32_t feature_count = 0;
  std::vector<double> values;     // the field's value of every link
  std::vector<std::string> items; // the road classes as the class list holds them
};

// The first phase of a build: the layer's coordinate unit checked, the road-class field and the
// distance units chosen (those of the network being replaced, else the map's kilometres or
// miles, else the user's), and the engine given its units. Nothing when the run ends (the user
// has been told why, or cancelled).
std::optional<BuildChoices> ChooseForNetwork(tamix::NetBase& tantest, host::HostFeatureLayer& layer,
                                             host::HostFeatureClass& features, host::HostMap& map,
                                             const OldSettings& old);

} // namespace corvane
