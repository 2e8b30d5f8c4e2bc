#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "network/state/shared_state.h"
#include "network/state/stored_settings.h"
#include "network_management/old_settings.h"
#include "tamix/net_base.h"

namespace corvane {

// What of the old settings a new network's files hold, and what the user is told of the rest.

// The road classes of the new network, with the speed and alias each class value had in the old
// "link.spd"; the file's rows and the rows the shared state takes, which name a class new to the
// network "Speed " and its list item (" 1" for a network without road-class field: "Speed  1",
// with two blanks, where the file holds "Speed 1").
struct NewRoadClasses {
  std::vector<RoadClassSpeed> file_rows, state_rows;
  std::size_t dropped = 0; // old classes whose value no longer occurs
};
NewRoadClasses NewRoadClassesOf(const std::vector<std::string>& items,
                                const std::vector<RoadClassSpeed>& old_classes);

// What of the old "link.spd" is not carried over, for the user; empty when all of it is.
std::string SpeedsNotCarried(const std::string& speed_file, const OldSettings& old,
                             std::size_t dropped, const std::string& field);

// Whether the closures and temporary speeds, which name links by number, still name the same
// roads.
bool LinksCarried(const OldSettings& old, tamix::NetBase::OldLinks old_links);

// The files the engine compares the links of a new network against (the lengths and the
// shapes) that are missing before it builds.
std::vector<std::string> MissingComparisonFiles(const std::string& folder);

// The settings of the old "Corvane.ini" the new one holds, and what of it is not carried over,
// for the user (empty when all of it is). Where the road layer changed, the closures and
// temporary speeds on roads the build kept (`new_links`, NetBase::NewLinksOfReplacedNetwork) go
// to those roads' new links, and only the others are left out, named by their roads.
struct IniCarried {
  StoredSettings settings;
  std::string not_carried, carried_note;
};
IniCarried IniCarriedOver(const std::string& ini, const OldSettings& old,
                          tamix::NetBase::OldLinks old_links,
                          const std::vector<std::int32_t>& new_links,
                          const std::vector<std::string>& missing);

} // namespace corvane
