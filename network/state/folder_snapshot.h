#pragma once

// What this program holds of its network folder: the settings files as it last read them, each
// whole, beside the identity each file had then (device, inode, size, modification time). Before
// a handler acts, its turn compares the identities with the files as they are now and reads
// again what another program changed; a dialog shows what was read, without a file. Other files
// of the folder whose change matters to this program (the network files) are kept as named
// files of their own group here.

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
  // kept before.
  void see(std::string_view folder, const std::vector<std::string_view>& names);
  // The names kept whose file is not the one seen: replaced, written, made or removed since.
  std::vector<std::string> changed() const;
  bool empty() const { return files_.empty(); }

private:
  struct File {
    std::string name;
    std::string path;
    std::optional<files::FileIdentity> identity;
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
  // The engine's network files ("link.bin" .. "attribute.bin") as this program loaded them, or
  // as it last wrote one itself: a change since means another program built the network again.
  SeenFiles network_files;
  // Changes of "Corvane.ini" this program made while it held no turn in the folder (the route
  // options found the description field gone as their dialog opened), written at its next turn
  // there (WriteSettingsAwaitingTurn).
  std::vector<win::ProfileChange> ini_awaiting_turn;

  // Reads both settings files of `folder` as they are now, each after taking its identity (so
  // that a change made while it is read is never taken for the file read).
  void read_settings(std::string_view folder);
  // Whether either settings file is no longer the one read.
  bool settings_changed() const;
  // "Corvane.ini" as read, for what a dialog shows without a file; a missing file before a
  // network was entered.
  const win::ProfileSnapshot& ini_as_read() const;
  // Keeps the network files of `folder` as they are now (the network just loaded from them).
  void see_network_files(std::string_view folder);
};

} // namespace corvane
