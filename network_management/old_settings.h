#pragma once

#include <optional>
#include <string>

#include "network/state/stored_settings.h"

namespace corvane {

// What the network's old settings files held, read by the opening for the build to carry over.
struct OldSettings {
  StoredSettings ini;
  StoredRoadClasses classes;
  // Why a file could not be understood, when it could not.
  std::optional<std::string> ini_unreadable, speeds_unreadable;
  // A build of the network did not finish before it knew that it kept the links: the network
  // files may not be those the stored link numbers were meant for.
  bool links_unsure = false;
};

} // namespace corvane
