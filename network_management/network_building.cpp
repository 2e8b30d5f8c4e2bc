#include "network_management/network_building.h"

#include "command/folder_turn.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"
#include "network_management/build_choices.h"
#include "network_management/build_engine_files.h"
#include "network_management/build_record.h"
#include "network_management/build_road_classes.h"
#include "network_management/build_settings_carried.h"
#include "network_management/build_settings_writing.h"
#include "network_management/network_entering.h"
#include "win/file_system_object.h"

namespace corvane {

// The build's phases, in their order. The opening has taken the folder's turn, and holds it
// until this returns, but for the questions.
bool NetworkCreate(const FolderTurn& turn, const com::ComPtr<tamix::NetBase>& tantest,
                   host::HostFeatureLayer* layer, host::HostMap* map,
                   const OldSettingsReader& read_old, SettingsNotes& notes) {
  const auto& folder = shared_state().gNetworkFolder;
  const auto features = require(layer->FeatureClass(), "FeatureLayer.FeatureClass");
  const auto read_at = turn.term();
  SettingsNotes said;
  auto old = read_old(said);
  if (!old)
    return false;
  auto choices = ChooseForNetwork(*tantest, *layer, *features, *map, *old);
  if (!choices)
    return false;
  // Another program may have saved while a question was up: the settings carried are those the
  // folder holds now.
  if (turn.term() != read_at) {
    said = {};
    if (!(old = read_old(said)))
      return false;
  }
  notes.add(said);
  ExpectHeldTurn("the network is built");
  auto source = LayerBeforeReads(*choices);
  ReadRoadClasses(*features, *choices);
  if (choices->field.empty())
    source.class_field.clear();
  if (!PutBuildMarkOrSayWhy(folder))
    return false;
  const auto missing = MissingComparisonFiles(folder);
  if (!MakeEngineNetwork(*tantest, *features, *choices, *old) || !RecordSource(folder, source))
    return false;
  const auto carried = WriteNetworkSettings(*tantest, *choices, *old, missing, notes);
  if (!carried)
    return false;
  // The engine has made "attribute.bin" from it.
  win::FileSystemObject().DeleteFile(AttributeTextFile(folder), true);
  EnterLoadedNetwork(tantest, *carried, EntryWay::built);
  return true;
}

} // namespace corvane
