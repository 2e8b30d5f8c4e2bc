#pragma once

#include <string>

#include "host/layer.h"
#include "host/table.h"
#include "network/state/settings_files.h"
#include "network/state/settings_notes.h"
#include "network/state/stored_settings.h"
#include "network_management/old_settings.h"
#include "tamix/net_base.h"
#include "win/profile.h"

namespace corvane {

// What the opening does with the network files of the chosen layer.
enum class OpeningDecision { Load, Rebuild, Stop };

// The settings files of the folder, each read once.
struct FolderSettings {
  std::string ini, speed_file;
  win::ProfileSnapshot ini_text, speed_text;
  StoredBuildFacts build_facts;

  explicit FolderSettings(const std::string& folder)
      : ini(NetworkIniFile(folder)), speed_file(SpeedClassFile(folder)), ini_text(ini),
        speed_text(speed_file), build_facts(ReadStoredBuildFacts(ini_text)) {}
};

// What the opening learns of the settings files before their values: whether each can be
// understood, and whether the last build finished before it knew that it kept the links.
void ReadSettingsFacts(const FolderSettings& files, OldSettings& old);

// Whether the network files can be loaded as they are, from the settings files and the mark of
// the last build. A settings file that cannot be understood says nothing of the network, which
// is built again with what can still be read of it; a build that did not finish leaves files
// and settings that may disagree, so they are never loaded as they are. What the last build
// recorded it had to say and a kill kept from being shown goes to `notes`, to be shown now,
// once: each line names a copy that was made.
// Rebuild when, tested in this order: a network or settings file is missing; [INFO] "SHAPE FILE"
// names another shapefile (by its text and by the file it names); the road layer is not what
// the network was built from (LayerSinceBuildOf; a network without a readable record, by the
// times of its ".shp" and "Corvane.ini", and then recorded; an unreadable record is named in
// `notes`); "ATTRIBUTE FLAG" is 0 and "attribute.bin" is missing; the user answers Yes to the units
// question (No stops); "RECORD NO" is not the feature count. Before the last test the engine is
// given the map and distance units and the layer its result field. A settings file or record that
// is no regular file (a FIFO, a device) stops the opening, named, before anything is read.
OpeningDecision DecideForFolder(tamix::NetBase& tantest, host::HostFeatureLayer& layer,
                                host::HostFeatureClass& features, const FolderSettings& files,
                                OldSettings& old, SettingsNotes& notes);

} // namespace corvane
