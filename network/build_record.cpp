#include "network/build_record.h"

#include <cerrno>

#include "network/build_settings_writing.h"
#include "network/state/shared_state.h"

namespace corvane {

RoadLayerSource LayerBeforeReads(const BuildChoices& choices) {
  const auto& state = shared_state();
  return RoadLayerSourceNow(state.gNetworkFolder, state.gNetworkLayerName, choices.field);
}

bool RecordSource(const std::string& folder, const RoadLayerSource& source) {
  errno = 0;
  if (RecordBuiltFrom(folder, source))
    return true;
  TellBuildFileUnwritten(BuiltFromFile(folder), errno);
  return false;
}

} // namespace corvane
