#pragma once

// A network opened as a user opens it: a copy of the benchmark roads in a folder of its own, its
// layer in the map, and the CreateNetwork command's click (the first one builds the network
// files and writes their record), with closed roads and temporary speeds in its "Corvane.ini"
// for the next opening to read and mark.

#include <cstdint>
#include <filesystem>
#include <string>

#include "com/unknown.h"
#include "forms/testing/scripted_user.h"
#include "map/document.h"

namespace corvane::bench {

struct OpenedNetwork {
  std::filesystem::path folder;
  com::ComPtr<host::Application> application;
  com::ComPtr<forms::testing::ScriptedUser> person;
  std::int32_t listed = 0; // closed roads, and as many temporary speeds
  std::int32_t links = 0;
};

// The roads of the tiled network `columns` x `rows` (1 x 1: the sample) in
// bench-data/`folder_name`/COLUMNSxROWS-LISTED, made anew, built by a first opening, then given
// `listed` closures and as many temporary speeds spread over the layer (spread_link). The
// settings are not yet read: open_network reads them.
OpenedNetwork make_opened_network(const std::string& folder_name, int columns, int rows,
                                  std::int32_t listed);

// The CreateNetwork command's click on `o`, choosing the layer "roads" in the layer dialog.
void open_network(OpenedNetwork& o);

// Whether a message box of the last opening showed `text`.
bool said(const OpenedNetwork& o, const std::string& text);

// The `index`th of `count` links spread evenly over links 1 .. `links`, plus `offset`.
std::int32_t spread_link(std::int32_t index, std::int32_t count, std::int32_t links,
                         std::int32_t offset);

} // namespace corvane::bench
