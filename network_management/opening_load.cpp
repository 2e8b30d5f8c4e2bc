#include "network_management/opening_load.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "com/numbers.h"
#include "common/marker_graphic.h"
#include "common/show_message.h"
#include "dialogs/network/frm_set_speed.h"
#include "network/state/shared_state.h"
#include "network_management/network_entering.h"
#include "network_management/network_loading.h"
#include "network_management/opening_markers.h"
#include "network_management/zone_settings.h"

namespace corvane {

namespace {

// Every build writes these sections; a file without one (cut off, or edited) loads with what
// its absence means, and the user is told.
void note_missing_sections(const win::ProfileSnapshot& ini_text, const std::string& ini,
                           SettingsNotes& notes) {
  const std::pair<std::string_view, std::string_view> sections[] = {
      {settings::ClosedRoads, "no road is closed."},
      {settings::TemporarySpeeds, "no road has a temporary speed."},
      {settings::Isochrone, "there are no zones."},
      {settings::Color, "the route colour is black (0, 0, 0)."},
  };
  for (const auto& [section, meaning] : sections)
    if (!ini_text.has_section(section))
      notes.add(ini + ": [" + std::string(section) + "] is missing; " + std::string(meaning));
}

// [INFO] names fields of the road layer that the layer may no longer have (edited since, or a
// hand edit): said at the opening, before a command finds the field missing.
void note_fields_not_in_layer(const win::ProfileSnapshot& ini_text, const std::string& ini,
                              const StoredBuildFacts& stored, host::HostFeatureClass& features,
                              SettingsNotes& notes) {
  const auto names_no_field = [&](const std::string& name) {
    return "gives \"" + name + "\", which names no field of the road layer; ";
  };
  const auto description =
      ini_text.read(settings::Info, settings::DescFieldName, std::string(settings::Missing));
  if (description != settings::Missing && description != settings::DescriptionFieldNotFound &&
      features.FindField(description) == -1)
    notes.add(ini, settings::Info, settings::DescFieldName,
              names_no_field(description) + "directions are not named by it.");
  const auto field = ini_text.read(settings::Info, settings::AttributeField, "");
  if (stored.attribute_flag == 0 && !field.empty() && features.FindField(field) == -1)
    notes.add(ini, settings::Info, settings::AttributeField,
              names_no_field(field) + "the road classes of the network files stand until "
                                      "\"Update Road Classes\" or a new build.");
}

// The road classes into the shared state and the road-speed dialog's list.
void store_road_classes(const std::vector<RoadClassSpeed>& classes) {
  auto& state = shared_state();
  auto& list = gFrmSetSpeedForm().List1;
  list.Clear();
  state.gRoadClassCount = 0;
  for (const auto& road_class : classes) {
    state.gRoadClassSpeeds[state.gRoadClassCount++] = road_class;
    list.AddItem(road_class.Alias);
  }
}

} // namespace

bool LoadAsItIs(const com::ComPtr<tamix::NetBase>& tantest, host::HostMap& map,
                host::HostFeatureClass& features, const FolderSettings& files,
                const OldSettings& old, SettingsNotes& notes) {
  auto& state = shared_state();
  note_missing_sections(files.ini_text, files.ini, notes);
  note_fields_not_in_layer(files.ini_text, files.ini, files.build_facts, features, notes);

  const auto flag = com::to_int32(files.build_facts.attribute_flag);
  if (!flag)
    notes.add(files.ini, settings::Info, settings::AttributeFlag,
              "is beyond what the field can hold; it is taken as 1, no road-class field.");
  state.gAttributeFlag = flag.value_or(1);
  if (state.gAttributeFlag != 0)
    show_message("This network does not contain attribute field", "Attribute Field",
                 forms::Icon::Exclamation);
  // The road classes, temporary speeds and zones stand even when the load then fails.
  store_road_classes(old.classes.classes);
  StoreTempSpeeds(old.ini.temp_speeds.value_or(std::vector<TempSpeedRow>{}));
  const auto markers =
      ReadListMarkers(features, old.ini.closed_links.value_or(std::vector<std::int32_t>{}));
  markers.draw(&map, MarkerTempSpeed);
  StoreZoneSettings(old.ini.zones.value_or(std::vector<float>{}), true);

  bool loaded = false;
  RunWithProgressWindow("Loading Network", "Loading Topology Network",
                        [&] { loaded = LoadEngineNetwork(*tantest); });
  if (!loaded)
    return false;
  // The settings that only a loaded network gets, and the resets of a new run.
  EnterLoadedNetwork(tantest, old.ini, EntryWay::opened);
  MarkClosedLinks(map, markers);
  return true;
}

} // namespace corvane
