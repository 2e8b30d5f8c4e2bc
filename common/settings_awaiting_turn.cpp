#include "common/settings_awaiting_turn.h"

#include "network/state/settings_files.h"
#include "network/state/shared_state.h"

namespace corvane {

void WriteSettingsAwaitingTurn() {
  auto& state = shared_state();
  auto& snapshot = state.gFolderSnapshot;
  if (snapshot.ini_awaiting_turn.empty())
    return;
  if (state.gNetworkState != NetworkLoaded || snapshot.folder != state.gNetworkFolder ||
      !snapshot.network_files.changed().empty()) {
    snapshot.ini_awaiting_turn.clear();
    return;
  }
  if (settings::commit(NetworkIniFile(snapshot.folder), snapshot.ini_awaiting_turn))
    snapshot.ini_awaiting_turn.clear();
}

} // namespace corvane
