/*
 * Tests the temporary-speed tools on the drawn network: the set-speed tool shows dialog
 * FrmDynaRoadSP for the clicked link, and the default-speed tool shows FrmDefRoadSp, which removes
 * every temporary speed or one clicked link's. Each dialog is scripted with on_form before the
 * click or selection that shows it, because it is shown modally inside that call. Results are read
 * back from the shared state's 1-based row table, the TemporarySpeeds section of the settings
 * file, the map's markers and the road selection. Together the tests pin down entry parsing, the 1
 * mph floor, the 300-row limit, row renumbering and the effect on fastest routes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dialogs/maintenance/frm_dyna_road_sp.h"
#include "host/layer.h"
#include "maintenance_fixture.h"
#include "module_command.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"

namespace corvane {
namespace {

using forms::Gesture;
using testing::A;
using testing::B;
using testing::C;
using testing::D;
using testing::XY;

// Each test starts on the freshly built drawn network with the set-speed tool already selected, so
// a plain click on a link opens its dialog.
class TempSpeeds : public testing::MaintenanceTest {
protected:
  void SetUp() override {
    MaintenanceTest::SetUp();
    build();
    set_speed_ = command("Corvane.SetDynSpeed");
    set_default_ = command("Corvane.SetDef");
    // The default-speed tool is not selected here; choose() selects it, since selecting it is what
    // shows its dialog.
    ASSERT_TRUE(select(set_speed_));
  }

  // Clicks the link under `at` with the set-speed tool and enters `text` in the unit of
  // `option` ("optKmph" or "optMph"); a refused entry leaves the dialog to be closed by its frame.
  void set_speed(XY at, const std::string& option, const std::string& text) {
    // The script is registered before the click and runs each time the form is shown, so one
    // set_speed call scripts exactly the one dialog its click opens.
    on_form("FrmDynaRoadSP", [option, text](forms::IForm& shown) {
      testing::perform(shown, option, Gesture::Click);
      testing::perform(shown, "Text1", Gesture::Set, text);
      testing::perform(shown, "CmdUpdate", Gesture::Click);
    });
    click(set_speed_, at);
  }
  // Chooses in the default-speed tool's dialog.
  void choose(const std::string& button) {
    // Registered first because select() on the default-speed tool shows FrmDefRoadSp during
    // OnClick.
    on_form("FrmDefRoadSp",
            [button](forms::IForm& shown) { testing::perform(shown, button, Gesture::Click); });
    ASSERT_TRUE(select(set_default_));
  }

  // Rows are numbered from 1 up to gTempSpeedCount; slot 0 is never read, and a count of 0 yields
  // an empty list.
  std::vector<TempSpeedRow> rows() const {
    const auto& state = shared_state();
    std::vector<TempSpeedRow> found;
    for (std::int32_t row = 1; row <= state.gTempSpeedCount; ++row)
      found.push_back(state.gTempSpeeds[row]);
    return found;
  }
  std::string value(std::string_view key) const {
    return ini_value(settings::TemporarySpeeds, key);
  }

  com::ComPtr<host::ICommand> set_speed_;
  com::ComPtr<host::ICommand> set_default_;
};

TEST_F(TempSpeeds, ThirtyKmphGivesTheLinkARowKeysAFlagAndAStamp) {
  // A known stamp is planted so that the later inequality proves the save rewrote the Edited
  // stamp.
  settings::write(ini(), settings::Info, settings::Edited, "before");
  set_speed(along(A, D, 0.4), "optKmph", "30");
  ASSERT_EQ(rows().size(), 1u);
  // A point 0.4 of the way from A to D lies on link 3, the A-D road.
  EXPECT_EQ(rows()[0].Link, 3);
  EXPECT_EQ(rows()[0].SpeedKmph, 30);
  EXPECT_EQ(value(settings::Total), "1");
  EXPECT_EQ(value(settings::link_row_key(1)), "3");
  // Both units are stored: 30 km/h times 0.621372 gives 18.64116 mph.
  EXPECT_EQ(value(settings::temp_speed_mph_key(1)), "18.64116");
  EXPECT_EQ(value(settings::temp_speed_kmph_key(1)), "30");
  // The marker sits 0.7 along the link rather than at the clicked point 0.4, so its position
  // depends on the link and not on the click.
  EXPECT_TRUE(testing::same_points(markers(), {along(A, D, 0.7)}));
  EXPECT_NE(ini_value(settings::Info, settings::Edited), "before");
  EXPECT_EQ(shared_state().gTempSpeedEditState, 1);
  EXPECT_TRUE(roads_.as<host::HostFeatureSelection>()->SelectedIds().empty());
}

TEST_F(TempSpeeds, AnEntryInMphKeepsBothSpeeds) {
  set_speed(along(A, B, 0.5), "optMph", "30");
  // An entry in mph is converted the other way: 30 × 100 / 62.1372 ≈ 48.2802572372106 km/h.
  EXPECT_EQ(value(settings::temp_speed_kmph_key(1)), "48.2802572372106");
  EXPECT_EQ(value(settings::temp_speed_mph_key(1)), "30");
}

// The speed is the number the entry begins with, in the chosen unit, which may follow it, as the
// road-class speeds read it.
TEST_F(TempSpeeds, TheDialogAcceptsOnlyTypedNumbersOfAtLeastOneMph) {
  // 1 mph is about 1.609347 km/h, just above the dialog's floor of 1.6093 km/h, which is why "1.6"
  // and "1,5" are refused; a comma is read as the decimal point, so "7,5" gives 7.5.
  const double kmph_of_one_mph = 1 * (100 / 62.1372);
  const struct {
    const char* option;
    const char* text;
    const char* refusal; // the message, or "" when accepted
    const char* shown;   // the entry afterwards, for a refusal
    double kmph;         // the link's km/h speed, when accepted
  } cases[] = {
      {"optKmph", "1.6093", "", "", 1.6093},
      {"optKmph", " 12.5e0 ", "", "", 12.5},
      {"optKmph", "7,5", "", "", 7.5},
      {"optKmph", "45 km/h", "", "", 45},
      {"optKmph", "-0 kmh",
       "Value cannot be less than 1 mph i.e. 1.6093 kmph. Setting to 1.6093 kmph", "1.6093", 0},
      {"optMph", "1 mph", "", "", kmph_of_one_mph},
      {"optKmph", "1.6", "Value cannot be less than 1 mph i.e. 1.6093 kmph. Setting to 1.6093 kmph",
       "1.6093", 0},
      {"optKmph", "1,5", "Value cannot be less than 1 mph i.e. 1.6093 kmph. Setting to 1.6093 kmph",
       "1.6093", 0},
      {"optMph", "0.9", "Value cannot be less than 1 mph. Setting to 1 mph", "1", 0},
      {"optKmph", "", "Enter a valid speed value", "", 0},
      {"optKmph", "12 km", "Enter a speed in km/h", "12 km", 0},
      {"optKmph", "12abc", "Enter a speed in km/h", "12abc", 0},
      {"optKmph", "30 mph", "Enter a speed in km/h", "30 mph", 0},
      {"optMph", "30 km/h", "Enter a speed in mph", "30 km/h", 0},
      {"optKmph", "km 12", "Enter a valid speed value", "km 12", 0},
      {"optKmph", "1,500.5", "Enter a valid speed value", "1,500.5", 0},
      {"optKmph", "&H10", "Enter a valid speed value", "&H10", 0},
      {"optKmph", "1e400", "Enter a valid speed value", "1e400", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " \"" + c.text + "\"");
    std::string entry_after;
    bool stayed_open = false;
    // When a case is refused, the dialog is still showing after CmdUpdate, so the entry it reset
    // or kept is read from Text1; the dialog is then left to be closed by its frame.
    on_form("FrmDynaRoadSP", [&](forms::IForm& shown) {
      testing::perform(shown, c.option, Gesture::Click);
      testing::perform(shown, "Text1", Gesture::Set, c.text);
      testing::perform(shown, "CmdUpdate", Gesture::Click);
      stayed_open = shown.Showing();
      if (stayed_open)
        entry_after = dynamic_cast<FrmDynaRoadSP&>(shown).Text1.Text();
    });
    take_messages();
    // Every case clicks link 1 (A-B), so each accepted entry rewrites the same row and the count
    // stays at 1.
    click(set_speed_, along(A, B, 0.5));
    const auto said = take_messages();
    if (std::string(c.refusal).empty()) {
      EXPECT_FALSE(stayed_open);
      EXPECT_TRUE(said.empty());
      ASSERT_EQ(shared_state().gTempSpeedCount, 1);
      EXPECT_NEAR(rows().at(0).SpeedKmph, c.kmph, 1e-12);
    } else {
      EXPECT_TRUE(stayed_open);
      EXPECT_EQ(said, std::vector<std::string>{c.refusal});
      EXPECT_EQ(entry_after, c.shown);
    }
  }
  // As the file holds it, to 15 digits.
  EXPECT_NEAR(rows().at(0).SpeedKmph, kmph_of_one_mph, 1e-12) << "the last accepted entry";
}

TEST_F(TempSpeeds, TheMinimumInKmphIsAcceptedAsItsMph) {
  set_speed(along(A, B, 0.5), "optKmph", "1.6093");
  // The floor in km/h converts to just under 1 mph: 1.6093 × 0.621372 ≈ 0.99997396, written
  // without a leading zero.
  EXPECT_EQ(value(settings::temp_speed_mph_key(1)), ".9999739596");
}

TEST_F(TempSpeeds, ANewSpeedForALinkChangesItsRowInPlace) {
  set_speed(along(A, B, 0.5), "optKmph", "30");
  set_speed(along(A, D, 0.5), "optKmph", "40");
  set_speed(along(A, B, 0.5), "optKmph", "50");
  ASSERT_EQ(rows().size(), 2u);
  EXPECT_EQ(rows()[0].Link, 1);
  EXPECT_EQ(rows()[0].SpeedKmph, 50);
  EXPECT_EQ(rows()[1].Link, 3);
  EXPECT_EQ(shared_state().gTempSpeedEditState, 2);
  EXPECT_EQ(value(settings::temp_speed_kmph_key(1)), "50");
  EXPECT_EQ(markers().size(), 2u);
}

// The first round presses Cancel and the second closes the dialog by its frame without pressing
// anything; both must leave the file byte for byte unchanged.
TEST_F(TempSpeeds, CancelOrTheFrameChangesNothingButTheSelection) {
  set_speed(along(A, B, 0.5), "optKmph", "30");
  const auto file = ini_text();
  for (const bool by_frame : {false, true}) {
    on_form("FrmDynaRoadSP", [by_frame](forms::IForm& shown) {
      testing::perform(shown, "Text1", Gesture::Set, "70");
      if (!by_frame)
        testing::perform(shown, "CmdCancel", Gesture::Click);
    });
    click(set_speed_, along(B, C, 0.5));
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(ini_text(), file);
    EXPECT_EQ(markers().size(), 1u);
    EXPECT_TRUE(roads_.as<host::HostFeatureSelection>()->SelectedIds().empty());
  }
}

TEST_F(TempSpeeds, AFullTableIsRefusedBeforeTheDialogIsShown) {
  auto& state = shared_state();
  // The table is filled by hand with links 1001 to 1300, which are not links of this network and
  // are not in the file.
  for (std::int32_t row = 1; row <= 300; ++row)
    state.gTempSpeeds[row] = {.Link = 1000.0 + row, .SpeedKmph = 30, .SpeedMph = 18.64116};
  state.gTempSpeeds[300].Link = 2; // link B-C has a row: it can still change
  state.gTempSpeedCount = 300;
  user_->shown.clear();
  // Link 1 has no row in the full table, so the tool refuses before any dialog, and user_->shown
  // stays empty.
  set_speed(along(A, B, 0.5), "optKmph", "30");
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"At most 300 roads can have a temporary speed at a time"});
  EXPECT_TRUE(user_->shown.empty());
  // The file holds no row of the list set by hand above: the speed is its first, and the list
  // is then what the file holds.
  set_speed(along(B, C, 0.5), "optKmph", "45");
  EXPECT_EQ(state.gTempSpeedCount, 1);
  EXPECT_EQ(state.gTempSpeeds[1].Link, 2);
  EXPECT_EQ(state.gTempSpeeds[1].SpeedKmph, 45);
}

TEST_F(TempSpeeds, AllRemovesEverySpeedWithItsFlagAndStamps) {
  set_speed(along(A, B, 0.5), "optKmph", "30");
  set_speed(along(B, C, 0.5), "optKmph", "40");
  set_speed(along(A, D, 0.5), "optKmph", "50");
  settings::write(ini(), settings::Info, settings::Edited, "before");
  choose("CmdAll");
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(markers().empty());
  EXPECT_EQ(value(settings::Total), "0");
  EXPECT_EQ(value(settings::link_row_key(1)), settings::Missing);
  // With no temporary speeds left, the default-speed tool reports itself disabled.
  EXPECT_FALSE(enabled(set_default_));
  EXPECT_NE(ini_value(settings::Info, settings::Edited), "before");
}

TEST_F(TempSpeeds, SelectRemovesTheClickedLinksSpeedAndRenumbersTheRows) {
  set_speed(along(A, B, 0.5), "optKmph", "30");
  set_speed(along(B, C, 0.5), "optKmph", "40");
  set_speed(along(A, D, 0.5), "optKmph", "50");
  // CmdSelect leaves the tool waiting for a road click and says so in a message.
  choose("CmdSelect");
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"Click on the road to set the default speed"});
  click(set_default_, along(A, B, 0.5));
  ASSERT_EQ(rows().size(), 2u);
  EXPECT_EQ(value(settings::Total), "2");
  // Removing row 1 shifts the rows for links 2 and 3 down to rows 1 and 2, and the key for row 3
  // is gone.
  EXPECT_EQ(value(settings::link_row_key(1)), "2");
  EXPECT_EQ(value(settings::temp_speed_kmph_key(1)), "40");
  EXPECT_EQ(value(settings::link_row_key(2)), "3");
  EXPECT_EQ(value(settings::temp_speed_kmph_key(2)), "50");
  EXPECT_EQ(value(settings::link_row_key(3)), settings::Missing);
  EXPECT_TRUE(testing::same_points(markers(), {along(B, C, 0.7), along(A, D, 0.7)}));

  // A link without a temporary speed changes nothing.
  click(set_default_, along(D, C, 0.5));
  EXPECT_EQ(rows().size(), 2u);
  EXPECT_EQ(value(settings::temp_speed_kmph_key(2)), "50");
}

TEST_F(TempSpeeds, TheToolWithoutSpeedsSaysSo) {
  EXPECT_FALSE(enabled(set_default_));
  ASSERT_TRUE(select(set_default_));
  EXPECT_EQ(take_messages(), std::vector<std::string>{"No features found with TEMPORARY Speed"});
}

TEST_F(TempSpeeds, ATemporarySpeedChangesTheFastestRouteUntilItIsRemoved) {
  auto& state = shared_state();
  state.gRouteType = RouteFastest;
  state.gRoadClassSpeeds[0] = {
      .SpeedKmph = 30, .SpeedMph = 18.64116f, .ClassValue = 1, .Alias = "Town"};
  state.gRoadClassSpeeds[1] = {
      .SpeedKmph = 90, .SpeedMph = 55.92348f, .ClassValue = 2, .Alias = "Motorway"};
  // The way through D is two class-2 links of √2 km each at 90 km/h: 2√2 / 90 × 60 ≈ 1.886
  // minutes, against 4 minutes for the 2 km straight on at 30 km/h.
  const float around = 2 * std::sqrt(2.0f) / 90 * 60;
  EXPECT_FLOAT_EQ(route_cost(A, C), around);
  // At 10 km/h, A-D alone takes about 8.49 minutes, so the straight way becomes the best route.
  set_speed(along(A, D, 0.5), "optKmph", "10");
  EXPECT_FLOAT_EQ(route_cost(A, C), 4.0f) << "minutes straight on at 30 km/h";
  choose("CmdSelect");
  click(set_default_, along(A, D, 0.5));
  EXPECT_FLOAT_EQ(route_cost(A, C), around);
}

} // namespace
} // namespace corvane
