/*
 * Saves under the folder's turn: the write runs only while the turn is held, and the shared state
 * is brought up to date only after a successful write.
 */
#include "common/settings_save.h"

#include "command/folder_turn.h"
#include "common/settings_up_to_date.h"
#include "common/unwritten_settings.h"
#include "network/state/shared_state.h"

namespace corvane {

bool SaveSettings(const std::string& file,
                  const std::function<std::optional<files::FileFailure>()>& write,
                  TurnFor purpose) {
  const FolderTurn turn(shared_state().gNetworkFolder, purpose);
  if (!SettingsWritten(write(), file))
    return false;
  BringSettingsUpToDate();
  return true;
}

} // namespace corvane
