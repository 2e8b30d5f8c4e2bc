/*
 * Checks that each settings change is made on Corvane.ini as it stands on disk at that moment, so
 * rows and sections another program wrote in the meantime survive unless the change itself touches
 * them. The list test writes a raw file, runs one change on its path, and compares both the
 * ListChange result and the exact bytes afterwards. The zone test reads the zones back key by key.
 * SetUp gives each test its own folder and TearDown removes it, and table rows delete the file
 * before writing their own. The last test checks that FolderSnapshot reports any change to the
 * files it read until they are read again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "files/file_identity.h"
#include "network/state/closed_roads_section.h"
#include "network/state/folder_snapshot.h"
#include "network/state/settings_files.h"
#include "network/state/temp_speeds_section.h"
#include "network/state/zones_section.h"
#include "support/test_folder.h"
#include "support/whole_file.h"

namespace corvane {
namespace {

using namespace settings;

// Each change of the settings a tool saves, made on "Corvane.ini" as another program left it:
// the change alone is written, everything else stays as the file held it.
class SettingsChanges : public ::testing::Test {
protected:
  // The path comes from NetworkIniFile, so the test writes exactly the file the settings functions
  // open.
  void SetUp() override {
    folder_ = testing::fresh_test_folder("settings_changes");
    ini_ = NetworkIniFile(folder_.string());
  }
  // remove_all also takes any file the last case left, so the next test starts with an empty
  // folder.
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Compares whole contents, so a change of line endings or spacing fails as surely as a wrong
  // value.
  std::string text() const { return testing::whole_file(ini_); }
  // Binary mode writes each case's \r\n unaltered, and the temporary stream closes at the end of
  // the statement, so the text is on disk before the change reads it.
  void write_raw(const std::string& text) const { std::ofstream(ini_, std::ios::binary) << text; }

  std::filesystem::path folder_;
  std::string ini_;
};

// A section no change touches, placed before or after the list sections to show it is kept byte
// for byte.
constexpr const char* other_sections = "[INFO]\r\nROUTE TYPE=Fastest\r\n";

// Each row writes before, applies change to the path, and expects result plus the exact file text;
// all rows share one fixture, so the file is removed at the start of each.
TEST_F(SettingsChanges, EachListChangeWritesItsOneChangeOnTheFileAsItIsNow) {
  const struct {
    const char* name;
    std::string before; // as another program left the file; "" for no file
    // Receives the path of Corvane.ini and reports whether the list was written, left as it was,
    // or already full.
    std::function<ListChange(const std::string&)> change;
    ListChange result;
    std::string after; // "" for the file as it was
  } cases[] = {
      {"a closure follows the rows another program wrote",
       std::string(other_sections) +
           "[CLOSED ROADS]\r\nTotal= 2\r\n 1 . Link Number = 3\r\n 2 . Link Number = 7\r\n",
       [](const std::string& ini) { return add_closed_link(ini, 9, 300); }, ListChange::written,
       std::string(other_sections) + "[CLOSED ROADS]\r\nTotal= 3\r\n 1 . Link Number = 3\r\n "
                                     "2 . Link Number = 7\r\n 3 . Link Number = 9\r\n"},
      {"a closure the other program made already",
       "[CLOSED ROADS]\r\nTotal= 1\r\n 1 . Link Number = 9\r\n",
       [](const std::string& ini) { return add_closed_link(ini, 9, 300); }, ListChange::unchanged,
       ""},
      {"a closure in a full list", "[CLOSED ROADS]\r\nTotal= 1\r\n 1 . Link Number = 4\r\n",
       [](const std::string& ini) { return add_closed_link(ini, 9, 1); }, ListChange::full, ""},
      {"a closure with no file", "",
       [](const std::string& ini) { return add_closed_link(ini, 9, 300); }, ListChange::written,
       "[CLOSED ROADS]\r\nTotal= 1\r\n 1 . Link Number = 9\r\n"},
      {"a closure after rows the count fell behind",
       "[CLOSED ROADS]\r\nTotal= 1\r\n 1 . Link Number = 3\r\n 2 . Link Number = 7\r\n",
       [](const std::string& ini) { return add_closed_link(ini, 9, 300); }, ListChange::written,
       "[CLOSED ROADS]\r\nTotal= 3\r\n 1 . Link Number = 3\r\n 2 . Link Number = 7\r\n 3 . Link "
       "Number = 9\r\n"},
      {"an opened road: the later rows move up, a row no link keeps its text",
       "[CLOSED ROADS]\r\nTotal= 3\r\n 1 . Link Number = 3\r\n 2 . Link Number = 7\r\n 3 . Link "
       "Number = seven\r\n" +
           std::string(other_sections),
       [](const std::string& ini) { return remove_closed_links(ini, {3}); }, ListChange::written,
       "[CLOSED ROADS]\r\nTotal= 2\r\n 1 . Link Number = 7\r\n 2 . Link Number =seven\r\n" +
           std::string(other_sections)},
      {"the roads the user saw opened; the one another program closed since stays",
       "[CLOSED ROADS]\r\nTotal= 3\r\n 1 . Link Number = 3\r\n 2 . Link Number = 7\r\n 3 . Link "
       "Number = 9\r\n",
       [](const std::string& ini) {
         // Only links 3 and 9 are removed: of the rows 3, 7 and 9 just 7 stays, so Total falls
         // from 3 to 1 and 7 moves up to row 1.
         return remove_closed_links(ini, {3, 9});
       },
       ListChange::written, "[CLOSED ROADS]\r\nTotal= 1\r\n 1 . Link Number = 7\r\n"},
      {"a road the other program opened already",
       "[CLOSED ROADS]\r\nTotal= 1\r\n 1 . Link Number = 7\r\n",
       [](const std::string& ini) { return remove_closed_links(ini, {3}); }, ListChange::unchanged,
       ""},
      {"a new temporary speed follows the other program's",
       "[TEMPORARY SPEEDS]\r\nTotal= 1\r\n 1 . Link Number = 4\r\nLink Number 1 (mph)= "
       "31.0686\r\nLink Number 1 (kmph)= 50\r\n",
       [](const std::string& ini) {
         // The third argument bounds the list. With 300, the new link 2 becomes row 2 with its
         // speeds keyed by that row, and Total rises to 2. The closure case with a bound of 1 and
         // one row gives full and leaves the file as it was.
         return set_link_temp_speed(ini, {.Link = 2, .SpeedKmph = 30, .SpeedMph = 18.64116}, 300);
       },
       ListChange::written,
       "[TEMPORARY SPEEDS]\r\nTotal= 2\r\n 1 . Link Number = 4\r\nLink Number 1 (mph)= "
       "31.0686\r\nLink Number 1 (kmph)= 50\r\n 2 . Link Number = 2\r\nLink Number 2 (mph)= "
       "18.64116\r\nLink Number 2 (kmph)= 30\r\n"},
      {"a link's speed changed in its row",
       "[TEMPORARY SPEEDS]\r\nTotal= 2\r\n 1 . Link Number = 2\r\nLink Number 1 (mph)= "
       "18.64116\r\nLink Number 1 (kmph)= 30\r\n 2 . Link Number = 4\r\nLink Number 2 (mph)= "
       "31.0686\r\nLink Number 2 (kmph)= 50\r\n",
       [](const std::string& ini) {
         // A bound of 2 with two rows still writes, because link 4 already has row 2: its speeds
         // are replaced there and no row is added.
         return set_link_temp_speed(ini, {.Link = 4, .SpeedKmph = 70, .SpeedMph = 43.49604}, 2);
       },
       ListChange::written,
       "[TEMPORARY SPEEDS]\r\nTotal= 2\r\n 1 . Link Number = 2\r\nLink Number 1 (mph)= "
       "18.64116\r\nLink Number 1 (kmph)= 30\r\n 2 . Link Number = 4\r\nLink Number 2 (mph)= "
       "43.49604\r\nLink Number 2 (kmph)= 70\r\n"},
      {"an older file keyed by link is written in rows",
       "[TEMPORARY SPEEDS]\r\nTotal= 1\r\n 1 . Link Number = 4\r\nLink Number 4 (mph)= "
       "31.0686\r\nLink Number 4 (kmph)= 50\r\n",
       [](const std::string& ini) {
         // The old row's speeds are keyed by its link, 4, not its row; after the write they stand
         // under row 1, still 31.0686 mph and 50 km/h, with link 2 as row 2.
         return set_link_temp_speed(ini, {.Link = 2, .SpeedKmph = 30, .SpeedMph = 18.64116}, 300);
       },
       ListChange::written,
       "[TEMPORARY SPEEDS]\r\nTotal= 2\r\n 1 . Link Number = 4\r\nLink Number 1 (mph)= "
       "31.0686\r\nLink Number 1 (kmph)= 50\r\n 2 . Link Number = 2\r\nLink Number 2 (mph)= "
       "18.64116\r\nLink Number 2 (kmph)= 30\r\n"},
      {"a speed removed: the other program's row moves up with its speeds",
       "[TEMPORARY SPEEDS]\r\nTotal= 2\r\n 1 . Link Number = 2\r\nLink Number 1 (mph)= "
       "18.64116\r\nLink Number 1 (kmph)= 30\r\n 2 . Link Number = 4\r\nLink Number 2 (mph)= "
       "31.0686\r\nLink Number 2 (kmph)= 50\r\n",
       [](const std::string& ini) { return remove_link_temp_speeds(ini, {2}); },
       ListChange::written,
       "[TEMPORARY SPEEDS]\r\nTotal= 1\r\n 1 . Link Number = 4\r\nLink Number 1 (mph)= "
       "31.0686\r\nLink Number 1 (kmph)= 50\r\n"},
      {"the speeds the user saw removed; the other program's row stays",
       "[TEMPORARY SPEEDS]\r\nTotal= 3\r\n 1 . Link Number = 2\r\nLink Number 1 (mph)= "
       "18.64116\r\nLink Number 1 (kmph)= 30\r\n 2 . Link Number = 4\r\nLink Number 2 (mph)= "
       "31.0686\r\nLink Number 2 (kmph)= 50\r\n 3 . Link Number = 5\r\nLink Number 3 (mph)= "
       "1\r\nLink Number 3 (kmph)= 1.609342\r\n",
       [](const std::string& ini) {
         // Of the rows 2, 4 and 5 only 4 remains; it becomes row 1 and its speed keys are
         // renumbered from 2 to 1 with it.
         return remove_link_temp_speeds(ini, {2, 5});
       },
       ListChange::written,
       "[TEMPORARY SPEEDS]\r\nTotal= 1\r\n 1 . Link Number = 4\r\nLink Number 1 (mph)= "
       "31.0686\r\nLink Number 1 (kmph)= 50\r\n"},
      {"a speed with no file", "",
       [](const std::string& ini) {
         // With no file, the section is made with one row and Total 1.
         return set_link_temp_speed(ini, {.Link = 2, .SpeedKmph = 30, .SpeedMph = 18.64116}, 300);
       },
       ListChange::written,
       "[TEMPORARY SPEEDS]\r\nTotal= 1\r\n 1 . Link Number = 2\r\nLink Number 1 (mph)= "
       "18.64116\r\nLink Number 1 (kmph)= 30\r\n"},
  };
  for (const auto& c : cases) {
    // Names the case in any failure message, since all rows run in one test.
    SCOPED_TRACE(c.name);
    // Starts each row from no file, so a row with an empty before runs on a missing file.
    std::filesystem::remove(ini_);
    if (!c.before.empty())
      write_raw(c.before);
    // The change reads the file itself, so it sees what write_raw left, as it would see another
    // program's save.
    EXPECT_EQ(c.change(ini_), c.result);
    // An empty after stands for the untouched file, as with the unchanged and full results.
    EXPECT_EQ(text(), c.after.empty() ? c.before : c.after);
  }
}

// file is the saved zones, shown is what the zone options displayed, and chosen is what the user
// left there; only the difference between shown and chosen is applied to file. In the first row, 5
// became 7 and 20 was never shown, so {5,10,15,20} becomes {7,10,15,20}. In the second row, the
// deleted 5 is no longer in the file, which holds 6, so nothing is deleted.
TEST_F(SettingsChanges, TheZoneOptionsWriteTheirEditsOnTheZonesOfTheFile) {
  const struct {
    const char* name;
    std::vector<float> file, shown, chosen, after;
  } cases[] = {
      {"a zone changed, one the other program added stays",
       {5, 10, 15, 20},
       {5, 10, 15},
       {7, 10, 15},
       {7, 10, 15, 20}},
      {"a zone deleted that the other program changed already",
       {6, 10, 15},
       {5, 10, 15},
       {10, 15},
       {6, 10, 15}},
      {"a zone added among the other program's", {5, 12}, {5, 10}, {5, 10, 30}, {5, 12, 30}},
      {"nothing edited writes the file's own", {5, 12}, {5, 10}, {5, 10}, {5, 12}},
      {"equal limits count one each", {5, 5, 10}, {5, 5}, {5}, {5, 10}},
      {"no file: the zones chosen", {}, {5, 10, 15}, {5, 10, 20}, {5, 10, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(ini_);
    if (!c.file.empty()) {
      // An empty file vector means no file is written; a false result from these writers is
      // success here.
      ASSERT_FALSE(write_zones(ini_, c.file));
    }
    ASSERT_FALSE(write_zone_edits(ini_, c.shown, c.chosen));
    std::vector<float> after;
    // Reads Total Zones and then each key from 1 up, so after lists the zones in key order. For
    // equal limits, {5,5,10} with one of two shown 5s deleted leaves {5,10}.
    for (std::int32_t zone = 1; zone <= read_number(ini_, Isochrone, TotalZones); ++zone)
      after.push_back(static_cast<float>(read_number(ini_, Isochrone, zone_key(zone))));
    EXPECT_EQ(after, c.after);
  }
}

// A save of the class speeds writes the classes given, and leaves the speed another program
// saved for another class.
TEST_F(SettingsChanges, ClassSpeedsWriteOnlyTheClassesGiven) {
  const auto spd = SpeedClassFile(folder_.string());
  ASSERT_FALSE(write_road_classes(spd, {default_road_class(1), default_road_class(2)}));
  // Stands for another program setting class 2 to 60 after the classes were written.
  ASSERT_FALSE(write_road_class_speed(spd, 2, 60)); // the other program's
  // Saves class 1 only; its mph value, 40, is the one the file keeps.
  ASSERT_FALSE(write_road_class_speeds(
      spd, {{.SpeedKmph = 64.37376f, .SpeedMph = 40, .ClassValue = 1, .Alias = "Speed 1"}}));
  EXPECT_EQ(read(spd, SpeedValues, class_speed_key(1)), "40");
  EXPECT_EQ(read(spd, SpeedValues, class_speed_key(2)), "60");
  // The count stays 2, so saving one class neither drops nor adds a category.
  EXPECT_EQ(read(spd, SpeedValues, TotalCategories), "2");
}

// The snapshot tells a settings file another program replaced or wrote from the one read.
TEST_F(SettingsChanges, TheSnapshotSeesEveryChangeOfTheFilesRead) {
  ASSERT_FALSE(write(ini_, Info, RouteType, "Shortest"));
  // read_settings records what the folder's settings files held, and settings_changed reports
  // whether they differ from that record.
  FolderSnapshot snapshot;
  snapshot.read_settings(folder_.string());
  EXPECT_FALSE(snapshot.settings_changed());
  EXPECT_EQ(snapshot.ini_as_read().read(Info, RouteType, Missing), "Shortest");

  // Run in order, each change is seen and then cleared by the next read. The removal comes before
  // the class file is made, so Corvane.ini stays absent for the final check.
  const std::function<void()> changes[] = {
      [&] { ASSERT_FALSE(write(ini_, Info, RouteType, "Fastest")); },         // replaced
      [&] { std::ofstream(ini_, std::ios::app) << "; an editor's line\n"; }, // written in place
      [&] { std::filesystem::remove(ini_); },                                // removed
      [&] {
        // The class speed file was never made in this test, so making it counts as a change too.
        ASSERT_FALSE(write(SpeedClassFile(folder_.string()), SpeedValues, TotalCategories, " 1"));
      }, // made
  };
  for (const auto& change : changes) {
    change();
    EXPECT_TRUE(snapshot.settings_changed());
    // Reading again takes the new state as the base, so the same change is not reported twice.
    snapshot.read_settings(folder_.string());
    EXPECT_FALSE(snapshot.settings_changed());
  }
  // The last read saw Corvane.ini removed, so ini_as_read falls back to the default it is given.
  EXPECT_EQ(snapshot.ini_as_read().read(Info, RouteType, Missing), Missing);
}

} // namespace
} // namespace corvane
