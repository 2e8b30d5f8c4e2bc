/*
 * Tests the road-class update. RoadClassRows maps the old speed rows onto a new set of class
 * values, and StoreRoadClassRows puts them into the shared state and clears the rows left over.
 * The Corvane.UpdateClass command reads the road layer's class field, hands its values to the
 * engine as lines of text, and then reports which classes were kept and which were dropped. The
 * tests read and write shared_state() directly, so a test that seeds it resets it before and
 * after. The fixture opens a network over a straight road of links, rewrites the field, clicks the
 * command, and checks the table, the messages, the files and the engine's lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/check_network_ready.h"
#include "maintenance_fixture.h"
#include "network/state/build_mark.h"
#include "network/state/road_class_rows.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"

namespace corvane {
namespace {

using testing::A;
using testing::B;
using testing::C;

// Collects the class values of the first gRoadClassCount rows, in row order, so each test can
// compare the classes exactly as the update stored them.
std::vector<std::int32_t> class_values() {
  const auto& state = shared_state();
  std::vector<std::int32_t> values;
  for (std::int32_t row = 0; row < state.gRoadClassCount; ++row)
    values.push_back(state.gRoadClassSpeeds[row].ClassValue);
  return values;
}

// The mph speed is kmph times 0.621372, so 90 km/h gives 55.92348 mph, which is the value the
// speed file holds in the kept-speeds test.
RoadClassSpeed speed(std::int32_t class_value, float kmph, std::string alias) {
  return {.SpeedKmph = kmph,
          .SpeedMph = static_cast<float>(kmph * 0.621372),
          .ClassValue = class_value,
          .Alias = std::move(alias)};
}

// The old classes are 1, 2 and 3 and the new ones are 0, 2 and 3. Classes 2 and 3 keep their old
// rows whole and class 1 is dropped. Class 0 gets a fresh row named "Speed 0" at 1 mph, which is
// 1.609342 km/h.
TEST(RoadClassRows, SurvivingClassesKeepTheirRowsAndNewOnesStartAtOneMph) {
  const std::vector<RoadClassSpeed> old = {speed(1, 30, "Town"), speed(2, 50, "Main"),
                                           speed(3, 90, "Motorway")};
  const auto rows = RoadClassRows(old, {0, 2, 3});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].ClassValue, 0);
  EXPECT_EQ(rows[0].Alias, "Speed 0");
  EXPECT_EQ(rows[0].SpeedKmph, 1.609342f);
  EXPECT_EQ(rows[0].SpeedMph, 1.0f);
  EXPECT_EQ(rows[1].Alias, "Main");
  EXPECT_EQ(rows[1].SpeedKmph, 50);
  EXPECT_EQ(rows[2].Alias, "Motorway");
}

// Three rows hold classes 1, 2 and 3, and only two rows are stored. The count drops to 2, and the
// third row gets -1 for its class and both speeds and an empty alias. The reset at both ends keeps
// this seeded state out of other tests.
TEST(RoadClassRows, RowsNoLongerInUseAreCleared) {
  reset_shared_state();
  auto& state = shared_state();
  state.gRoadClassCount = 3;
  for (std::int32_t row = 0; row < 3; ++row)
    state.gRoadClassSpeeds[row] = speed(row + 1, 30, "x");
  StoreRoadClassRows({speed(2, 50, "Main"), speed(3, 90, "Motorway")});
  EXPECT_EQ(state.gRoadClassCount, 2);
  const auto& cleared = state.gRoadClassSpeeds[2];
  EXPECT_EQ(cleared.ClassValue, -1);
  EXPECT_EQ(cleared.SpeedKmph, -1);
  EXPECT_EQ(cleared.SpeedMph, -1);
  EXPECT_EQ(cleared.Alias, "");
  reset_shared_state();
}

// The class update on a straight road of links in the scripted engine, which keeps the lines of
// "Attrib.txt" it was handed.
class UpdateClassTest : public testing::MaintenanceTest {
protected:
  // Drops the messages of the opening, so that later checks see only what the update says. The
  // command is fetched only after the network is open.
  void open_with(const std::vector<double>& values) {
    add_roads(values);
    open();
    take_messages();
    update_ = command("Corvane.UpdateClass");
  }
  // Rewrites the field in the layer's table without reopening, so the update meets a field that
  // differs from the classes the network holds.
  void set_values(const std::vector<double>& values) {
    testing::write_classes(*roads_->FeatureClass(), values);
  }
  // OnClick returns S_OK even when the update fails; the outcome of each case shows only in
  // messages, state and files.
  void update() { ASSERT_EQ(update_->OnClick(), com::S_OK); }

  com::ComPtr<host::ICommand> update_;
};

// Holds the field values written before the update, the classes expected in the table, the lines
// the engine is expected to receive, and the messages shown before the success line.
struct ClassCase {
  const char* name;
  std::vector<double> values;
  std::vector<std::int32_t> classes;
  std::vector<std::string> lines; // of "Attrib.txt"
  std::vector<std::string> messages;
  bool class_one_dropped = false; // the class of the opening
};

void PrintTo(const ClassCase& c, std::ostream* out) {
  *out << c.name;
}

class UpdateClassCases : public UpdateClassTest, public ::testing::WithParamInterface<ClassCase> {};

// The network opens with every value 1, so class 1 is the only class. "Distinct" writes 35, 3 and
// 7, which give classes 3 and 7 because 35 modulo 32 is 3. "OneClass" writes 3, 3.9, -3 and 35,
// which all give 3. In both cases class 1 is gone, so its speed file is kept as ".bak". In
// "MultiplesOf32", 32, 64 and 4096 give 0 and class 1 survives, so no ".bak" is made. "Invalid"
// turns every line into "1".
TEST_P(UpdateClassCases, ClassesAreTheValuesMagnitudesModulo32) {
  const auto& c = GetParam();
  open_with(std::vector<double>(c.values.size(), 1));
  set_values(c.values);
  update();
  EXPECT_EQ(class_values(), c.classes);
  EXPECT_EQ(engine_->attribute_lines, c.lines);
  auto said = c.messages;
  said.push_back("Road classes updated successfully");
  const auto file = SpeedClassFile(path());
  if (c.class_one_dropped)
    said.push_back(file +
                   ": the speeds of 1 road class were not carried over: their class values no "
                   "longer occur in the field \"CLASS\". The old file is kept as " +
                   file + ".bak.");
  EXPECT_EQ(take_messages(), said);
  EXPECT_EQ(std::filesystem::exists(file + ".bak"), c.class_one_dropped);
  // The flag is 1 exactly when a case expects a message before the success line; among these cases
  // that is only "Invalid".
  EXPECT_EQ(shared_state().gAttributeFlag, c.messages.empty() ? 0 : 1);
  EXPECT_FALSE(std::filesystem::exists(AttributeTextFile(path())))
      << "the text only hands the classes to the engine";
}

INSTANTIATE_TEST_SUITE_P(
    Values, UpdateClassCases,
    ::testing::Values(
        ClassCase{"Distinct", {35, 3, 7}, {3, 7}, {"35", "3", "7"}, {}, true},
        ClassCase{"OneClass", {3, 3.9, -3, 35}, {3}, {"3", "3", "-3", "35"}, {}, true},
        ClassCase{"MultiplesOf32", {32, 64, 4096, 1}, {0, 1}, {"32", "64", "4096", "1"}, {}},
        ClassCase{"Invalid",
                  {2, 4097, 5},
                  {1},
                  {"1", "1", "1"},
                  {"The attribute field contains invalid entries"}}),
    [](const ::testing::TestParamInfo<ClassCase>& info) { return std::string(info.param.name); });

// Once valid values are written again after the invalid entry, the update restores all three
// classes and clears the flag, so an invalid field does not stay invalid.
TEST_F(UpdateClassTest, AMendedFieldIsUsableAgain) {
  open_with({1, 2, 3});
  set_values({1, 4097, 3});
  update();
  EXPECT_EQ(class_values(), std::vector<std::int32_t>{1});
  set_values({1, 2, 3});
  update();
  EXPECT_EQ(class_values(), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(shared_state().gAttributeFlag, 0);
}

// The seeded rows for classes 2 and 3 move up to rows 0 and 1, and row 2 is cleared. In the file,
// category_key(1) names the first class, 2; class 3 keeps 55.92348 mph; and class 1's speed key is
// gone.
TEST_F(UpdateClassTest, KeptClassesKeepTheirSpeedsInMemoryAndInTheFile) {
  open_with({1, 2, 3});
  auto& state = shared_state();
  state.gRoadClassSpeeds[1] = speed(2, 50, "Main");
  state.gRoadClassSpeeds[2] = speed(3, 90, "Motorway");
  set_values({2, 3, 2});
  update();
  EXPECT_EQ(class_values(), (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(state.gRoadClassSpeeds[0].Alias, "Main");
  EXPECT_FLOAT_EQ(state.gRoadClassSpeeds[1].SpeedKmph, 90);
  EXPECT_EQ(state.gRoadClassSpeeds[2].ClassValue, -1);

  const auto file = SpeedClassFile(path());
  EXPECT_EQ(settings::read(file, settings::SpeedValues, settings::TotalCategories), "2");
  EXPECT_EQ(settings::read(file, settings::SpeedValues, settings::category_key(1)), "2");
  EXPECT_EQ(settings::read(file, settings::SpeedValues, settings::class_speed_key(3)), "55.92348");
  EXPECT_EQ(settings::read(file, settings::SpeedValues, settings::class_alias_key(2)), "Main");
  EXPECT_EQ(settings::read(file, settings::SpeedValues, settings::class_speed_key(1)),
            settings::Missing);
}

// The engine's -40 is reported as "General error". Both the table and the file still hold classes
// 1, 2 and 3.
TEST_F(UpdateClassTest, AnEngineFailureIsReportedAndChangesNoClass) {
  open_with({1, 2, 3});
  set_values({4, 5, 6});
  engine_->attribute_result = -40;
  update();
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"Road classes could not be updated: Error = General error"});
  EXPECT_EQ(class_values(), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(
      settings::read(SpeedClassFile(path()), settings::SpeedValues, settings::category_key(1)),
      "1");
}

// The engine has taken the new classes when "link.spd" turns out unwritable: the user is not
// told that nothing changed, and the next opening builds the network again.
TEST_F(UpdateClassTest, AnUnwritableSpeedFileSaysTheClassesAreInUseAndTheNetworkIsBuiltAgain) {
  // Permissions are restored before the assertions so that the folder can be cleaned up. The build
  // mark left behind makes the next opening rebuild the network.
  open_with({1, 2, 3});
  set_values({1, 2, 3});
  const auto file = SpeedClassFile(path());
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  update();
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{
                file + " could not be written: it is read-only. The new road classes are "
                       "in use; the network is built again when it is next "
                       "opened."});
  EXPECT_TRUE(BuildMarkPresent(path()));
}

// The field name "GONE" matches no field, so each link gets class 1. Classes 2 and 3 of the
// opening are dropped, and the message counts 2.
TEST_F(UpdateClassTest, WithoutItsFieldTheNetworkHasTheOneClass) {
  open_with({1, 2, 3});
  settings::write(ini(), settings::Info, settings::AttributeField, "GONE");
  update();
  const auto file = SpeedClassFile(path());
  EXPECT_EQ(take_messages(),
            (std::vector<std::string>{
                "Attribute field not found", "Road classes updated successfully",
                file +
                    ": the speeds of 2 road classes were not carried over: their class values "
                    "no longer occur in a network without road-class field. The old file is "
                    "kept as " +
                    file + ".bak."}));
  EXPECT_EQ(class_values(), std::vector<std::int32_t>{1});
  EXPECT_EQ(engine_->attribute_lines, (std::vector<std::string>{"1", "1", "1"}));
}

// With the layer deleted, the only message is the missing layer, and the table keeps its three
// classes.
TEST_F(UpdateClassTest, WithoutTheNetworkLayerNothingChanges) {
  open_with({1, 2, 3});
  map()->DeleteLayer(roads_.get());
  update();
  EXPECT_EQ(take_messages(), std::vector<std::string>{"No Network layer found"});
  EXPECT_EQ(class_values(), (std::vector<std::int32_t>{1, 2, 3}));
}

// The real engine takes the new classes into the loaded network at once.
class UpdatedRoutes : public testing::MaintenanceTest {};

// Class 1 runs at 30 and class 2 at 90 with the fastest route type. The cost is length over speed
// times 60, so a path of length 2√2 at 90 costs about 1.886.
TEST_F(UpdatedRoutes, TheLoadedNetworkRoutesWithTheNewClasses) {
  build();
  auto& state = shared_state();
  state.gRouteType = RouteFastest;
  state.gRoadClassSpeeds[0] = speed(1, 30, "Town");
  state.gRoadClassSpeeds[1] = speed(2, 90, "Motorway");
  const float around = 2 * std::sqrt(2.0f) / 90 * 60;
  EXPECT_FLOAT_EQ(route_cost(A, C), around);

  // Straight on becomes motorway too.
  testing::write_classes(*roads_->FeatureClass(), {2, 2, 2, 2});
  ASSERT_EQ(command("Corvane.UpdateClass")->OnClick(), com::S_OK);
  EXPECT_EQ(take_messages().front(), "Road classes updated successfully");
  EXPECT_EQ(class_values(), std::vector<std::int32_t>{2});
  EXPECT_FLOAT_EQ(route_cost(A, C), 2.0f / 90 * 60);
  EXPECT_FLOAT_EQ(route_cost(A, B), 1.0f / 90 * 60);
  // The network now holds the classes the layer holds: no edit since, nothing to build again.
  EXPECT_TRUE(CheckNetworkReady(map()));
  reopen();
}

} // namespace
} // namespace corvane
