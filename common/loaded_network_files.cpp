#include "common/loaded_network_files.h"

#include "command/folder_turn.h"
#include "network/state/network_loaded.h"
#include "network/state/shared_state.h"

namespace corvane {

void KeepLoadedNetworkFiles() {
  auto& state = shared_state();
  state.gFolderSnapshot.see_network_files(state.gNetworkFolder);
}

bool LoadedNetworkBuiltAgain() {
  const auto& loaded = shared_state().gFolderSnapshot.network_files;
  return !loaded.empty() && !loaded.changed().empty();
}

void RefuseOldNetwork() {
  if (CurrentTurnFor() != TurnFor::loaded_network)
    return;
  if (!LoadedNetworkBuiltAgain() || !network_loaded())
    return;
  const auto& state = shared_state();
  RefuseTurn("Another program has built the network in " + state.gNetworkFolder +
                 " again since it was loaded here, so nothing was done. To work on the network "
                 "as it is now, close the network, then create it again.",
             "Network Change");
}

} // namespace corvane
