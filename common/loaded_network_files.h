#pragma once

// This program computes only on the network it loaded. Another program working in the same
// folder may build the network again (a repair that joins links renumbers every road): the
// network files are then not the ones this program's engine holds, and a route, a closure or a
// check made on the old one would show wrong results, or write the old build's link numbers
// into the new network's settings, where they stand for other roads.

namespace corvane {

// Keeps the network files of the network folder as they are now, as the ones loaded: after the
// engine has loaded them, and after it rewrote one of them for this program. From then on every
// turn in the folder that acts on the loaded network first compares them with the folder
// (RefuseOldNetwork).
void KeepLoadedNetworkFiles();

// Whether another program has written the network files again since this program loaded them
// (or last wrote one itself): the settings in the folder then name the links of that build.
bool LoadedNetworkBuiltAgain();

// Refuses, in words, a turn that acts on the loaded network when another program has written
// its files again since: the user is told to open the network again, and the handler ends
// before it computes or writes anything (TurnRefused). A turn taken for another purpose,
// and a program without a loaded network, go on.
void RefuseOldNetwork();

} // namespace corvane
