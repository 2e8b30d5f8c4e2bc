#include "network/build_record.h"

#include "network/build_settings_writing.h"
#include "network/state/shared_state.h"

namespace corvane {

RoadLayerSource LayerBeforeReads(const BuildChoices& choices) {
  const auto& state = shared_state();
  auto source = ShapeSourceNow(state.gNetworkFolder, state.gNetworkLayerName);
  if (choices.field.empty())
    return source;
  source.class_field = choices.field;
  // A table the digest cannot read is read by the host next, which names what is wrong; the
  // record then matches no layer, and the next opening builds again.
  source.class_values =
      ClassValuesNow(state.gNetworkFolder, state.gNetworkLayerName, choices.field).value_or(0);
  return source;
}

bool RecordSource(const std::string& folder, const RoadLayerSource& source) {
  const auto failure = RecordBuiltFrom(folder, source);
  if (failure)
    TellBuildFileUnwritten(BuiltFromFile(folder), *failure);
  return !failure;
}

} // namespace corvane
