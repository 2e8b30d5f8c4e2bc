#include "common/settings_awaiting_turn.h"

#include <algorithm>

#include "common/loaded_network_files.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"
#include "win/profile.h"

namespace corvane {

void WriteSettingsAwaitingTurn() {
  auto& state = shared_state();
  auto& snapshot = state.gFolderSnapshot;
  if (snapshot.ini_awaiting_turn.empty())
    return;
  if (state.gNetworkState != NetworkLoaded || snapshot.folder != state.gNetworkFolder ||
      LoadedNetworkBuiltAgain()) {
    snapshot.ini_awaiting_turn.clear();
    return;
  }
  const auto ini = NetworkIniFile(snapshot.folder);
  // A value another program saved since this program last read the file was chosen after the
  // change that waited here: it stands, and the change goes.
  const win::ProfileSnapshot now(ini);
  const auto& as_read = snapshot.ini_as_read();
  std::erase_if(snapshot.ini_awaiting_turn, [&](const win::ProfileChange& change) {
    return change.key && now.read(change.section, *change.key, settings::Missing) !=
                             as_read.read(change.section, *change.key, settings::Missing);
  });
  if (snapshot.ini_awaiting_turn.empty() || !settings::commit(ini, snapshot.ini_awaiting_turn))
    snapshot.ini_awaiting_turn.clear();
}

} // namespace corvane
