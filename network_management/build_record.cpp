/*
 * Takes the road layer's source from the shared folder, the layer name and the chosen field before
 * the build reads the layer, and writes it as the build's record, telling the user when writing
 * fails.
 */
#include "network_management/build_record.h"

#include "network/state/shared_state.h"
#include "network_management/build_settings_writing.h"

namespace corvane {

RoadLayerSource LayerBeforeReads(const BuildChoices& choices) {
  const auto& state = shared_state();
  return RoadLayerSourceNow(state.gNetworkFolder, state.gNetworkLayerName, choices.field);
}

bool RecordSource(const std::string& folder, const RoadLayerSource& source) {
  const auto failure = RecordBuiltFrom(folder, source);
  if (failure)
    TellBuildFileUnwritten(BuiltFromFile(folder), *failure);
  return !failure;
}

} // namespace corvane
