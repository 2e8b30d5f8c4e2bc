/*
 * Tests the helpers that name, write and read the network settings files. They cover where the
 * files lie, how keys are built, values written and read back, lists and zones rewritten, long
 * values, the INFO values, colours, a save on a full disk, and the attribute text. Every test runs
 * in its own folder, with ini_ and spd_ set by SetUp. The full disk comes from
 * testing::FullDiskFrom, and a limit on file size from a forked child.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/unwritten_settings.h"
#include "network/state/handler_end.h"
#include "network/state/settings_files.h"
#include "support/full_disk.h"
#include "support/test_folder.h"
#include "support/whole_file.h"
#include "win/profile.h"

namespace corvane {
namespace {

using namespace settings;

class SettingsFiles : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = testing::fresh_test_folder("settings");
    ini_ = NetworkIniFile(folder_.string());
    spd_ = SpeedClassFile(folder_.string());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void write_raw(const std::string& file, const std::string& text) const {
    std::ofstream(file, std::ios::binary) << text;
  }

  std::filesystem::path folder_;
  std::string ini_, spd_;
};

// Every path is the network folder joined with a fixed name.
TEST_F(SettingsFiles, FilesLieInTheNetworkFolder) {
  EXPECT_EQ(ini_, (folder_ / "Corvane.ini").string());
  EXPECT_EQ(spd_, (folder_ / "link.spd").string());
  EXPECT_EQ(AttributeTextFile(folder_.string()), (folder_ / "Attrib.txt").string());
}

// Most keys put a blank before the number where a sign would stand, giving two blanks after Zone.
// The temporary speed keys and the default alias have no such blank, and link_row_key also starts
// and ends with a blank.
TEST_F(SettingsFiles, KeysCarryNumbersWithTheirSignBlank) {
  const struct {
    std::string built, expected;
  } cases[] = {
      {zone_key(1), "Zone  1"},
      {zone_key(12), "Zone  12"},
      {link_row_key(1), " 1 . Link Number "},
      {temp_speed_mph_key(3), "Link Number 3 (mph)"},
      {temp_speed_kmph_key(3), "Link Number 3 (kmph)"},
      {category_key(2), "Category  2"},
      {class_speed_key(7), "Speed  7 (mph)"},
      {class_alias_key(0), "Speed  0 (alias)"},
      {default_class_alias(7), "Speed 7"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.built, c.expected);
}

TEST_F(SettingsFiles, ListsWrittenAreReadBack) {
  // The count is written with a trailing blank in its key and a leading blank in its value.
  ASSERT_FALSE(write(ini_, ClosedRoads, "Total ", " 2"));
  ASSERT_FALSE(write_closed_link(ini_, 1, 17));
  ASSERT_FALSE(write_closed_link(ini_, 2, 1235));
  ASSERT_FALSE(write(ini_, TemporarySpeeds, "Total ", " 1"));
  // Row 1 gets link 1235 at 48.2802572372106 km/h and 30 mph; the km/h text checked below shows
  // every digit is kept.
  ASSERT_FALSE(write_temp_speed(ini_, 1, {1235, 48.2802572372106, 30}));
  // Writes Zone keys 1 to 3 and then Total Zones, the order the find below expects.
  ASSERT_FALSE(write_zones(ini_, {5, 10, 15.5f}));
  ASSERT_FALSE(write(spd_, SpeedValues, TotalCategories, " 2"));
  ASSERT_FALSE(write(spd_, SpeedValues, category_key(1), " 0"));
  ASSERT_FALSE(write(spd_, SpeedValues, category_key(2), " 7"));
  ASSERT_FALSE(write_road_class_speed(spd_, 7, 62.1372f));
  ASSERT_FALSE(write_road_class_alias(spd_, 7, "Motorway"));
  // Class value 0 gets a speed and its default alias like any other class.
  ASSERT_FALSE(write_road_class_speed(spd_, 0, 1));
  ASSERT_FALSE(write_road_class_alias(spd_, 0, default_class_alias(0)));

  // "Total " is found as "Total".
  EXPECT_EQ(read_number(ini_, ClosedRoads, Total), 2);
  EXPECT_EQ(read_number(ini_, TemporarySpeeds, Total), 1);
  EXPECT_EQ(read_number(ini_, Isochrone, TotalZones), 3);
  // 15.5 is exact in a float, so plain equality holds.
  EXPECT_EQ(read_number(ini_, Isochrone, zone_key(3)), 15.5);
  EXPECT_EQ(read_number(spd_, SpeedValues, TotalCategories), 2);

  const auto ini = testing::whole_file(ini_);
  EXPECT_NE(ini.find("\r\n 1 . Link Number = 17\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("\r\nLink Number 1 (kmph)= 48.2802572372106\r\n"), std::string::npos) << ini;
  EXPECT_NE(
      ini.find("[ISOCHRONE]\r\nZone  1= 5\r\nZone  2= 10\r\nZone  3= 15.5\r\nTotal Zones= 3\r\n"),
      std::string::npos)
      << ini;
  EXPECT_NE(testing::whole_file(spd_).find("\r\nSpeed  7 (mph)= 62.1372\r\n"), std::string::npos);
}

// The closed roads and temporary speeds are replaced as whole lists in one commit. Each section
// keeps its place, its Total is rewritten as "Total= n", and [INFO] stays as it was.
TEST_F(SettingsFiles, ListsAreWrittenAnewWhereTheyStand) {
  write_raw(ini_, "[CLOSED ROADS]\r\nTotal = 3\r\n 1 . Link Number = 4\r\n"
                  " 2 . Link Number = 5\r\n 3 . Link Number = 6\r\n"
                  "[TEMPORARY SPEEDS]\r\nTotal = 0\r\n[INFO]\r\nEDITED=x\r\n");
  Changes changes;
  // Changes gathers both replacements; nothing reaches the disk until commit.
  replace_closed_links(changes, {5, 6});
  replace_temp_speeds(changes, {{2, 50, 31.0686}});
  ASSERT_FALSE(commit(ini_, changes));
  EXPECT_EQ(testing::whole_file(ini_),
            "[CLOSED ROADS]\r\nTotal= 2\r\n 1 . Link Number = 5\r\n"
            " 2 . Link Number = 6\r\n"
            "[TEMPORARY SPEEDS]\r\nTotal= 1\r\n 1 . Link Number = 2\r\n"
            "Link Number 1 (mph)= 31.0686\r\nLink Number 1 (kmph)= 50\r\n"
            "[INFO]\r\nEDITED=x\r\n");
}

TEST_F(SettingsFiles, WritingTheZonesReplacesTheWholeSection) {
  ASSERT_FALSE(write_zones(ini_, {5, 10, 15, 20}));
  // The second write drops keys 2 to 4 rather than leaving them beyond the new count.
  ASSERT_FALSE(write_zones(ini_, {3}));
  EXPECT_EQ(read_number(ini_, Isochrone, TotalZones), 1);
  EXPECT_EQ(read(ini_, Isochrone, zone_key(2)), Missing);
}

TEST_F(SettingsFiles, LongPathsAreComparedWhole) {
  // A path longer than a usual read gives back comes back whole where it is compared.
  const std::string path = "C:\\" + std::string(300, 'd') + "\\roads.shp";
  ASSERT_FALSE(write(ini_, Info, ShapeFile, path));
  // read returns at most 254 characters; read_unbounded is for values compared whole, such as
  // paths.
  EXPECT_EQ(read(ini_, Info, ShapeFile), path.substr(0, 254));
  EXPECT_EQ(read_unbounded(ini_, Info, ShapeFile), path);
}

TEST_F(SettingsFiles, ZoneKeysWithOneBlankAreNotZones) {
  // "Zone 1" with one blank is not the key zone_key(1) builds, so its zone reads as 0, the value
  // of a missing key.
  write_raw(ini_, "[ISOCHRONE]\r\nTotal Zones= 1\r\nZone 1= 5\r\n");
  EXPECT_EQ(read_number(ini_, Isochrone, TotalZones), 1);
  EXPECT_EQ(read_number(ini_, Isochrone, zone_key(1)), 0);
}

TEST_F(SettingsFiles, MissingKeysAndLongValues) {
  EXPECT_EQ(read(ini_, ClosedRoads, Total), Missing); // no file
  EXPECT_EQ(read_number(ini_, ClosedRoads, Total), 0);
  const std::string long_name(300, 'x');
  ASSERT_FALSE(write(ini_, Info, ShapeFile, long_name));
  EXPECT_EQ(read(ini_, Info, ShapeFile), long_name.substr(0, 254));
  // The file now exists with [INFO], but without [CLOSED ROADS] the count is still 0.
  EXPECT_EQ(read_number(ini_, ClosedRoads, Total), 0); // section missing from the file
}

TEST_F(SettingsFiles, InfoValuesAsTheNetworkOpeningTakesThem) {
  // The stored text is matched case-sensitively by its start: "Kilometersxyz" gives Kilometers,
  // while "kilometers", "Meters" and an empty value give no units.
  const struct {
    const char* stored;
    std::optional<std::string> units;
  } units[] = {{"Kilometers", "Kilometers"}, {"Kilometersxyz", "Kilometers"}, {"Miles", "Miles"},
               {"kilometers", std::nullopt}, {"Meters", std::nullopt},        {"", std::nullopt}};
  for (const auto& c : units) {
    ASSERT_FALSE(write(ini_, Info, OcxDistUnits, c.stored));
    EXPECT_EQ(read_distance_units(ini_), c.units) << c.stored;
  }

  // The start-only tour is stored as "2" and straight lines as "Yes", in two separate keys.
  ASSERT_FALSE(write_tsp_mode(ini_, {.kind = TourKind::StartOnly, .straight_line = true}));
  EXPECT_EQ(read(ini_, Info, settings::TspMode), "2");
  EXPECT_EQ(read(ini_, Info, TspStraightLine), "Yes");
}

TEST_F(SettingsFiles, ColourComponentsAreWrittenPlain) {
  // Colour values are written with no leading blank, unlike the counts.
  ASSERT_FALSE(write_colour(ini_, 255, 0, 7));
  EXPECT_NE(testing::whole_file(ini_).find("[Color]\r\nRED=255\r\nGREEN=0\r\nBLUE=7\r\n"),
            std::string::npos);
}

// A save on a disk full from any of its writes on: the file stays as it was, no temporary is
// left, and the box names the file and the full disk; with space back the save is whole.
TEST_F(SettingsFiles, ASaveOnAFullDiskKeepsTheFileAndSaysWhy) {
  Changes closures;
  replace_closed_links(closures, {3, 7});
  ASSERT_FALSE(write(ini_, Info, RouteType, Fastest));
  const auto before = testing::whole_file(ini_);
  // WritesOf counts the writes of one whole commit; the file is put back afterwards so every later
  // run starts from before.
  const long writes = testing::WritesOf([&] {
    ASSERT_FALSE(commit(ini_, closures));
    write_raw(ini_, before);
  });
  ASSERT_GT(writes, 0);
  // For each from, the disk fills at that write and stays full for all later ones, so every step
  // of the save is made to fail once.
  for (long from = 0; from < writes; ++from) {
    SCOPED_TRACE("full from write " + std::to_string(from));
    std::optional<files::FileFailure> failure;
    {
      // The disk is full only while full lives; the block ends it before the checks and the retry.
      const testing::FullDiskFrom full(from);
      failure = commit(ini_, closures);
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, ENOSPC);
    EXPECT_EQ(testing::whole_file(ini_), before);
    // No temporary file is left in the folder, whichever write failed.
    EXPECT_EQ(testing::LeftBehind(folder_), std::vector<std::string>{});
    EXPECT_EQ(UnwrittenSettingsText(ini_, *failure),
              ini_ + " could not be written: there is no space left on the device.");
    // With space back, the same Changes commit whole, so the failed attempt left nothing in the
    // way.
    ASSERT_FALSE(commit(ini_, closures));
    EXPECT_NE(testing::whole_file(ini_).find("Link Number = 7"), std::string::npos);
    // Restores the old text so the next run fails from the same starting file.
    write_raw(ini_, before);
  }
}

TEST_F(SettingsFiles, AttributeTextHoldsTheWholePartOfEachClassValue) {
  const struct {
    double value;
    const char* line;
  } cases[] = {{7, "7"}, {35.9, "35"}, {-6, "-6"}, {-5.7, "-5"}, {-0.3, "0"}, {4096, "4096"}};
  std::vector<std::string> lines;
  for (const auto& c : cases) {
    // attribute_line drops the fraction toward zero: 35.9 gives 35, -5.7 gives -5, and -0.3 gives
    // 0 with no sign.
    EXPECT_EQ(attribute_line(c.value), c.line) << c.value;
    lines.push_back(attribute_line(c.value));
  }
  lines.emplace_back(NoClassLine);
  // Each line ends in \r\n, and NoClassLine is written as 1.
  ASSERT_EQ(write_attribute_text(folder_.string(), lines), std::nullopt);
  EXPECT_EQ(testing::whole_file(AttributeTextFile(folder_.string())),
            "7\r\n35\r\n-6\r\n-5\r\n0\r\n4096\r\n1\r\n");
  // A text the engine would read short is never left: the failure names the file and why.
  const auto missing = (folder_ / "gone").string();
  // The folder "gone" does not exist, so the write fails, and the message carries the path and the
  // system's reason.
  const auto failed = write_attribute_text(missing, lines);
  ASSERT_TRUE(failed);
  EXPECT_NE(failed->find(AttributeTextFile(missing)), std::string::npos) << *failed;
  EXPECT_NE(failed->find("No such file or directory"), std::string::npos) << *failed;
  // A disk that fills after the first line: the short text is said to be so, with the reason.
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{.rlim_cur = 3, .rlim_max = 3};
    // A limit of 3 bytes fits "7\r\n" exactly, so the first line is written and the next write
    // fails instead of the signal ending the child.
    setrlimit(RLIMIT_FSIZE, &limit);
    const auto short_write = write_attribute_text(folder_.string(), lines);
    // _exit leaves the child without running the test framework's exit handlers, which belong to
    // the parent.
    _exit(short_write && short_write->find("cannot be written: the file would grow beyond") !=
                             std::string::npos
              ? 0
              : 1);
  }
  int status = -1;
  // The child passes only when it exited normally with 0.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace
} // namespace corvane
