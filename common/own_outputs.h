#pragma once

// An output set is one set of the network folder, which every program working there writes: the
// route another program computed replaces this one's "Route". This program's map then shows that
// route, and the labels this program drew for its own (its stops) would stand beside a route
// that is not theirs.

#include <string_view>

namespace corvane {

// Keeps the output set `name` (its ".shp") as this program has just written it, as its result.
void KeepOwnOutput(std::string_view name);
// The output set `name` is no longer this program's result: it removed it itself.
void ForgetOwnOutput(std::string_view name);

// At the start of every turn: an output set this program wrote as its result that another
// program has written since is drawn anew, as it is, and the labels of this program's result
// go; the user is told so in one line, once.
void ShowOwnOutputsAsTheyAre();

} // namespace corvane
