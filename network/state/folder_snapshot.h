#pragma once

// What this program holds of its network folder: the settings files as it last read them, each
// whole, beside the identity each file had then (device, inode, size, modification time). Before
// a handler acts, its turn compares the identities with the files as they are now and reads
// again what another program changed; a dialog shows what was read, without a file. Other files
// of the folder whose change matters to this program (the network files) are kept as named
// files of their own group here.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_identity.h"
#include "win/profile.h"

namespace corvane {

// Files of one folder, each named with the identity it had when this program last read or wrote
// it (none when it was missing then).
class SeenFiles {
public:
  // Looks at `names` in `folder` now and keeps them with their identities, in place of any
  // kept before; `by_bytes` keeps the digest of each file's bytes too (rewritten()).
  void see(std::string_view folder, const std::vector<std::string_view>& names,
           bool by_bytes = false);
  // The names kept whose file is not the one seen: replaced, written, made or removed since.
  std::vector<std::string> changed() const;
  // Of the names kept by their bytes, those whose file now holds other bytes, and those gone. A
  // file written again with the bytes it had is kept under its new identity and named in
  // neither: to a reader it is the file seen.
  struct Rewritten {
    std::vector<std::string> written;
    std::vector<std::string> removed;
  };
  Rewritten rewritten();
  // Keeps `name` no longer.
  void forget(std::string_view name);
  bool empty() const { return files_.empty(); }

private:
  struct File {
    std::string name;
    std::string path;
    std::optional<files::FileIdentity> identity;
    bool by_bytes = false;
    std::optional<std::uint64_t> digest; // none for a file missing when seen
  };
  std::vector<File> files_;
};

struct FolderSnapshot {
  // The folder the files were read in; empty before a network was entered.
  std::string folder;
  // "Corvane.ini" and "link.spd" as read (a missing file reads as missing), and their identities.
  std::shared_ptr<const win::ProfileSnapshot> ini;
  std::shared_ptr<const win::ProfileSnapshot> speeds;
  SeenFiles settings_files;
  // The closed roads and temporary speeds of the files as read are not yet the lists in memory:
  // their markers could not be drawn (the network layer was not in the map).
  bool lists_behind = false;
  // The engine's network files as this program loaded them, or as it last wrote one itself, by
  // their bytes: the links and their lengths ("link.bin", "dist.bin"), which other bytes there
  // make another network, and the road classes ("attribute.bin"), which the same network can
  // take anew.
  SeenFiles network_files;
  SeenFiles class_file;
  // The shapefiles (".shp") of output sets this program wrote as its last result, as it wrote
  // them: one written since by another program (one "Route" serves the folder) is no longer this
  // program's result.
  SeenFiles own_outputs;
  // Changes of "Corvane.ini" this program made while it held no turn in the folder (the route
  // options found the description field gone as their dialog opened), written at its next turn
  // there (WriteSettingsAwaitingTurn).
  std::vector<win::ProfileChange> ini_awaiting_turn;

  // Reads both settings files of `folder` as they are now, each after taking its identity (so
  // that a change made while it is read is never taken for the file read).
  void read_settings(std::string_view folder);
  // Reads again, in the folder read last, only the settings files no longer the ones read: a
  // save of one of them costs no reading of the other.
  void read_changed_settings();
  // Whether either settings file is no longer the one read.
  bool settings_changed() const;
  // "Corvane.ini" as read, for what a dialog shows without a file; a missing file before a
  // network was entered.
  const win::ProfileSnapshot& ini_as_read() const;
  // Keeps the network files of `folder` as they are now (the network just loaded from them).
  void see_network_files(std::string_view folder);
};

} // namespace corvane
