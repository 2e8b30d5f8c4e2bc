#pragma once

namespace corvane {

// Writes into "Corvane.ini" what this program chose while it held no turn in the folder
// (FolderSnapshot::ini_awaiting_turn), as one change of the file as it is now: a turn-start
// step, so that a dialog opens at once and its choice is still saved at the next turn, at the
// latest with the dialog's own save. Dropped when the network is not the one it was chosen for
// (closed, another opened, or built again by another program), and for each value another
// program has saved since this program last read the file: that one was chosen later. A write
// that fails is kept for the next turn without a word: what it records the user has been told
// already.
void WriteSettingsAwaitingTurn();

} // namespace corvane
