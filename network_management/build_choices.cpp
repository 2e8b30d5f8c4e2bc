#include "network_management/build_choices.h"

#include <algorithm>

#include "common/show_message.h"
#include "common/unit_code.h"
#include "dialogs/network/frm_set_speed.h"
#include "dialogs/network/polylines.h"
#include "host/fields.h"
#include "network/state/handler_end.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"
#include "network_management/engine_map_units.h"

namespace corvane {

namespace {

constexpr std::string_view DefaultAttribute = "Default Attribute";

// Shows a one-choice dialog modally with the network layer dialogs' protocol, item `proposed`
// selected: the choice goes to gPickedName, which is empty when the user cancelled.
void ask_choice(ChoiceDialog& dialog, std::string_view caption, std::string_view prompt,
                const std::vector<std::string>& items, int proposed = 0) {
  dialog.SetCaption(std::string(caption));
  dialog.Label1.SetCaption(std::string(prompt));
  dialog.Combo1.Clear();
  for (const auto& item : items)
    dialog.Combo1.AddItem(item);
  dialog.Combo1.SetListIndex(proposed);
  shared_state().gPickedName.clear();
  dialog.Show(forms::ShowMode::Modal);
}

bool numeric(int field_type) {
  return field_type == host::field_small_integer || field_type == host::field_integer ||
         field_type == host::field_single || field_type == host::field_double;
}

// The road-class field chosen: its name, "" for none. The field the network was built with is
// proposed when the layer still has it, so that a plain OK builds it again as it was and the
// class speeds stay. False when the user cancelled.
bool choose_road_class_field(host::HostFields& fields, const std::optional<std::string>& built_with,
                             std::string& field) {
  auto& state = shared_state();
  state.gAttributeFlag = 0;
  std::vector<std::string> items{std::string(DefaultAttribute)};
  for (int i = 0; i < fields.FieldCount(); ++i) {
    const auto candidate = require(fields.Field(i), "Fields.Field");
    if (numeric(candidate->Type()))
      items.push_back(candidate->Name());
  }
  field.clear();
  if (items.size() == 1) {
    show_message("No valid attribute field found in " + state.gNetworkLayerName + ".shp",
                 "Attribute field not found", forms::Icon::Exclamation);
    return true;
  }
  const auto kept = built_with ? std::ranges::find(items, *built_with) : items.end();
  ask_choice(gPolylines1Form(), "Attribute Field", "Select an Attribute Field", items,
             kept == items.end() ? 0 : static_cast<int>(kept - items.begin()));
  if (state.gPickedName.empty())
    return false;
  if (state.gPickedFieldIndex != 0)
    field = state.gPickedName;
  return true;
}

// The distance units of the new network: those the user chose for the network being replaced,
// else from the map when it says kilometres or miles, otherwise chosen by the user. False when
// the user cancelled.
bool choose_distance_units(host::HostMap& map, const std::optional<std::string>& kept,
                           std::string& units) {
  const int map_units = map.DistanceUnits();
  if (kept) {
    units = *kept;
  } else if (map_units == host::Kilometers || map_units == host::Miles) {
    units = std::string(map_units == host::Kilometers ? settings::Kilometers : settings::Miles);
  } else {
    ask_choice(gPolylinesForm(), "Distance Units", "Select Distance Units",
               {std::string(settings::Kilometers), std::string(settings::Miles)});
    units = shared_state().gPickedName;
    if (units.empty())
      return false;
  }
  shared_state().gDistUnits = units;
  return true;
}

} // namespace

std::optional<BuildChoices> ChooseForNetwork(tamix::NetBase& tantest, host::HostFeatureLayer& layer,
                                             host::HostFeatureClass& features, host::HostMap& map,
                                             const OldSettings& old) {
  auto& state = shared_state();
  BuildChoices choices;
  choices.unit = layer_coordinate_unit(&features);
  if (choices.unit.name == UnknownUnitName) {
    show_message("Co-ordinate unit of " + layer.Name() + " Unsupported by Corvane", "Dataset Unit",
                 forms::Icon::Exclamation);
    return std::nullopt;
  }
  const auto engine_unit = UnitCodeFromEpsg(choices.unit.epsg_code);
  if (engine_unit == 0) {
    show_message("Co-ordinate unit of " + layer.Name() + " unsupported by Corvane", "Dataset Unit",
                 forms::Icon::Exclamation);
    return std::nullopt;
  }

  if (!choose_road_class_field(*require(features.Fields(), "FeatureClass.Fields"),
                               old.ini.class_field, choices.field))
    return std::nullopt;
  if (choices.field.empty()) {
    state.gAttributeFlag = 1;
    state.gRoadClassCount = 0;
  }

  gFrmSetSpeedForm().List1.Clear();
  for (std::int32_t row = 0; row < state.gRoadClassCount; ++row)
    state.gRoadClassSpeeds[row] = {};

  if (!choose_distance_units(map, old.ini.distance_units, choices.dist_units))
    return std::nullopt;

  choices.map_units = EngineMapUnits(engine_unit);
  state.gCallResult = tantest.SetMapUnits(choices.map_units);
  state.gCallResult = tantest.SetDistanceUnits(choices.dist_units == settings::Kilometers ? 0 : 1);
  return choices;
}

} // namespace corvane
