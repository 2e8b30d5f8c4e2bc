#include "common/loaded_network_files.h"

#include "command/folder_turn.h"
#include "common/show_message.h"
#include "network/state/handler_end.h"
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
  if (CurrentTurnPurpose() != TurnPurpose::loaded_network)
    return;
  if (!LoadedNetworkBuiltAgain() || !network_loaded())
    return;
  const auto& state = shared_state();
  show_message("Another program has built the network in " + state.gNetworkFolder +
                   " again since it was loaded here, so nothing was done. Create the Network "
                   "again to work on the network as it is now.",
               "Network Change", forms::Icon::Exclamation);
  throw ToldHandlerEnd("the network was built again by another program");
}

} // namespace corvane
