#include "network_management/build_road_classes.h"

#include <string>
#include <vector>

#include "common/show_message.h"
#include "dialogs/network/frm_set_speed.h"
#include "network/state/handler_end.h"
#include "network/state/road_class_rows.h"
#include "network/state/shared_state.h"
#include "network_management/link_count.h"
#include "win/num_text.h"

namespace corvane {

namespace {

// The field's value of every feature, in the feature class's order: one per link; nothing when
// a value is no number (an empty one), which makes the field as invalid as a value too large.
std::optional<std::vector<double>> attribute_values(host::HostFeatureClass* features,
                                                    const std::string& field,
                                                    std::int32_t feature_count) {
  auto values = RoadClassFieldValues(features, features->FindField(field));
  if (values && values->size() != static_cast<std::size_t>(feature_count))
    throw HandlerEnd("the feature count changed while the road classes were read");
  return values;
}

// The classes of the new network as the road-class list holds them: plain decimal texts, or
// the single " 1" (a number text) of a network without road-class field.
std::vector<std::string> class_items(const std::vector<std::int32_t>& classes, bool has_field) {
  if (!has_field)
    return {win::NumText(1)};
  std::vector<std::string> items;
  for (const auto value : classes)
    items.push_back(std::to_string(value));
  return items;
}

} // namespace

void ReadRoadClasses(host::HostFeatureClass& features, BuildChoices& choices) {
  auto& state = shared_state();
  state.gRoadClassCount = 0;
  choices.feature_count = LinkCount(features);
  std::vector<std::int32_t> classes;
  if (!choices.field.empty()) {
    auto read = attribute_values(&features, choices.field, choices.feature_count);
    if (read)
      choices.values = std::move(*read);
    if (!read || !RoadClassesOf(choices.values, classes)) {
      show_message("The attribute field you have selected contains invalid entries",
                   "Field Invalid", forms::Icon::None);
      state.gAttributeFlag = 1;
      choices.field.clear();
    }
  }
  choices.items = class_items(classes, !choices.field.empty());
  auto& class_list = gFrmSetSpeedForm().List1;
  class_list.Clear();
  for (const auto& item : choices.items)
    class_list.AddItem(item);
  state.gRoadClassCount = static_cast<std::int32_t>(choices.items.size());
}

} // namespace corvane
