/*
 * Works out what of the old network's settings a rebuild keeps. Road classes are matched to the
 * old class rows by value. Closures and temporary speeds are kept as they stood when the links are
 * the same, moved to the new link numbers when the layer changed and a map of links exists, and
 * otherwise dropped. IniCarriedOver copies the old settings, applies one of these three cases, and
 * joins the sentences naming what was lost into one note. SpeedsNotCarried gives at most one
 * sentence for the speed file.
 */
#include "network_management/build_settings_carried.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "com/numbers.h"
#include "common/unwritten_settings.h"
#include "network/state/road_class_rows.h"
#include "tamix/network_file_names.h"
#include "win/file_system_object.h"
#include "win/paths.h"

namespace corvane {

namespace {

// "3 closed roads and 1 temporary speed", leaving out a kind of which there are none.
std::string counted(const std::vector<std::pair<std::size_t, std::string_view>>& kinds) {
  std::vector<std::string> counts;
  for (const auto& [count, kind] : kinds)
    if (count != 0)
      counts.push_back(std::to_string(count) + " " + std::string(kind) + (count == 1 ? "" : "s"));
  return ListedWithAnd(counts);
}

// What the user is told of a settings file that could not be understood, and of one whose
// unusable values the notes have named.
std::string not_understood(const std::string& file, const std::string& reason) {
  return file + " could not be read: " + reason + ". The network is built again";
}
std::string values_left_out(const std::string& file) {
  return file + ": what could not be read of it, named above, is not carried over.";
}

// Why the closures and temporary speeds are not carried over.
std::string why_links_not_carried(const OldSettings& old, tamix::NetBase::OldLinks old_links,
                                  const std::vector<std::string>& missing) {
  if (old.links_unsure)
    return "a build of the network did not finish, so the links they name cannot be checked.";
  if (old_links == tamix::NetBase::OldLinks::changed)
    return "the road layer changed since the network was built.";
  if (!missing.empty())
    return "there were no network files to check the links they name against (" +
           ListedWithAnd(missing) + (missing.size() == 1 ? " was" : " were") + " missing).";
  return "there were no readable network files to check the links they name against.";
}

// The closures and temporary speeds whose roads the new build kept, moved to the roads' links in
// it; the rest named by their roads (the link numbers of the old build) in a sentence for the
// user, empty when every one was carried.
std::string carry_to_new_links(StoredSettings& settings, const std::vector<std::int32_t>& new_links,
                               const std::string& ini) {
  // new_links is indexed by the old link number. A number that does not convert to int32, is 0 or
  // below, or lies past the end of the map gives 0, which means the road was not kept. With
  // new_links {0, 4, 0, 7}: old 1 gives 4, old 2 gives 0, old 3 gives 7 and old 5 gives 0.
  const auto new_link = [&](double old_link) -> std::int32_t {
    const auto link = com::to_int32(old_link);
    if (!link || *link <= 0 || static_cast<std::size_t>(*link) >= new_links.size())
      return 0;
    return new_links[static_cast<std::size_t>(*link)];
  };
  std::vector<std::string> lost;
  std::size_t lost_closures = 0, lost_speeds = 0;
  // A list the settings do not hold stays unset. A list they do hold is replaced by its kept
  // links, and that list may be empty.
  if (auto& links = settings.closed_links) {
    std::vector<std::int32_t> kept;
    for (const auto link : *links)
      if (const auto moved = new_link(link)) {
        kept.push_back(moved);
      } else {
        lost.push_back("closed road " + std::to_string(link));
        ++lost_closures;
      }
    *links = std::move(kept);
  }
  if (auto& speeds = settings.temp_speeds) {
    std::vector<TempSpeedRow> kept;
    for (auto speed : *speeds)
      if (const auto moved = new_link(speed.Link)) {
        speed.Link = moved;
        kept.push_back(speed);
      } else {
        lost.push_back("temporary speed on road " +
                       com::number_text(speed.Link, com::double_digits));
        ++lost_speeds;
      }
    *speeds = std::move(kept);
  }
  if (lost.empty())
    return {};
  const bool one = lost.size() == 1;
  // This is checked after both lists were replaced, so it tells whether anything survived the
  // move.
  const bool any_carried = (settings.closed_links && !settings.closed_links->empty()) ||
                           (settings.temp_speeds && !settings.temp_speeds->empty());
  return ini + ": " + counted({{lost_closures, "closed road"}, {lost_speeds, "temporary speed"}}) +
         (one ? " was" : " were") +
         " not carried over: the road layer changed since the network was built, and with it " +
         (one ? "its road" : "their roads") + " (" + ListedWithAnd(lost) + " of the old build)." +
         (any_carried ? " Those on the other roads are carried over to their links in the new "
                        "build."
                      : "");
}

} // namespace

NewRoadClasses NewRoadClassesOf(const std::vector<std::string>& items,
                                const std::vector<RoadClassSpeed>& old_classes) {
  NewRoadClasses classes;
  std::vector<std::int32_t> values;
  for (const auto& item : items)
    values.push_back(static_cast<std::int32_t>(com::round_half_even(com::Val(item))));
  classes.file_rows = RoadClassRows(old_classes, values);
  classes.state_rows = classes.file_rows;
  // Only the state rows of classes that no old row held get the alias "Speed " plus the item text,
  // so item "4" gets "Speed 4". The file rows stay as RoadClassRows made them.
  for (std::size_t row = 0; row < items.size(); ++row) {
    const auto held = std::any_of(old_classes.begin(), old_classes.end(),
                                  [&](const auto& old) { return old.ClassValue == values[row]; });
    if (!held)
      classes.state_rows[row].Alias = "Speed " + items[row];
  }
  classes.dropped = DroppedRoadClassCount(old_classes, values);
  return classes;
}

std::string SpeedsNotCarried(const std::string& speed_file, const OldSettings& old,
                             std::size_t dropped, const std::string& field) {
  // Only one sentence is returned, chosen in this order: an unreadable file, then dropped classes,
  // then left-out values.
  if (old.speeds_unreadable)
    return not_understood(speed_file, *old.speeds_unreadable) +
           "; nothing in it could be carried over.";
  if (dropped > 0)
    return RoadClassesNotCarried(speed_file, dropped, field);
  if (old.classes.left_out > 0)
    return values_left_out(speed_file);
  return {};
}

bool LinksCarried(const OldSettings& old, tamix::NetBase::OldLinks old_links) {
  return old_links == tamix::NetBase::OldLinks::same && !old.links_unsure;
}

std::vector<std::string> MissingComparisonFiles(const std::string& folder) {
  const win::FileSystemObject files;
  std::vector<std::string> missing;
  // Each of the two engine files the link comparison needs is joined to the folder and listed when
  // it does not exist.
  for (const std::string_view name : {tamix::dist_file, tamix::coord_file})
    if (const auto file = win::join_path(folder, name); !files.FileExists(file))
      missing.push_back(file);
  return missing;
}

IniCarried IniCarriedOver(const std::string& ini, const OldSettings& old,
                          tamix::NetBase::OldLinks old_links,
                          const std::vector<std::int32_t>& new_links,
                          const std::vector<std::string>& missing) {
  IniCarried carried{old.ini, {}, {}};
  std::vector<std::string> lost;
  // The file counts as wholly lost only when it could not be understood and no setting was
  // recovered from it. In that case the left-out note below is skipped as well.
  const bool nothing_carried = old.ini_unreadable && old.ini.names().empty();
  if (old.ini_unreadable) {
    const auto said = not_understood(ini, *old.ini_unreadable);
    if (nothing_carried)
      lost.push_back(said + "; nothing in it could be carried over.");
    else
      carried.carried_note = said + ", and its " + old.ini.names() + " are carried over.";
  }
  // The links are moved only when the layer changed, no build was left unfinished and a map of
  // links exists. Any other case that is not carried drops both lists and says why. When the links
  // are carried, the copied settings stay as they were.
  if (!LinksCarried(old, old_links) && old_links == tamix::NetBase::OldLinks::changed &&
      !old.links_unsure && !new_links.empty()) {
    if (auto said = carry_to_new_links(carried.settings, new_links, ini); !said.empty())
      lost.push_back(std::move(said));
  } else if (!LinksCarried(old, old_links)) {
    const auto& links = carried.settings.closed_links;
    const auto& speeds = carried.settings.temp_speeds;
    const auto closures = links ? links->size() : 0;
    const auto temp_speeds = speeds ? speeds->size() : 0;
    if (closures + temp_speeds > 0)
      lost.push_back(ini + ": " +
                     counted({{closures, "closed road"}, {temp_speeds, "temporary speed"}}) +
                     (closures + temp_speeds == 1 ? " was" : " were") +
                     " not carried over: " + why_links_not_carried(old, old_links, missing));
    // Both lists are reset, so the carried settings hold neither kind, not even an empty list.
    carried.settings.closed_links.reset();
    carried.settings.temp_speeds.reset();
  }
  if (old.ini.left_out > 0 && !nothing_carried)
    lost.push_back(values_left_out(ini));
  // The sentences are joined with single spaces, in the order they were gathered: the unreadable
  // file, then the links, then the left-out values.
  for (const auto& sentence : lost)
    carried.not_carried += (carried.not_carried.empty() ? "" : " ") + sentence;
  return carried;
}

} // namespace corvane
