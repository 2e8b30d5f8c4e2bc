#pragma once

// This program computes only on the network it loaded. Another program working in the same
// folder may build the network again (a repair that joins links renumbers every road): the
// network files are then not the ones this program's engine holds, and a route, a closure or a
// check made on the old one would show wrong results, or write the old build's link numbers
// into the new network's settings, where they stand for other roads. Another program may also
// give the same links new road classes (Update Road Classes): that network is still this one,
// and this program takes the classes and goes on.

namespace corvane {

// Keeps the network files of the network folder as they are now, as the ones loaded: after the
// engine has loaded them, and after it rewrote one of them for this program. From then on every
// turn in the folder that acts on the loaded network first compares them with the folder
// (RefuseOldNetwork).
void KeepLoadedNetworkFiles();

// Whether the links of the network loaded here are no longer those of the folder: a file of
// them holds other bytes (the network was built again), or a network file is gone. The
// settings in the folder then name the links of another build, or of none. A file written
// again with the bytes it had is the network loaded here.
bool LoadedNetworkBuiltAgain();

// Refuses, in words, a turn that acts on the loaded network when its links are no longer those
// of the folder, saying what happened (built again by another program, or a file of it
// removed): the user is told to open the network again, and the handler ends before it computes
// or writes anything (TurnRefused). A turn taken for another purpose, and a program without
// a loaded network, go on.
void RefuseOldNetwork();

// When only the road classes of the loaded network changed in the folder (another program's
// Update Road Classes gave its links other classes), the engine takes them from the folder and
// the user is told so once; an Update Road Classes that left every class as it was is not a
// change, and nothing is said. A class file that cannot be loaded refuses the turn in words.
void TakeNewRoadClasses();

} // namespace corvane
