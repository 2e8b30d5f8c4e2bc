#pragma once

#include <functional>
#include <string>

namespace corvane {

// The save of a dialog that opened without the folder's turn (the options, Set Road Speeds):
// takes the turn, which brings this program up to the folder as it is now (a turn the other
// program keeps too long is refused in words and ends the handler); lets `write` make its one
// change to `file` as it is now; then makes the shared state what the files hold
// (BringSettingsUpToDate). False, the user told why (SettingsWritten), when the file was not
// written and is as it was.
bool SaveSettings(const std::string& file, const std::function<bool()>& write);

} // namespace corvane
