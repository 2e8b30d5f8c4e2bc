/*
 * Tests the network opening command against the scripted user and engine. They check which of
 * load, rebuild or stop an opening picks after a change to settings files, network files or the
 * road layer. They also check what a fresh build writes, how stored settings are read back with
 * one warning for each value that cannot be kept, and how engine and host failures end the command
 * with a message. Table cases first force a fresh build by removing Corvane.ini, then apply their
 * change, clear the call log and messages, open again and judge by the engine calls made.
 * LayerEdits checks that layer edits hidden behind restored file times are still caught.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "com/create.h"
#include "common/check_network_ready.h"
#include "common/engine_error_text.h"
#include "common/result_field.h"
#include "dialogs/network/n_load.h"
#include "files/content_digest.h"
#include "host/fields.h"
#include "host/row.h"
#include "network/state/built_from.h"
#include "network/state/road_class_rows.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"
#include "network_fixture.h"
#include "network_management/network_building.h"
#include "network_management/network_loading.h"
#include "network_management/network_opening.h"
#include "support/whole_file.h"
#include "win/clock.h"
#include "win/num_text.h"
#include "win/paths.h"
#include "win/profile.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;
using forms::Answer;

// The last point of the last link of a ".shp", its y moved a little in place: the file keeps its
// size.
void move_last_vertex(const std::filesystem::path& shape) {
  // The stream is opened for both reading and writing without truncation, so the file keeps its
  // length and only the byte written back changes.
  std::fstream file(shape, std::ios::in | std::ios::out | std::ios::binary);
  // The last eight bytes of the file hold the y value of the last point, as the comment above
  // describes.
  file.seekg(-8, std::ios::end);
  const char lowest = static_cast<char>(file.get());
  // get() moved the position forward, so the write position is set back to the same byte before it
  // is rewritten.
  file.seekp(-8, std::ios::end);
  // Flipping one bit of that byte changes the coordinate slightly while the file size stays the
  // same.
  file.put(static_cast<char>(lowest ^ 0x10));
}

class Opening : public testing::NetworkTest {
protected:
  SharedState& state() { return shared_state(); }

  // What the last opening did with the engine.
  std::string outcome() const {
    // CreateNetwork is checked first because a rebuild also calls LoadNetwork; checking the load
    // first would report a rebuild as a load.
    if (engine_->called("CreateNetwork"))
      return "rebuild";
    if (engine_->called("LoadNetwork"))
      return "load";
    return "stop";
  }
  void write(std::string_view section, std::string_view key, std::string_view value) {
    settings::write(ini(), section, key, value);
  }
  std::vector<std::string> lines_of(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      // Carriage returns are dropped, so files written with CRLF endings compare with the expected
      // lines.
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(Opening, RebuildsExactlyWhenTheFilesNoLongerDescribeTheLayer) {
  add_roads();
  const struct {
    const char* name;
    std::function<void()> change;
    std::vector<Answer> answers;
    const char* expected;
  } cases[] = {
      {"nothing changed", [] {}, {}, "load"},
      {"Corvane.ini missing", [this] { std::filesystem::remove(ini()); }, {}, "rebuild"},
      {"link.bin missing", [this] { std::filesystem::remove(path("link.bin")); }, {}, "rebuild"},
      {"dist.bin missing", [this] { std::filesystem::remove(path("dist.bin")); }, {}, "rebuild"},
      {"coord.bin missing", [this] { std::filesystem::remove(path("coord.bin")); }, {}, "rebuild"},
      {"node.bin missing", [this] { std::filesystem::remove(path("node.bin")); }, {}, "rebuild"},
      {"link.spd missing", [this] { std::filesystem::remove(path("link.spd")); }, {}, "rebuild"},
      {"SHAPE FILE naming the shapefile in other letters",
       [this] {
         // An upper-cased path must still load, so the stored shapefile name is compared with the
         // layer's path without regard to letter case.
         auto value = ini_value(settings::Info, settings::ShapeFile);
         std::ranges::transform(value, value.begin(),
                                [](unsigned char ch) { return std::toupper(ch); });
         write(settings::Info, settings::ShapeFile, value);
       },
       {},
       "load"},
      {"SHAPE FILE naming the shapefile through a symbolic link",
       [this] {
         std::filesystem::remove(path("alias"));
         // The alias directory points at the test folder, so a path through it names the same
         // shapefile and must still load.
         std::filesystem::create_directory_symlink(path(), path("alias"));
         write(settings::Info, settings::ShapeFile, path("alias") + "/roads.shp");
       },
       {},
       "load"},
      {"SHAPE FILE naming another file",
       [this] { write(settings::Info, settings::ShapeFile, path("roads.dbf")); },
       {},
       "rebuild"},
      {"SHAPE FILE with more after the path",
       [this] {
         // The stored path with ".old" appended still loads, so extra text after the path does not
         // count as naming another file.
         write(settings::Info, settings::ShapeFile,
               ini_value(settings::Info, settings::ShapeFile) + ".old");
       },
       {},
       "load"},
      {"settings stamped an hour before the shapefile",
       [this] { set_modified("Corvane.ini", "roads.shp", -1h); },
       {},
       "load"},
      {"results written into the layer's table",
       [this] {
         // Writing a value into the result field must not count as an edit of the layer, since
         // results are written there after a build.
         const auto features = roads_->FeatureClass();
         const auto index = features->FindField("CV_RESULT");
         com::ComPtr<host::HostFeature> feature;
         ASSERT_EQ(features->GetFeature(1, &feature), com::S_OK);
         ASSERT_EQ(feature->SetValue(index, 7.5), com::S_OK);
         ASSERT_EQ(feature->Store(), com::S_OK);
       },
       {},
       "load"},
      {"shapefile saved again a second after the build",
       [this] { set_modified("roads.shp", "roads.shp", 1s); },
       {},
       "rebuild"},
      {"road classes edited alone",
       [this] {
         // Only the class of link 4 changes, from 2 to 3; the shapes stay as built, yet the
         // opening must rebuild.
         testing::write_classes(*roads_->FeatureClass(), {1, 2, 3, 3});
       },
       {},
       "rebuild"},
      {"ATTRIBUTE FLAG 0 without attribute.bin",
       [this] { std::filesystem::remove(path("attribute.bin")); },
       {},
       "rebuild"},
      {"ATTRIBUTE FLAG 1 without attribute.bin",
       [this] {
         std::filesystem::remove(path("attribute.bin"));
         // With the flag set to 1, attribute.bin is not needed, so its absence no longer forces a
         // rebuild.
         write(settings::Info, settings::AttributeFlag, " 1");
       },
       {},
       "load"},
      {"other units, answered Yes",
       [this] { write(settings::Info, settings::EsriMapUnits, " 9002"); },
       {Answer::Yes},
       "rebuild"},
      {"other units, answered No",
       [this] { write(settings::Info, settings::EsriMapUnits, " 9002"); },
       {Answer::No},
       "stop"},
      {"the layer's units with more after them, answered No",
       [this] { write(settings::Info, settings::EsriMapUnits, " 9001,5"); },
       {Answer::No},
       "stop"},
      {"RECORD NO differs",
       [this] { write(settings::Info, settings::RecordNo, " 5"); },
       {},
       "rebuild"},
      {"no record of the layer the network was built from",
       [this] { std::filesystem::remove(path("Corvane.ini.layer")); },
       {},
       "load"},
      {"a record of an earlier version, without the change time",
       [this] {
         // A record without a change time is accepted as it is, and the opening loads.
         std::ofstream(path("Corvane.ini.layer"))
             << "[LAYER]\nSHAPE SIZE=1\nSHAPE TIME=1\nSHAPE RECORDS=4\nCLASS FIELD=CLASS\n"
                "CLASS VALUES=00000000000000ff\n";
       },
       {},
       "load"},
      {"a record that cannot be read",
       [this] { std::ofstream(path("Corvane.ini.layer")) << "[LAYER]\nSHAPE SIZE=12\nSHAPE"; },
       {},
       "load"},
      // Last: the layer stays newer than the settings of the builds after it.
      {"no record, the layer saved 61 s after the settings",
       [this] {
         std::filesystem::remove(path("Corvane.ini.layer"));
         set_modified("roads.shp", "Corvane.ini", 61s);
       },
       {},
       "rebuild"},
  };
  // Each case starts from its own build, so changes made by earlier cases do not carry over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the settings file makes the next build a rebuild, which the assertion below checks
    // before the change is applied.
    std::filesystem::remove(ini());
    build();
    ASSERT_EQ(outcome(), "rebuild");
    c.change();
    // Clearing the call log makes outcome() reflect only the second opening, not the build before
    // it.
    engine_->calls.clear();
    user_->answers.assign(c.answers.begin(), c.answers.end());
    // Messages of the build are discarded, so the checks below see only those of the second
    // opening.
    take_messages();
    open();
    EXPECT_EQ(outcome(), c.expected);
    auto messages = take_messages();
    // Cases without a queued answer never meet the units question, so their last message is the
    // success text.
    if (c.answers.empty()) {
      // The note of an unreadable record comes before the box that the network is in use.
      const auto unreadable = "The record of the road layer the network in " + path() +
                              " was built from (" + path("Corvane.ini.layer") +
                              ") cannot be read; the times of the layer and of Corvane.ini "
                              "decide whether the network is built again.";
      // The note is expected as the second-to-last message, directly before the success box.
      const bool noted = messages.size() >= 2 && messages[messages.size() - 2] == unreadable;
      EXPECT_EQ(noted, c.name == std::string("a record that cannot be read"));
      EXPECT_EQ(messages.back(), c.expected == std::string("load")
                                     ? "Network loaded successfully"
                                     : "Network created successfully");
      // The record is written then: the next opening compares the layer with it.
      if (c.expected == std::string("load")) {
        EXPECT_EQ(ReadBuiltFrom(path()).kind, BuiltFromRecord::Kind::read);
        EXPECT_EQ(LayerSinceBuildOf(path(), "roads"), LayerSinceBuild::unchanged);
      }
    } else {
      // Answered cases must show the units question before anything else.
      EXPECT_EQ(messages.front(), "Current roads units do not match with the Network's units. "
                                  "Create the new network?");
    }
  }
}

// A settings file or the record that is a FIFO or a link to a device stops the opening at once,
// named; nothing waits on it or reads it without end, and nothing is written over it.
TEST_F(Opening, ASettingsFileThatIsNoRegularFileStopsTheOpeningByName) {
  add_roads();
  build();
  const struct {
    const char* file;
    bool fifo;
  } cases[] = {
      {"Corvane.ini", true},       {"Corvane.ini", false},       {"link.spd", true},
      {"Corvane.ini.layer", true}, {"Corvane.ini.layer", false},
  };
  for (const auto& c : cases) {
    // Each case replaces one file with a FIFO or with a link to /dev/zero; the message must name
    // that file.
    SCOPED_TRACE(std::string(c.file) + (c.fifo ? " as a FIFO" : " as a link to /dev/zero"));
    const auto file = path(c.file);
    // The real file is moved aside so it can be restored after the case and the next case starts
    // from a normal build.
    std::filesystem::rename(file, file + ".aside");
    if (c.fifo)
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    else
      std::filesystem::create_symlink("/dev/zero", file);
    engine_->calls.clear();
    take_messages();
    open();
    EXPECT_EQ(outcome(), "stop");
    EXPECT_EQ(take_messages(), std::vector<std::string>{file + " is not a regular file (a FIFO or "
                                                               "a device): it is not read, and "
                                                               "the network is not opened."});
    // symlink_status looks at the entry itself, so this checks that the FIFO or link is still in
    // place and was not replaced by a written file.
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
    std::filesystem::remove(file);
    std::filesystem::rename(file + ".aside", file);
  }
}

TEST_F(Opening, AFreshBuildWritesOnlyTheDefaultsOfANewNetwork) {
  add_roads({1, 2, 3, 2});
  // Settings of an earlier network in memory.
  state().gClosedLinkCount = 1;
  state().gTempSpeedCount = 2;
  state().gNetworkResultPresent = true;
  // A fixed clock makes the EDITED value predictable; both of its times are the build time.
  win::clock::set(std::chrono::sys_days{std::chrono::year{2026} / 3 / 4} + 15h + 4min + 5s);
  const auto now = win::clock::now();

  build();

  // The full expected content of Corvane.ini, line by line after carriage returns are stripped.
  EXPECT_EQ(lines_of(ini()), (std::vector<std::string>{"[INFO]",
                                                       "SHAPE FILE=" + path("roads.shp"),
                                                       "RECORD NO= 4",
                                                       "ESRIMAPUNITS= 9001",
                                                       "OCXMAPUNITS= 7",
                                                       "OCXDISTUNITS=Kilometers",
                                                       "EDITED=" + settings::edited_value(now, now),
                                                       "ATTRIBUTE FIELD=CLASS",
                                                       "ATTRIBUTE FLAG= 0",
                                                       "ROUTE TYPE=Shortest",
                                                       "TSP MODE= 1",
                                                       "TSP STRAIGHT LINE=No",
                                                       "[CLOSED ROADS]",
                                                       "Total= 0",
                                                       "[TEMPORARY SPEEDS]",
                                                       "Total= 0",
                                                       "[ISOCHRONE]",
                                                       "Zone  1= 5",
                                                       "Zone  2= 10",
                                                       "Zone  3= 15",
                                                       "Total Zones= 3",
                                                       "[Color]",
                                                       "RED=255",
                                                       "GREEN=0",
                                                       "BLUE=0"}));
  // The class values {1, 2, 3, 2} give three categories, because the duplicate 2 is counted once;
  // each starts at 1 mph.
  EXPECT_EQ(
      lines_of(path("link.spd")),
      (std::vector<std::string>{"[SPEED VALUES]", "TOTAL CATEGORIES= 3", "Category  1= 1",
                                "Speed  1 (mph)= 1", "Speed  1 (alias)=Speed 1", "Category  2= 2",
                                "Speed  2 (mph)= 1", "Speed  2 (alias)=Speed 2", "Category  3= 3",
                                "Speed  3 (mph)= 1", "Speed  3 (alias)=Speed 3"}));
  // The attribute text handed to the engine does not remain in the folder after the build.
  EXPECT_FALSE(std::filesystem::exists(path("Attrib.txt")));

  const auto& s = state();
  EXPECT_EQ(s.gNetBase.get(), engine_.get());
  EXPECT_EQ(s.gNetworkState, NetworkLoaded);
  EXPECT_EQ(s.gClosedLinkCount, 0);
  EXPECT_EQ(s.gTempSpeedCount, 0);
  EXPECT_FALSE(s.gNetworkResultPresent);
  EXPECT_EQ(s.gRoadClassCount, 3);
  EXPECT_EQ(s.gRoadClassSpeeds[2].ClassValue, 3);
  EXPECT_EQ(s.gRoadClassSpeeds[2].Alias, "Speed 3");
  // One mile per hour converted to km/h and stored as a float, which is why the comparison is a
  // float comparison.
  EXPECT_FLOAT_EQ(s.gRoadClassSpeeds[2].SpeedKmph, 1.609342f);
  EXPECT_EQ(s.gZoneCount, 3);
  EXPECT_EQ(s.gZoneMax, 15);
  EXPECT_EQ(s.gTspMode, (TspMode{.kind = TourKind::RoundTrip}));
  EXPECT_EQ(s.gRouteType, RouteShortest);
  EXPECT_EQ(s.gRouteColorRed, 255);
  EXPECT_EQ(engine_->map_units, 7);
  // The map is in kilometres, and the engine is expected to receive 0 for them; the Miles case
  // elsewhere expects 1.
  EXPECT_EQ(engine_->distance_units, 0);
  EXPECT_EQ(s.gDistUnits, "Kilometers");
}

TEST_F(Opening, RoadClassesAreTheAttributeMagnitudesModulo32) {
  const struct {
    double value;
    bool valid;
    std::int32_t road_class;
  } cases[] = {{7, true, 7},     {39, true, 7},     {4096, true, 0},  {-5.7, true, 5},
               {31.9, true, 31}, {4096.9, true, 0}, {4097, false, 0}, {-4097, false, 0}};
  for (const auto& c : cases) {
    // road_class starts at -1 so that a valid case shows whether the call wrote it.
    std::int32_t road_class = -1;
    EXPECT_EQ(RoadClassOf(c.value, road_class), c.valid) << c.value;
    if (c.valid) {
      EXPECT_EQ(road_class, c.road_class) << c.value;
    }
  }
}

TEST_F(Opening, TheEngineGetsTheTruncatedAttributeValuesAndOneClassPerValue) {
  add_roads({7, 39, 4096, -5.7});
  build();
  // The engine receives the values truncated toward zero, so -5.7 becomes "-5".
  EXPECT_EQ(engine_->attribute_lines, (std::vector<std::string>{"7", "39", "4096", "-5"}));
  // The settings file only says "Default"; the count and categories are in link.spd.
  EXPECT_EQ(ini_value(settings::SpeedValues, settings::TotalCategories), "Default")
      << "the classes are in link.spd";
  const auto speed_file = path("link.spd");
  EXPECT_EQ(settings::read(speed_file, settings::SpeedValues, settings::TotalCategories), "3");
  // The classes 7, 7, 0 and 5 collapse to three categories, listed ascending as 0, 5, 7.
  for (const auto& [category, value] : {std::pair{1, "0"}, {2, "5"}, {3, "7"}})
    EXPECT_EQ(settings::read(speed_file, settings::SpeedValues, settings::category_key(category)),
              value);
}

TEST_F(Opening, AnInvalidAttributeValueGivesTheNetworkNoRoadClassField) {
  add_roads({7, 4097, 3});
  build();
  ASSERT_GE(user_->messages.size(), 2u);
  const auto& invalid = user_->messages[0];
  EXPECT_EQ(invalid.text, "The attribute field you have selected contains invalid entries");
  EXPECT_EQ(invalid.title, "Field Invalid");
  EXPECT_EQ(invalid.icon, forms::Icon::None);
  EXPECT_EQ(user_->messages.back().text, "Network created successfully");
  // After the invalid 4097, each road is handed to the engine as class 1.
  EXPECT_EQ(engine_->attribute_lines, (std::vector<std::string>{"1", "1", "1"}));
  EXPECT_EQ(ini_value(settings::Info, settings::AttributeFlag), "1");
  EXPECT_EQ(state().gRoadClassCount, 1);
  EXPECT_EQ(state().gRoadClassSpeeds[0].ClassValue, 1);
  // The one class after an invalid field gets the alias "Speed  1" with two blanks, unlike the
  // "Speed 3" of a fresh build with a valid field.
  EXPECT_EQ(state().gRoadClassSpeeds[0].Alias, "Speed  1");
}

// Without a numeric field there is no class field to ask for: the build says so and puts every
// road in the one class 1, as "Default Attribute" does.
TEST_F(Opening, ALayerWithoutANumericFieldPutsEveryRoadInOneClass) {
  const auto roads = add_roads()->FeatureClass();
  const auto name = com::create_object<host::HostFieldEdit>(host::FieldClass);
  name->SetName("NAME");
  name->SetType(host::field_string);
  name->SetLength(20);
  // A string field is added first, so the layer still has a field after the numeric ones are
  // deleted.
  ASSERT_EQ(roads->AddField(name.get()), com::S_OK);
  for (const char* numeric : {"CLASS", "ID"}) {
    const auto fields = roads->Fields();
    // The field objects are fetched again each time, since deleting CLASS changes the field list.
    ASSERT_EQ(roads->DeleteField(fields->Field(fields->FindField(numeric)).get()), com::S_OK);
  }
  build();
  // The class field form is never shown when the layer has no numeric field.
  EXPECT_EQ(std::count(user_->shown.begin(), user_->shown.end(), "Polylines1"), 0);
  ASSERT_GE(user_->messages.size(), 2u);
  EXPECT_EQ(user_->messages[0].text, "No valid attribute field found in roads.shp");
  EXPECT_EQ(user_->messages[0].title, "Attribute field not found");
  EXPECT_EQ(user_->messages.back().text, "Network created successfully");
  EXPECT_EQ(ini_value(settings::Info, settings::AttributeFlag), "1");
  EXPECT_EQ(state().gRoadClassCount, 1);
  EXPECT_EQ(state().gRoadClassSpeeds[0].ClassValue, 1);
}

TEST_F(Opening, LoadsTheStoredSettingsOfTheNetwork) {
  add_roads();
  build();
  // Besides the usable rows, link numbers that no layer has, up to one beyond 32 bits.
  write(settings::TemporarySpeeds, settings::Total, " 3");
  settings::write_temp_speed(ini(), 1, {2, 50, 31.0686});
  settings::write_temp_speed(ini(), 2, {99, 70, 43.5});
  settings::write_temp_speed(ini(), 3, {1e12, 70, 43.5});
  write(settings::ClosedRoads, settings::Total, " 3");
  // Of the closed links 3, 0 and 1E+12, only link 3 exists in the layer.
  settings::write_closed_link(ini(), 1, 3);
  settings::write_closed_link(ini(), 2, 0);
  write(settings::ClosedRoads, settings::link_row_key(3), " 1E+12");
  settings::write_zones(ini(), {2.5, 4});
  write(settings::Info, settings::TspMode, " 1");
  write(settings::Info, settings::TspStraightLine, "Yes please");
  // The colour section is written, deleted and written again, so the values must come from the
  // rewritten section. Red 300 is expected to load as 255 and blue 127.5 as 128.
  write(settings::Color, settings::Red, "300");
  write(settings::Color, settings::Blue, " 127.5 ");
  settings::delete_section(ini(), settings::Color);
  write(settings::Color, settings::Red, "300");
  write(settings::Color, settings::Blue, " 127.5 ");
  const auto speed_file = path("link.spd");
  settings::delete_section(speed_file, settings::SpeedValues);
  settings::write(speed_file, settings::SpeedValues, settings::TotalCategories, " 1");
  settings::write(speed_file, settings::SpeedValues, settings::category_key(1), " 3");
  // 62.1372 mph is expected to load as about 100 km/h in the check below.
  settings::write_road_class_speed(speed_file, 3, 62.1372f);
  // The alias is written with blanks around it, and the check expects them trimmed.
  settings::write_road_class_alias(speed_file, 3, " Motorway ");
  // A different mode in memory shows that the stored TSP MODE 1 replaces it on load.
  state().gTspMode = TspMode{.kind = TourKind::StartOnly};
  // Markers drawn by the load are counted as the change from this number.
  const int elements_before = element_count();

  engine_->calls.clear();
  open();
  ASSERT_EQ(outcome(), "load");

  const auto& s = state();
  EXPECT_EQ(s.gRoadClassCount, 1);
  EXPECT_EQ(s.gRoadClassSpeeds[0].ClassValue, 3);
  EXPECT_NEAR(s.gRoadClassSpeeds[0].SpeedKmph, 100, 1e-3);
  EXPECT_EQ(s.gRoadClassSpeeds[0].Alias, "Motorway");
  EXPECT_EQ(s.gTempSpeedCount, 1) << "links the layer does not have are left out";
  // Rows are read from index 1; the surviving row is the one for link 2.
  EXPECT_EQ(s.gTempSpeeds[1].Link, 2);
  EXPECT_EQ(s.gTempSpeeds[1].SpeedKmph, 50);
  EXPECT_EQ(s.gTempSpeeds[1].SpeedMph, 31.0686);
  EXPECT_EQ(s.gClosedLinkCount, 1);
  EXPECT_EQ(s.gClosedLinks[1], 3);
  // Only the one kept speed and the one kept closure draw a marker each.
  EXPECT_EQ(element_count() - elements_before, 2) << "one speed and one closure marker";
  EXPECT_EQ(s.gZoneCount, 2);
  EXPECT_EQ(s.gZoneValues[1], 2.5f);
  EXPECT_EQ(s.gZoneMax, 4);
  EXPECT_EQ(s.gTspMode, (TspMode{.kind = TourKind::RoundTrip, .straight_line = true}));
  EXPECT_EQ(s.gRouteColorRed, 255);
  EXPECT_EQ(s.gRouteColorGreen, 0);
  EXPECT_EQ(s.gRouteColorBlue, 128);
  EXPECT_EQ(s.gNetworkState, NetworkLoaded);
  EXPECT_EQ(s.gNetBase.get(), engine_.get());
}

TEST_F(Opening, SettingsBeyondWhatCanBeKeptAreReportedAndTheOpeningStaysConsistent) {
  add_roads();
  const auto speed_file = path("link.spd");
  // Writes `rows` rows for a section, with links cycling through the layer's four: row 1 names
  // link 2, row 3 link 4, row 4 link 1, and row 300 (300 % 4 = 0) link 1.
  auto write_links = [this](std::string_view section, int rows) {
    write(section, settings::Total, win::NumText(rows));
    for (int row = 1; row <= rows; ++row) {
      const std::int32_t link = row % 4 + 1;
      if (section == settings::ClosedRoads)
        settings::write_closed_link(ini(), row, link);
      else
        settings::write_temp_speed(ini(), row, {double(link), 50, 31.0686});
    }
  };
  // Replaces the speed section with exactly these category values, one per row, and a total equal
  // to their count.
  auto write_categories = [&](std::vector<std::string> values) {
    settings::delete_section(speed_file, settings::SpeedValues);
    settings::write(speed_file, settings::SpeedValues, settings::TotalCategories,
                    win::NumText(static_cast<std::int32_t>(values.size())));
    for (std::size_t k = 0; k < values.size(); ++k)
      settings::write(speed_file, settings::SpeedValues,
                      settings::category_key(static_cast<std::int32_t>(k + 1)), values[k]);
  };
  const struct {
    const char* name;
    std::function<void()> change;
    const char* outcome;
    // Each case expects exactly one message containing this text, so a shortened string checks the
    // part of the warning that matters.
    std::string warning; // a part of the one warning shown
    std::function<void()> check;
  } cases[] = {
      {"a billion zones", [&] { write(settings::Isochrone, settings::TotalZones, " 1E+09"); },
       "load",
       "[ISOCHRONE] \"Total Zones\" gives 1000000000 zones, but the file holds only 3; those "
       "are read.",
       [&] {
         EXPECT_EQ(state().gZoneCount, 3);
         EXPECT_EQ(state().gZoneMax, 15);
       }},
      {"fewer zones than none", [&] { write(settings::Isochrone, settings::TotalZones, "-2"); },
       "load",
       "[ISOCHRONE] \"Total Zones\" gives \"-2\", which is no count; the 3 zones in the file "
       "are read.",
       [&] { EXPECT_EQ(state().gZoneCount, 3); }},
      {"301 closed roads", [&] { write_links(settings::ClosedRoads, 301); }, "load",
       "[CLOSED ROADS] \"Total\" gives 301 closed roads, more than the 300",
       [&] {
         EXPECT_EQ(state().gClosedLinkCount, 300);
         // Only the first 300 rows are kept; row 300 names link 1, as traced above.
         EXPECT_EQ(state().gClosedLinks[300], 1);
       }},
      {"301 temporary speeds", [&] { write_links(settings::TemporarySpeeds, 301); }, "load",
       "[TEMPORARY SPEEDS] \"Total\" gives 301 temporary speeds, more than the 300",
       [&] {
         EXPECT_EQ(state().gTempSpeedCount, 300);
         EXPECT_EQ(state().gTempSpeeds[300].Link, 1);
       }},
      {"33 road classes",
       [&] {
         std::vector<std::string> values;
         // Thirty-three categories with values 0 to 32; only 32 are kept.
         for (int c = 0; c < 33; ++c)
           values.push_back(win::NumText(c));
         write_categories(values);
       },
       "load", "[SPEED VALUES] \"TOTAL CATEGORIES\" gives 33 road classes, more than the 32",
       [&] { EXPECT_EQ(state().gRoadClassCount, 32); }},
      {"a class value beyond 16 bits",
       [&] {
         // 40000 does not fit in 16 bits, so only the second category, 3, remains.
         write_categories({" 40000", " 3"});
       },
       "load",
       "[SPEED VALUES] \"Category  1\" gives \"40000\", which is no road class; it is ignored.",
       [&] {
         EXPECT_EQ(state().gRoadClassCount, 1);
         EXPECT_EQ(state().gRoadClassSpeeds[0].ClassValue, 3);
       }},
      {"OCXMAPUNITS missing",
       [&] {
         // A nullopt value deletes the key, which leaves OCXMAPUNITS missing.
         win::write_profile_string(settings::Info, settings::OcxMapUnits, std::nullopt, ini());
       },
       "load",
       "[INFO] \"OCXMAPUNITS\" is missing or names no map unit; the unit of the layer is used.",
       [&] {
         EXPECT_EQ(engine_->map_units, 7) << "metres, the layer's unit";
         // The layer's unit is also written back to the settings file.
         EXPECT_EQ(ini_value(settings::Info, settings::OcxMapUnits), "7");
       }},
      {"OCXMAPUNITS no number", [&] { write(settings::Info, settings::OcxMapUnits, "metres"); },
       "load", "[INFO] \"OCXMAPUNITS\" is missing or names no map unit",
       [&] { EXPECT_EQ(engine_->map_units, 7); }},
      // Whatever units a network opened before had, and at a first opening too.
      {"OCXDISTUNITS unknown",
       [&] {
         write(settings::Info, settings::OcxDistUnits, "Furlongs");
         // The units in memory are Miles, to show that the engine's units replace them rather than
         // the earlier network's.
         state().gDistUnits = "Miles";
       },
       "load",
       "[INFO] \"OCXDISTUNITS\" holds \"Furlongs\", which is neither Kilometers nor Miles; the "
       "engine's units, Kilometers, are used.",
       [&] {
         EXPECT_EQ(state().gDistUnits, "Kilometers");
         // The engine's units are set exactly once during the opening.
         EXPECT_EQ(std::ranges::count(engine_->calls, "SetDistanceUnits(0)"), 1);
       }},
      {"OCXDISTUNITS missing",
       [&] {
         win::write_profile_string(settings::Info, settings::OcxDistUnits, std::nullopt, ini());
       },
       "load", "[INFO] \"OCXDISTUNITS\" is missing; the engine's units, Kilometers, are used.",
       [&] { EXPECT_EQ(state().gDistUnits, "Kilometers"); }},
      {"OCXDISTUNITS unknown at a first opening",
       [&] {
         write(settings::Info, settings::OcxDistUnits, "kilometers");
         // No units in memory stands for a first opening. The lower-case "kilometers" is not
         // accepted as Kilometers.
         state().gDistUnits.clear();
       },
       "load", "which is neither Kilometers nor Miles; the engine's units, Kilometers, are used.",
       [&] {
         EXPECT_EQ(state().gDistUnits, "Kilometers");
         EXPECT_EQ(std::ranges::count(engine_->calls, "SetDistanceUnits(0)"), 1);
       }},
      {"a TSP MODE that is no number",
       [&] {
         write(settings::Info, settings::TspMode, "one");
         // A mode in memory that differs from the fallback shows that the fallback replaces it.
         state().gTspMode = {.kind = TourKind::StartOnly};
       },
       "load", "[INFO] \"TSP MODE\" gives \"one\", which is no number; the start-end tour (0)",
       [&] { EXPECT_EQ(state().gTspMode, (TspMode{.kind = TourKind::StartEnd})); }},
      {"a closed road written with a decimal comma",
       [&] {
         write(settings::ClosedRoads, settings::Total, " 1");
         // The comma value must not be read as link 1 or as 1.216; no closure is kept.
         write(settings::ClosedRoads, settings::link_row_key(1), " 1,216");
       },
       "load",
       "[CLOSED ROADS] \" 1 . Link Number \" gives \"1,216\" (a number with a "
       "comma, which the settings files never hold), which names no link of the layer",
       [&] { EXPECT_EQ(state().gClosedLinkCount, 0); }},
      {"a road-class speed below 1 mph",
       [&] { settings::write(speed_file, settings::SpeedValues, "Speed  1 (mph)", " 1e-300"); },
       "load", "[SPEED VALUES] \"Speed  1 (mph)\" gives \"1e-300\", below the lowest speed",
       [&] { EXPECT_EQ(state().gRoadClassSpeeds[0].SpeedMph, 1); }},
      {"a section written twice",
       [&] { std::ofstream(ini(), std::ios::app) << "[Color]\r\nRED= 9\r\n"; }, "load",
       "[Color] is written twice; the first copy is used and the second (1 key)",
       [&] { EXPECT_EQ(state().gRouteColorRed, 255); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh build for each case, as in the first table test, so earlier changes do not carry
    // over.
    std::filesystem::remove(ini());
    build();
    ASSERT_EQ(outcome(), "rebuild");
    c.change();
    // The network is marked closed so that each case opens it as a closed network.
    state().gNetworkState = NetworkClosed;
    engine_->calls.clear();
    take_messages();
    open();
    EXPECT_EQ(outcome(), c.outcome);
    const auto messages = take_messages();
    // Exactly one matching message is required: a warning shown twice, or missing, fails the case.
    const auto warnings = std::ranges::count_if(messages, [&](const std::string& text) {
      return text.find(c.warning) != std::string::npos;
    });
    EXPECT_EQ(warnings, 1) << ::testing::PrintToString(messages);
    c.check();
  }
}

TEST_F(Opening, ARebuildOfTheSameLinksKeepsTheClosuresAndSpeeds) {
  add_roads();
  // Both runs store an old shapefile path, and the second also stores a wrong record count. Either
  // forces a rebuild over the same links, which must keep the closures and speeds.
  for (const bool count_changed : {false, true}) {
    SCOPED_TRACE(count_changed ? "a record count that is not the layer's" : "the folder moved");
    std::filesystem::remove(ini());
    build();
    const auto shapefile = ini_value(settings::Info, settings::ShapeFile);
    write(settings::ClosedRoads, settings::Total, " 1");
    settings::write_closed_link(ini(), 1, 3);
    write(settings::TemporarySpeeds, settings::Total, " 1");
    settings::write_temp_speed(ini(), 1, {2, 50, 31.0686});
    // The stored shapefile names another folder, which alone is enough to force the rebuild.
    write(settings::Info, settings::ShapeFile, "C:\\old place\\roads.shp");
    if (count_changed)
      write(settings::Info, settings::RecordNo, " 5");
    engine_->calls.clear();
    open();
    ASSERT_EQ(outcome(), "rebuild");
    EXPECT_EQ(state().gClosedLinkCount, 1);
    EXPECT_EQ(state().gTempSpeedCount, 1);
    EXPECT_EQ(ini_value(settings::ClosedRoads, settings::Total), "1");
    // The rebuild writes the layer's current path back over the old one.
    EXPECT_EQ(ini_value(settings::Info, settings::ShapeFile), shapefile);
    EXPECT_EQ(state().gClosedLinks[1], 3);
    EXPECT_EQ(state().gTempSpeeds[1].SpeedKmph, 50);
    // The temporary speed row still names link 2 after the rebuild.
    EXPECT_EQ(ini_value(settings::TemporarySpeeds, settings::link_row_key(1)), "2");
  }
}

TEST_F(Opening, EndsWithItsMessageAndKeepsWhatWasSetBefore) {
  // An old error log is placed under the test folder's drive directory; the opening is expected to
  // remove it even when it stops at once.
  const auto error_log = std::filesystem::path(path("drives")) / "C" / "CVErrors.txt";
  std::filesystem::create_directories(error_log.parent_path());
  std::ofstream(error_log) << "old";
  open();
  // With no layer on the map, the opening stops with this one message.
  EXPECT_EQ(take_messages(), std::vector<std::string>{"At least one feature layer is required "});
  EXPECT_FALSE(std::filesystem::exists(error_log));

  // Only the add-in's own outputs.
  add_layer(shapefile("Route", host::geometry_polyline, {{{0, 0}, {1, 1}}}), "Route");
  add_layer(shapefile("links", host::geometry_polyline, {{{0, 0}, {1, 1}}}), "IsoLink");
  open();
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"No polyline type shape feature class found"});

  // The layer dialog closed without a choice.
  add_roads();
  // No handler is set for the layer form yet, so it closes without a choice and the opening ends
  // silently, leaving no layer name.
  open();
  EXPECT_TRUE(take_messages().empty());
  EXPECT_EQ(state().gNetworkLayerName, "");

  // Without a projection file the opening ends with a PRJ message, but only after the layer name
  // and folder were stored.
  std::filesystem::rename(path("roads.prj"), path("roads.prj.aside"));
  user_->choose("Polylines", "roads");
  open();
  EXPECT_EQ(user_->messages.back().title, "PRJ");
  EXPECT_EQ(state().gNetworkLayerName, "roads");
  EXPECT_EQ(state().gNetworkFolder, path());
  // The projection file is restored so the folder is left complete.
  std::filesystem::rename(path("roads.prj.aside"), path("roads.prj"));
}

// The engine's reason is the user's to read, as after a build.
TEST_F(Opening, AFailedLoadSaysWhyAndKeepsTheSettingsReadBeforeIt) {
  add_roads();
  build();
  settings::write_zones(ini(), {7});
  state().gNetworkState = NetworkClosed;
  // A different engine in the shared state shows that a failed load leaves it there instead of
  // installing engine_.
  const auto other = com::make<testing::ScriptedNetBase>();
  state().gNetBase = other;
  engine_->load_result = -15;
  // The engine's own error text is expected after the error code, on the next line of the message.
  engine_->last_error_text = "/data/link.bin: it holds 3 links, the layer 4";
  take_messages();
  open();
  EXPECT_EQ(take_messages(), std::vector<std::string>{
                                 "Network could not be loaded: Error = " + EngineErrorText(-15) +
                                 "\n/data/link.bin: it holds 3 links, the "
                                 "layer 4"});
  // The zone maximum of 7 shows that settings read before the load are kept after it fails.
  EXPECT_EQ(state().gZoneMax, 7);
  EXPECT_EQ(state().gRoadClassCount, 3);
  EXPECT_EQ(state().gNetworkState, NetworkClosed);
  EXPECT_EQ(state().gNetBase.get(), other.get());
}

// A refused build tells why, in the engine's words naming the file, and leaves the layer's
// table as it was: the result field comes only after the engine accepted the layer.
TEST_F(Opening, AFailingEngineStepEndsTheBuildWithoutSettingsFilesOrResultField) {
  const struct {
    // Pointer to the result member that the case makes fail; the other two are reset to success
    // first.
    std::int32_t testing::ScriptedNetBase::*result;
    const char* message;
    const char* last_call;
  } cases[] = {
      {&testing::ScriptedNetBase::create_result,
       "Network could not be created: Error = ", "CreateNetwork(roads, 0, )"},
      {&testing::ScriptedNetBase::attribute_result,
       "Network could not be created: Error = ", "CreateAttributeFile(Attrib.txt)"},
      {&testing::ScriptedNetBase::load_result,
       "Network could not be loaded: Error = ", "LoadNetwork()"},
  };
  add_roads();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last_call);
    // The shared engine is cleared so that the check below shows a failed build installs none.
    state().gNetBase = nullptr;
    engine_->create_result = engine_->attribute_result = engine_->load_result = 0;
    (*engine_).*c.result = -31;
    engine_->last_error_text = "/data/roads.dbf: its header counts 9 records";
    engine_->calls.clear();
    take_messages();
    build();
    EXPECT_EQ(take_messages(),
              std::vector<std::string>{c.message + EngineErrorText(-31) +
                                       "\n/data/roads.dbf: its header counts 9 records"});
    // The failing call is the last one logged, so no later engine step runs after a refusal.
    EXPECT_EQ(engine_->calls.back(), c.last_call);
    EXPECT_FALSE(std::filesystem::exists(ini()));
    EXPECT_FALSE(state().gNetBase);
    // A negative index means the result field was never added.
    EXPECT_LT(roads_->FeatureClass()->FindField("CV_RESULT"), 0);
  }
}

// A table damaged after its layer was added is refused by the host at the build's first read:
// the user is told which layer, nothing reports success, and the table is untouched.
TEST_F(Opening, ATableTheHostRefusesIsNamedAndLeftAsItWas) {
  add_roads();
  const auto dbf = std::filesystem::path(path()) / "roads.dbf";
  std::string damaged = testing::whole_file(dbf);
  // Byte 4 starts the record count in a dBase header; the message must name the layer's shapefile.
  damaged[4] = '\x7f'; // a record count the file cannot hold
  std::ofstream(dbf, std::ios::binary | std::ios::trunc) << damaged;
  take_messages();
  build();
  const auto messages = take_messages();
  ASSERT_EQ(messages.size(), 1u);
  // rfind from position 0 returning 0 means the message starts with this text; the rest may vary.
  EXPECT_EQ(messages[0].rfind("The files of the network layer " +
                                  win::join_path(path(), "roads.shp") + " could not be read",
                              0),
            0u)
      << messages[0];
  EXPECT_FALSE(std::filesystem::exists(ini()));
  // The table bytes are compared with the damaged copy, so any write by the build fails the test.
  EXPECT_EQ(testing::whole_file(dbf), damaged);
}

TEST_F(Opening, TheBuildAsksForTheUnitsTheMapDoesNotGiveAndStopsOnCancel) {
  add_roads();
  // In metres the map gives neither kilometres nor miles, so the build shows a units form under
  // the "Polylines" name.
  map()->SetDistanceUnits(host::Meters);
  std::string units_answer = "Miles";
  // One handler serves both uses of the form, told apart by its caption.
  user_->handlers["Polylines"] = [&](forms::IForm& form) {
    const bool units = form.ShownCaption() == "Distance Units";
    // An empty answer leaves the units form as shown, so it closes as by its frame, which counts
    // as a cancel.
    if (units && units_answer.empty())
      return; // closed by its frame
    testing::perform(form, "Combo1", forms::Gesture::Select, units ? units_answer : "roads");
    testing::perform(form, "CmdOk", forms::Gesture::Click);
  };
  // "Default Attribute" puts every road in one class, so the attribute flag becomes 1.
  user_->choose("Polylines1", "Default Attribute");
  open();
  EXPECT_EQ(ini_value(settings::Info, settings::OcxDistUnits), "Miles");
  EXPECT_EQ(engine_->distance_units, 1);
  EXPECT_EQ(ini_value(settings::Info, settings::AttributeFlag), "1");
  EXPECT_EQ(state().gRoadClassSpeeds[0].Alias, "Speed  1");

  // Removing the settings file makes the next opening a build, which then asks for the units
  // again.
  std::filesystem::remove(ini());
  units_answer.clear();
  engine_->calls.clear();
  open();
  EXPECT_FALSE(engine_->called("CreateNetwork"));
  // A cancel at the units question still leaves flag 1 from the earlier build, but no classes.
  EXPECT_EQ(state().gAttributeFlag, 1);
  EXPECT_EQ(state().gRoadClassCount, 0);

  // Without the attribute handler that form closes unanswered; the marker value 5 shows whether
  // the cancel resets the flag.
  user_->handlers.erase("Polylines1");
  state().gAttributeFlag = 5;
  open();
  EXPECT_EQ(state().gAttributeFlag, 0) << "the attribute dialog was cancelled";
  EXPECT_FALSE(engine_->called("CreateNetwork"));
}

TEST_F(Opening, TheBuildRefusesALayerInAnUnknownCoordinateSystem) {
  auto links = shapefile("links", host::geometry_polyline, {{{0, 0}, {1, 1}}});
  // A projection file that names no coordinate system gives an unsupported unit.
  std::ofstream(path("links.prj")) << "not a coordinate system";
  add_layer(links, "links");
  user_->choose("Polylines", "links");
  open();
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"Co-ordinate unit of links Unsupported by Corvane"});
  // The engine never receives a map unit for such a layer.
  EXPECT_FALSE(engine_->called("SetMapUnits"));
}

// A layer whose coordinate system the host cannot read has the unit code 0, which a missing
// "ESRIMAPUNITS" gives too: such a network loads without the units question.
TEST_F(Opening, ALayerInAnUnknownCoordinateSystemMatchesMissingMapUnits) {
  const struct {
    const char* name;
    std::optional<std::string> stored;
    std::vector<Answer> answers;
    const char* expected;
  } cases[] = {
      {"missing", std::nullopt, {}, "load"},
      {"0", " 0", {}, "load"},
      {"metres", " 9001", {Answer::No}, "stop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with an empty map and folder, so the build is fresh.
    map()->ClearLayers();
    std::filesystem::remove_all(path());
    std::filesystem::create_directories(path());
    add_roads();
    build();
    ASSERT_EQ(outcome(), "rebuild");
    map()->ClearLayers();
    // The projection is made unreadable only after the build, so the network was built in metres.
    std::ofstream(path("roads.prj")) << "not a coordinate system";
    // nullopt removes ESRIMAPUNITS; " 0" stores the code an unreadable system gives; " 9001" is
    // the metres case.
    win::write_profile_string(settings::Info, settings::EsriMapUnits, c.stored, ini());
    // The layer is opened again so that it reads the changed projection file.
    add_layer(open_features("roads"), "roads");
    engine_->calls.clear();
    user_->answers.assign(c.answers.begin(), c.answers.end());
    take_messages();
    user_->choose("Polylines", "roads");
    open();
    EXPECT_EQ(outcome(), c.expected);
    const auto messages = take_messages();
    ASSERT_FALSE(messages.empty());
    // Only the case with a queued answer may show the units question first.
    EXPECT_EQ(messages.front() == "Current roads units do not match with the Network's units. "
                                  "Create the new network?",
              !c.answers.empty())
        << messages.front();
  }
}

TEST_F(Opening, TheResultFieldIsRemadeOnlyWhenItsDefinitionDiffers) {
  const struct {
    int scale; // -1: no field yet
    bool keeps_values;
  } cases[] = {{-1, false}, {3, true}, {2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    map()->ClearLayers();
    std::filesystem::remove_all(path());
    std::filesystem::create_directories(path());
    const auto features = add_roads()->FeatureClass();
    if (c.scale >= 0) {
      const auto field = com::create_object<host::HostFieldEdit>(host::FieldClass);
      field->SetName("CV_RESULT");
      field->SetType(host::field_double);
      field->SetPrecision(10);
      field->SetScale(c.scale);
      // A value of 5.5 in feature 0 shows afterwards whether the field was kept or remade.
      ASSERT_EQ(features->AddField(field.get()), com::S_OK);
      com::ComPtr<host::HostFeature> feature;
      ASSERT_EQ(features->GetFeature(0, &feature), com::S_OK);
      ASSERT_EQ(feature->SetValue(features->FindField("CV_RESULT"), 5.5), com::S_OK);
      ASSERT_EQ(feature->Store(), com::S_OK);
    }
    ASSERT_TRUE(EnsureResultField(features.get()));
    const int index = features->FindField("CV_RESULT");
    ASSERT_GE(index, 0);
    const auto field = features->Fields()->Field(index);
    EXPECT_EQ(field->Type(), host::field_double);
    EXPECT_EQ(field->Precision(), 10);
    // In every case the field ends as a double with precision 10 and scale 3.
    EXPECT_EQ(field->Scale(), 3);
    com::ComPtr<host::HostFeature> feature;
    ASSERT_EQ(features->GetFeature(0, &feature), com::S_OK);
    EXPECT_EQ(feature->Value(index).val() == 5.5, c.keeps_values);
  }
}

TEST_F(Opening, ProgressEventsMoveTheLoadBarWithoutShowingTheWindow) {
  // Two progress events in sequence; the bar must end at the last value.
  ShowLoadProgress(40);
  ShowLoadProgress(100);
  EXPECT_EQ(gNLoadForm().ProgressBar1.Value(), 100);
  // The load form stays hidden, and it is unloaded so no form outlives the test.
  EXPECT_FALSE(gNLoadForm().Visible());
  gNLoadForm().Unload();
}

// Edits of the road layer that leave its times as they were: each is seen by the pre-check of a
// calculation and by the next opening, which builds the network again.
class LayerEdits : public testing::NetworkTest {
protected:
  // As `touch -r` and `cp -p` leave it: the modification time of before.
  void put_time_back(const std::string& name, std::filesystem::file_time_type time) const {
    // Restores a file's earlier modification time, so an edit does not show in the times.
    std::filesystem::last_write_time(path(name), time);
  }
};

TEST_F(LayerEdits, AreSeenWhateverTheirTimesSay) {
  add_roads();
  const struct {
    const char* name;
    std::function<void()> edit;
  } cases[] = {
      {"a vertex moved, the time put back as touch -r does",
       [this] {
         // The time is read before the edit and put back after it, so only the content differs.
         const auto time = std::filesystem::last_write_time(path("roads.shp"));
         move_last_vertex(path("roads.shp"));
         put_time_back("roads.shp", time);
       }},
      {"a vertex moved in a copy laid over the layer as cp -p does",
       [this] {
         const auto copy = path("copy.shp");
         // The copy is edited and laid over the layer, and the layer's old time is put back as cp
         // -p does.
         std::filesystem::copy_file(path("roads.shp"), copy);
         move_last_vertex(copy);
         const auto time = std::filesystem::last_write_time(path("roads.shp"));
         std::filesystem::copy_file(copy, path("roads.shp"),
                                    std::filesystem::copy_options::overwrite_existing);
         put_time_back("roads.shp", time);
       }},
      {"a class value edited, the time put back",
       [this] {
         const auto time = std::filesystem::last_write_time(path("roads.dbf"));
         // Only road class 4 changes, and the table gets its old time back.
         testing::write_classes(*roads_->FeatureClass(), {1, 2, 3, 3});
         put_time_back("roads.dbf", time);
       }},
      // A file system of whole-second times cannot be mounted here: its edit in the same second
      // as the record leaves every part of the status as the record has it, which the record
      // below claims, with the digest of the shapes before the edit.
      {"a vertex moved in the second of the record",
       [this] {
         // The digest is taken before the edit.
         const auto before = files::file_digest(path("roads.shp"));
         move_last_vertex(path("roads.shp"));
         auto source = RoadLayerSourceNow(path(), "roads", "CLASS");
         // The record claims it was taken in the second the shapes changed, with the digest from
         // before the edit, so only the content differs.
         source.taken_at = source.shape.changed;
         source.shape_content = before;
         ASSERT_FALSE(RecordBuiltFrom(path(), source));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(ini());
    build();
    // The network is ready right after its build, before any edit.
    ASSERT_TRUE(CheckNetworkReady(map())) << "as built";
    c.edit();
    take_messages();
    // The pre-check must refuse the edited layer and show exactly this one message.
    EXPECT_FALSE(CheckNetworkReady(map()));
    EXPECT_EQ(take_messages(), std::vector<std::string>{
                                   "Network layer has been modified. Re-Create the network again "
                                   "(close the network, then create it again)."});
    engine_->calls.clear();
    open();
    // The opening after the edit builds again, and the network is then ready.
    EXPECT_TRUE(engine_->called("CreateNetwork"));
    ASSERT_TRUE(CheckNetworkReady(map())) << "built again from the edit";
  }
}

// A table whose field names some writers pad with blanks: the class field is found by the build,
// its values recorded, and the network opens again as it is.
TEST_F(LayerEdits, ATableWithBlankPaddedFieldNamesBuildsAndOpensAgain) {
  add_roads({1, 2, 3, 2});
  // The layer is removed from the map before the table is edited directly.
  ASSERT_EQ(map()->DeleteLayer(roads_.get()), com::S_OK);
  roads_ = nullptr;
  {
    std::fstream table(path("roads.dbf"), std::ios::in | std::ios::out | std::ios::binary);
    // Reads the first eight 32-byte blocks of the dBase header: the header block, then field
    // descriptors.
    std::vector<char> head(32 * 8);
    table.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Field descriptors follow the header in 32-byte steps until a 0x0D byte ends the list; each
    // name fills 11 bytes. For "CLASS", bytes 5 to 10 of its descriptor become blanks instead of
    // zero bytes.
    for (std::size_t at = 32; at + 32 <= head.size() && head[at] != 0x0D; at += 32)
      for (std::size_t k = at + std::strlen(&head[at]); k < at + 11; ++k)
        head[k] = ' ';
    table.seekp(0);
    table.write(head.data(), static_cast<std::streamsize>(head.size()));
  }
  // The layer is opened again so that it reads the padded names.
  roads_ = add_layer(open_features("roads"), "roads");
  build();
  EXPECT_EQ(ini_value(settings::Info, settings::AttributeField), "CLASS");
  // The recorded class values match the digest of the CLASS column read from the padded table.
  EXPECT_EQ(ReadBuiltFrom(path()).source.class_values,
            files::dbf_column_digest(path("roads.dbf"), "CLASS"));
  EXPECT_TRUE(CheckNetworkReady(map()));
  engine_->calls.clear();
  take_messages();
  open();
  // The second opening loads without building again, so the padded names match what the build
  // recorded.
  EXPECT_FALSE(engine_->called("CreateNetwork"));
  EXPECT_EQ(take_messages().back(), "Network loaded successfully");
}

} // namespace
} // namespace corvane
