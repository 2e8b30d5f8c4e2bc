/*
 * Runs the pre-check that a calculating command passes before it starts: each test shows its own
 * box, and the first test that fails stops the rest. The refuse_ helpers return true once they
 * have shown their box, so each one chains after a condition with && and shows its box only when
 * that condition holds. CheckNetworkReady orders the tests by its variant, and CheckLeadingTests
 * and refuse_without_zones run parts of the check alone.
 */
#include "common/check_network_ready.h"

#include <string>

#include "common/clip_layer.h"
#include "common/description_field_check.h"
#include "common/layer_lookup.h"
#include "common/show_message.h"
#include "network/state/built_from.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"
#include "win/file_system_object.h"

namespace corvane {

namespace {

bool refuse(std::string_view text, std::string_view title, forms::Icon icon) {
  show_message(text, title, icon);
  return true;
}

bool refuse_in_edit_session() {
  return shared_state().gEditSessionActive &&
         refuse("Session in edit mode", "Edit Mode", forms::Icon::Information);
}

bool refuse_without_settings_file() {
  // The settings file is looked for in the folder the network was opened from, with the path built
  // by NetworkIniFile.
  return !win::FileSystemObject().FileExists(NetworkIniFile(shared_state().gNetworkFolder)) &&
         refuse("One of the required file are missing\nClose network and create again", "Missing",
                forms::Icon::Critical);
}

bool refuse_without_network_layer(host::HostMap* map, forms::Icon icon) {
  return FindLayerIndex(map, shared_state().gNetworkLayerName, "L") == NoLayer &&
         refuse("Network layer not found", "Layer Not Found", icon);
}

// The layer against the record of the build, whatever time passed: a network that cannot say
// what it was built from counts as built from another layer (the opening records the layer of
// every such network, so only a record lost or damaged since leads here).
bool refuse_modified_network_layer() {
  const auto& state = shared_state();
  return LayerSinceBuildOf(state.gNetworkFolder, state.gNetworkLayerName) !=
             LayerSinceBuild::unchanged &&
         refuse("Network layer has been modified. Re-Create the network again " +
                    std::string(CloseThenCreate) + ".",
                "Layer modified", forms::Icon::None);
}

} // namespace

bool refuse_without_zones() {
  return shared_state().gZoneMax == 0 && refuse("Create zones", "Error", forms::Icon::Exclamation);
}

bool CheckLeadingTests(LeadingTests tests) {
  if (refuse_in_edit_session())
    return false;
  // EditSession stops after test (a); the other value also requires the settings file.
  return tests == LeadingTests::EditSession || !refuse_without_settings_file();
}

bool CheckNetworkReady(host::HostMap* map, const PreCheckVariant& variant) {
  if (refuse_in_edit_session() || refuse_without_settings_file())
    return false;
  // This path runs (d) before (c) and returns there, so (f), (g) and the zone test never run on
  // it, whatever the variant sets.
  if (variant.modified_before_layer)
    return !refuse_modified_network_layer() &&
           !(map && refuse_without_network_layer(map, variant.layer_not_found_icon));
  // Without a map, tests (c), (f) and (g) are all skipped. Tests (f) and (g) only switch options
  // off and never stop the command.
  if (map && refuse_without_network_layer(map, variant.layer_not_found_icon))
    return false;
  if (map && !variant.description_field_title.empty())
    drop_missing_description_field(map, variant.description_field_title);
  if (map && !variant.clip_layer_title.empty())
    DropMissingClipLayer(map, variant.clip_layer_title);
  return !refuse_modified_network_layer() && !(variant.zone_test && refuse_without_zones());
}

} // namespace corvane
