#pragma once

#include <functional>
#include <optional>
#include <string>

#include "command/folder_turn.h"
#include "files/file_error.h"

namespace corvane {

// The save of a dialog that opened without the folder's turn (the options, Set Road Speeds):
// takes the turn, which brings this program up to the folder as it is now (a turn the other
// program keeps too long is refused in words and ends the handler); lets `write` make its one
// change to `file` as it is now (giving why not when it could not); then makes the shared state
// what the files hold (BringSettingsUpToDate). False, the user told why (SettingsWritten), when
// the file was not written and is as it was. A save that names what only the loaded network has
// (its road classes) takes the turn for `TurnFor::loaded_network`: on a network another program
// has built again since, it is refused in words and nothing is written (RefuseOldNetwork).
bool SaveSettings(const std::string& file,
                  const std::function<std::optional<files::FileFailure>()>& write,
                  TurnFor purpose = TurnFor::folder);

} // namespace corvane
