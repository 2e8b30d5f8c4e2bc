#include "network_management/network_opening.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "command/folder_turn.h"
#include "common/network_projection.h"
#include "common/show_settings_notes.h"
#include "network/state/build_mark.h"
#include "network/state/built_from.h"
#include "network/state/handler_end.h"
#include "network/state/settings_files.h"
#include "network/state/settings_notes.h"
#include "network/state/shared_state.h"
#include "network_management/network_entering.h"
#include "network_management/opening_decision.h"
#include "network_management/opening_layer_choice.h"
#include "network_management/opening_load.h"
#include "network_management/opening_old_settings.h"
#include "network_management/opening_rebuild.h"
#include "tamix/net_calc.h"
#include "tamix/network_file_names.h"
#include "win/backup_copy.h"
#include "win/paths.h"
#include "win/stale_temporary.h"

namespace corvane {

namespace {

// The files of a network folder that the system replaces through temporaries: the engine's
// files, the settings files, the build mark and the record of what the network was built from.
constexpr std::array<std::string_view, 9> replaced_files{
    tamix::link_file,   tamix::dist_file,      tamix::coord_file,
    tamix::node_file,   tamix::attribute_file, NetworkIniFileName,
    SpeedClassFileName, BuildMarkFileName,     BuiltFromFileName};

// A killed build or save leaves the temporaries of these files and of the copies kept of the
// settings files; nobody else would remove them.
void remove_stale_temporaries(const std::string& folder) {
  for (const auto name : replaced_files)
    win::remove_stale_temporary(win::join_path(folder, name));
  for (const auto name : {NetworkIniFileName, SpeedClassFileName})
    win::RemoveStaleCopyTemporaries(win::join_path(folder, name));
}

// The opening proper, once the layer is chosen and the engine bound, in its phases: the settings
// files read once each, every value checked as it is read (what cannot be used goes to
// `notes`), then the network loaded as it is or built again. How the network came to be in
// use, if it is.
std::optional<EntryWay> open_chosen_layer(const FolderTurn& turn,
                                          const com::ComPtr<tamix::NetBase>& tantest,
                                          host::HostMap& map, host::HostFeatureLayer& layer,
                                          host::HostFeatureClass& features, SettingsNotes& notes) {
  const FolderSettings files(shared_state().gNetworkFolder);
  OldSettings old;
  const auto decision = DecideForFolder(*tantest, layer, features, files, old, notes);
  if (decision == OpeningDecision::Stop)
    return std::nullopt;
  if (decision == OpeningDecision::Rebuild) {
    // The units question may have been up: the build reads the files as they are when it reads.
    const bool built = Rebuild(
        turn, tantest, layer, map,
        [&](SettingsNotes& read_notes) -> std::optional<OldSettings> {
          const FolderSettings now(shared_state().gNetworkFolder);
          OldSettings carried;
          ReadSettingsFacts(now, carried);
          if (!ReadOldSettings(features, now, decision, carried, read_notes))
            return std::nullopt;
          return carried;
        },
        notes);
    return built ? std::optional(EntryWay::built) : std::nullopt;
  }
  return ReadOldSettings(features, files, decision, old, notes) &&
                 LoadAsItIs(tantest, map, features, files, old, notes)
             ? std::optional(EntryWay::opened)
             : std::nullopt;
}

// The engine bound to tantest in the chosen folder, and what killed runs left there removed
// (the folder is this program's: no other is writing them).
void bind_engine(tamix::NetBase& tantest) {
  auto& state = shared_state();
  state.gCallResult = require(state.gNetCalc, "gNetCalc")->SetNet(tantest.GetIdentifier());
  tantest.SetNetworkFolder(state.gNetworkFolder);
  remove_stale_temporaries(state.gNetworkFolder);
}

} // namespace

void OpenNetwork(host::HostDocument* document, const com::ComPtr<tamix::NetBase>& tantest) {
  const auto chosen = ChooseNetworkLayer(document);
  if (!chosen)
    return;
  // From the first read in the folder until the settings, the build mark and the network files
  // are written, no other program works there: a rebuild carries what another saved just
  // before, and what this one writes is never written over meanwhile.
  // What was read of the network in use before is not compared with this folder: the opening
  // reads it anew.
  shared_state().gFolderSnapshot = {};
  const auto& folder = shared_state().gNetworkFolder;
  const FolderTurn turn(folder);
  if (!NetworkProjectionPresent())
    return;
  bind_engine(*tantest);
  SettingsNotes notes;
  const auto entered =
      open_chosen_layer(turn, tantest, *chosen->map, *chosen->layer, *chosen->features, notes);
  AddUnnamedCopiesNotes(folder, notes);
  const auto shown = notes;
  ShowSettingsNotes(notes);
  // Only now has the user been told what the last build could not carry over.
  ForgetShownNotes(folder, shown, entered == EntryWay::opened);
  if (entered)
    TellNetworkInUse(*entered);
}

} // namespace corvane
