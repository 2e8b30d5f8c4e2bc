/*
 * Tests the isochrone options dialog the way a user would drive it. Each test opens the dialog
 * through the Isochrone command's OnClick with a script that acts on the form. It then checks the
 * list rows, the messages, the shared state and the [ISOCHRONE] section of the settings file. The
 * fixture builds a one-link network and creates the command before each test, and unloads the form
 * after it. Zones are seeded either with zones() or by writing them to the settings file and
 * re-reading the folder snapshot before the dialog opens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/network/frm_isochrone.h"
#include "host/geometry.h"
#include "isochrone_fixture.h"
#include "isochrones/isochrone.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"
#include "win/num_text.h"

namespace corvane {
namespace {

using Script = std::function<void(FrmIsochrone&)>;

// Fixture whose tests all work on the same command object, with helpers that read the dialog's
// list, type a limit into it and cut the zone section out of the settings file.
class IsochroneOptions : public testing::IsochroneTest {
protected:
  void SetUp() override {
    // The base fixture is set up first, so the network and the command are built on top of what it
    // prepares.
    IsochroneTest::SetUp();
    build_network({{{{0, 0}, {1000, 0}}, "Row"}});
    command_ = com::make<Isochrone>();
    create(*command_);
  }
  void TearDown() override {
    // The form is unloaded before the command is released and the base is torn down, in the
    // reverse order of SetUp, so a test that leaves the dialog open does not carry it into the
    // next test.
    gFrmIsochroneForm().Unload();
    command_ = nullptr;
    IsochroneTest::TearDown();
  }
  // Opens the dialog through the command and acts in it as `script` says.
  void open_dialog(const Script& script) {
    // The script has to be registered before OnClick shows the form. The assertion still expects
    // S_OK when the script cancels the dialog.
    user_->expect<FrmIsochrone>("FrmIsochrone", script);
    ASSERT_EQ(command_->OnClick(), com::S_OK);
  }
  // The [ISOCHRONE] section of "Corvane.ini" as it stands in the file.
  std::string zone_section() {
    const std::string text = settings_text();
    // If there is no section header, the result is empty, so a missing section compares unequal to
    // any expected text.
    const auto start = text.find("[ISOCHRONE]");
    if (start == std::string::npos)
      return "";
    // The section ends at the newline before the next "[" header, or at the end of the file. For
    // "[ISOCHRONE]\r\nZone  1= 5\r\n[X]", end is the '\n' before "[X]", so the length end + 1 -
    // start keeps that newline.
    const auto end = text.find("\n[", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
  }
  static std::vector<std::string> rows(FrmIsochrone& dialog) {
    std::vector<std::string> all;
    // Rows are collected in display order, so comparisons also check the order.
    for (int i = 0; i < dialog.List1.ListCount(); ++i)
      all.push_back(dialog.List1.List(i));
    return all;
  }
  static void enter_limit(FrmIsochrone& dialog, int row, const std::string& text) {
    // The row is selected before typing, because Update stores the text into the selected row.
    // With no selection, Delete reports that nothing is selected.
    dialog.List1.SetListIndex(row);
    dialog.Text1.SetText(text);
    dialog.CmdUpdate.Click();
  }
  com::ComPtr<Isochrone> command_;
};

TEST_F(IsochroneOptions, ZonesRoundTripThroughTheSettingsFile) {
  // Starts from an empty zone list, so both zones come from Add.
  zones({});
  open_dialog([](FrmIsochrone& dialog) {
    EXPECT_TRUE(rows(dialog).empty());
    dialog.CmdAdd.Click();
    enter_limit(dialog, 0, "5");
    dialog.CmdAdd.Click();
    // Enter in the limit box stores it too; a decimal comma is the point.
    dialog.List1.SetListIndex(1);
    dialog.Text1.SetText("7,5");
    // The key value "13" is the Enter key. An empty result means the gesture raised no error.
    EXPECT_EQ(dialog.Perform("Text1", {.gesture = forms::Gesture::Key, .value = "13"}), "");
    dialog.CmdOk.Click();
  });
  // Keys in the file read "Zone  1", with two blanks before the number, while list rows read "Zone
  // 1". The comma entry is written as "7.5", and "Total Zones" follows the zones.
  EXPECT_EQ(zone_section(), "[ISOCHRONE]\r\nZone  1= 5\r\nZone  2= 7.5\r\nTotal Zones= 2\r\n");
  const auto& state = shared_state();
  EXPECT_EQ(state.gZoneCount, 2);
  // OK makes the largest limit, 7.5, the cut-off.
  EXPECT_FLOAT_EQ(state.gZoneMax, 7.5F);

  open_dialog([](FrmIsochrone& dialog) {
    EXPECT_EQ(rows(dialog), (std::vector<std::string>{"Zone 1", "Zone 2"}));
    // On reopening, the first row is selected and its limit is shown in the box.
    EXPECT_EQ(dialog.List1.ListIndex(), 0);
    EXPECT_EQ(dialog.Text1.Text(), "5");
    dialog.CmdCancel.Click();
  });
}

// Each case seeds the zones, runs its script and then cancels. The zone values it checks therefore
// show edits that took effect without OK.
TEST_F(IsochroneOptions, EditsAsATable) {
  struct Case {
    const char* what;
    std::vector<float> saved; // the zones in the file when the dialog opens
    Script act;
    std::vector<std::string> rows; // left in the list (the dialog still open)
    std::vector<float> values;     // gZoneValues 1 .. afterwards
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"deleting the second of three relabels and moves the limits up",
       {5, 10, 15},
       [](FrmIsochrone& d) {
         d.List1.SetListIndex(1);
         d.CmdDelete.Click();
         // After a delete, no row is selected and the box is empty, so a further Update has no
         // target until a row is picked.
         EXPECT_EQ(d.List1.ListIndex(), -1);
         EXPECT_EQ(d.Text1.Text(), "");
       },
       {"Zone 1", "Zone 2"},
       {5, 15, 15},
       {}},
      {"deleting with nothing selected",
       {},
       [](FrmIsochrone& d) { d.CmdDelete.Click(); },
       {},
       {},
       {"Select Zone: No selection found"}},
      {"a negative limit is refused",
       {5},
       [](FrmIsochrone& d) { enter_limit(d, 0, "-5"); },
       {"Zone 1"},
       {5},
       {"Error: Enter positive value"}},
      {"a limit beyond single precision is refused",
       {5},
       [](FrmIsochrone& d) { enter_limit(d, 0, "1e39"); },
       {"Zone 1"},
       {5},
       {"Error: Enter 0 or a value from 1E-45 to 3.4E+38"}},
      {"a limit single precision would keep as 0 is refused",
       {5},
       [](FrmIsochrone& d) { enter_limit(d, 0, "1e-300"); },
       {"Zone 1"},
       {5},
       {"Error: Enter 0 or a value from 1E-45 to 3.4E+38"}},
      {"minus zero is 0, a limit as 0 is",
       {5},
       [](FrmIsochrone& d) { enter_limit(d, 0, "-0"); },
       {"Zone 1"},
       {0},
       {}},
      {"a decimal comma is the point",
       {5},
       [](FrmIsochrone& d) { enter_limit(d, 0, "0,5"); },
       {"Zone 1"},
       {0.5},
       {}},
      {"a decimal point, blanks around",
       {5},
       [](FrmIsochrone& d) { enter_limit(d, 0, " 0.5 "); },
       {"Zone 1"},
       {0.5},
       {}},
      {"zero is a limit",
       {5},
       [](FrmIsochrone& d) { enter_limit(d, 0, "0"); },
       {"Zone 1"},
       {0},
       {}},
      {"letters are refused",
       {5},
       [](FrmIsochrone& d) { enter_limit(d, 0, "abc"); },
       {"Zone 1"},
       {5},
       {"Error: Enter positive value"}},
      {"the number before a unit is the limit",
       {5},
       [](FrmIsochrone& d) { enter_limit(d, 0, "7.5 min"); },
       {"Zone 1"},
       {7.5},
       {}},
      {"a time in another unit is refused naming the zones' unit",
       {5},
       [](FrmIsochrone& d) { enter_limit(d, 0, "11 s"); },
       {"Zone 1"},
       {5},
       {"Error: Enter a time in min"}},
      {"a word after the number is refused naming the unit",
       {5},
       [](FrmIsochrone& d) { enter_limit(d, 0, "12abc"); },
       {"Zone 1"},
       {5},
       {"Error: Enter a time in min"}},
      {"for the shortest routes the limit is a distance in the network's units",
       {5},
       [](FrmIsochrone& d) {
         // The route type is changed after the dialog opened, and Update still checks the unit
         // against it: under the shortest route the limit must be a distance.
         shared_state().gRouteType = RouteShortest;
         enter_limit(d, 0, "2.5 km");
       },
       {"Zone 1"},
       {2.5},
       {}},
      {"for the shortest routes minutes are refused",
       {5},
       [](FrmIsochrone& d) {
         shared_state().gRouteType = RouteShortest;
         enter_limit(d, 0, "7.5 min");
       },
       {"Zone 1"},
       {5},
       {"Error: Enter a distance in km"}},
      {"blanks inside a number are skipped",
       {5},
       [](FrmIsochrone& d) { enter_limit(d, 0, "1 000"); },
       {"Zone 1"},
       {1000},
       {}},
      {"a unit before the number is refused",
       {5},
       [](FrmIsochrone& d) { enter_limit(d, 0, "min 7.5"); },
       {"Zone 1"},
       {5},
       {"Error: Enter positive value"}},
      {"digits grouped by a comma are refused",
       {5},
       [](FrmIsochrone& d) { enter_limit(d, 0, "1,000.5"); },
       {"Zone 1"},
       {5},
       {"Error: Enter positive value"}},
      {"an empty entry is refused",
       {5},
       [](FrmIsochrone& d) { enter_limit(d, 0, ""); },
       {"Zone 1"},
       {5},
       {"Error: Enter positive value"}},
      {"adding appends a zone at 0 without moving the selection",
       {5},
       [](FrmIsochrone& d) {
         d.CmdAdd.Click();
         EXPECT_EQ(d.List1.ListIndex(), 0);
       },
       {"Zone 1", "Zone 2"},
       {5, 0},
       {}},
  };
  // Every case resets the messages, the route type, the distance units, the zones in state and in
  // the file, and the snapshot, so no case inherits another's edits.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    user_->messages.clear();
    auto& state = shared_state();
    state.gRouteType = RouteFastest;
    state.gDistUnits = "Kilometers";
    zones(c.saved);
    // write_zones returns a false value when it succeeds.
    ASSERT_FALSE(settings::write_zones(NetworkIniFile(path()), c.saved));
    shared_state().gFolderSnapshot.read_settings(path());
    std::vector<std::string> left;
    open_dialog([&](FrmIsochrone& dialog) {
      c.act(dialog);
      left = rows(dialog);
      dialog.CmdCancel.Click();
    });
    EXPECT_EQ(left, c.rows);
    for (std::size_t i = 0; i < c.values.size(); ++i)
      EXPECT_FLOAT_EQ(state.gZoneValues[static_cast<std::int32_t>(i + 1)], c.values[i]) << i;
    EXPECT_EQ(messages(), c.messages);
  }
}

// The polygon tools draw a bounded number of zones: a full list takes no further row until one
// is deleted.
TEST_F(IsochroneOptions, AFullZoneListTakesNoFurtherZone) {
  // Written as one section at the end of the file (a write per key would take seconds).
  const std::string ini = NetworkIniFile(path());
  // The old section is removed first, so the appended one is the only [ISOCHRONE] in the file.
  ASSERT_FALSE(settings::delete_section(ini, settings::Isochrone));
  {
    // Binary mode keeps "\r\n" as written, and app adds the new section after everything already
    // in the file.
    std::ofstream file(ini, std::ios::binary | std::ios::app);
    file << "[" << settings::Isochrone << "]\r\n";
    // Limits 1 through MaxZoneCount are ascending, so the order check raises no message and only
    // the size refusal is expected.
    for (std::int32_t zone = 1; zone <= settings::MaxZoneCount; ++zone)
      file << settings::zone_key(zone) << "=" << win::NumText(zone) << "\r\n";
    file << settings::TotalZones << "=" << win::NumText(settings::MaxZoneCount) << "\r\n";
  }
  // The snapshot is re-read because the file was written directly, without the settings helpers.
  shared_state().gFolderSnapshot.read_settings(path());
  int refused = 0, after_delete = 0;
  open_dialog([&](FrmIsochrone& dialog) {
    dialog.CmdAdd.Click();
    // Taken after a refused Add, so it equals MaxZoneCount if no row was appended.
    refused = dialog.List1.ListCount();
    dialog.List1.SetListIndex(0);
    dialog.CmdDelete.Click();
    // After one delete the list has room again, so this Add is accepted and the count goes back to
    // MaxZoneCount.
    dialog.CmdAdd.Click();
    after_delete = dialog.List1.ListCount();
    dialog.CmdCancel.Click();
  });
  EXPECT_EQ(refused, settings::MaxZoneCount);
  EXPECT_EQ(after_delete, settings::MaxZoneCount);
  // Exactly one message: the first Add is refused, and the Add after the delete is not.
  EXPECT_EQ(messages(), (std::vector<std::string>{"Too many zones: The zone list holds at most " +
                                                  std::to_string(settings::MaxZoneCount) +
                                                  " zones, the most the polygon tools can draw"}));
}

TEST_F(IsochroneOptions, OkChecksTheOrderAndStoresOnlyWhenItPasses) {
  auto& state = shared_state();
  ASSERT_FALSE(settings::write_zones(NetworkIniFile(path()), {5, 10}));
  shared_state().gFolderSnapshot.read_settings(path());
  const std::string before = zone_section();
  bool still_open = false;
  open_dialog([&](FrmIsochrone& dialog) {
    // Setting row 0 of {5, 10} to 20 puts the limits out of order.
    enter_limit(dialog, 0, "20");
    dialog.CmdOk.Click();
    // Read before the script ends. It shows that OK left the form up after the order message.
    still_open = dialog.Visible();
  });
  EXPECT_TRUE(still_open);
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Info: Enter zone values in ascending order for better result"}));
  // A refused OK writes nothing, so the section and the zone count stay as they were.
  EXPECT_EQ(zone_section(), before);
  EXPECT_EQ(state.gZoneCount, 2);

  // A file whose zones are out of order is listed in order, and says so; OK saves that order.
  ASSERT_FALSE(settings::write_zones(NetworkIniFile(path()), {10, 5}));
  shared_state().gFolderSnapshot.read_settings(path());
  open_dialog([](FrmIsochrone& dialog) { dialog.CmdOk.Click(); });
  // The warning comes from reading the out-of-order file, not from OK.
  EXPECT_EQ(messages().back(), "Network Settings: " + NetworkIniFile(path()) +
                                   ": [ISOCHRONE] \"Zone  2\" gives \"5\", below the \"10\" of "
                                   "\"Zone  1\"; the zones are put in ascending order.");
  // Saving the sorted {5, 10} gives text equal to the first file.
  EXPECT_EQ(zone_section(), before);

  // Equal neighbours pass; a new maximum is the cut-off.
  ASSERT_FALSE(settings::write_zones(NetworkIniFile(path()), {5, 5, 10}));
  shared_state().gFolderSnapshot.read_settings(path());
  open_dialog([](FrmIsochrone& dialog) { dialog.CmdOk.Click(); });
  // {5, 5, 10} passes the check, and the cut-off becomes the largest limit, 10.
  EXPECT_FLOAT_EQ(state.gZoneMax, 10);

  // An emptied list leaves no zones and no cut-off.
  open_dialog([](FrmIsochrone& dialog) {
    // Each delete clears the selection, so row 0 is selected again before each of the three
    // deletes.
    for (int i = 0; i < 3; ++i) {
      dialog.List1.SetListIndex(0);
      dialog.CmdDelete.Click();
    }
    dialog.CmdOk.Click();
  });
  // An empty list still writes its count, "Total Zones= 0", and no zone keys.
  EXPECT_EQ(zone_section(), "[ISOCHRONE]\r\nTotal Zones= 0\r\n");
  EXPECT_EQ(state.gZoneCount, 0);
  EXPECT_FLOAT_EQ(state.gZoneMax, 0);
}

// A settings file that cannot be replaced is named; the dialog stays open and the file as it was.
TEST_F(IsochroneOptions, OkOnAnUnwritableSettingsFileSaysSoAndStaysOpen) {
  const std::string ini = NetworkIniFile(path());
  ASSERT_FALSE(settings::write_zones(ini, {5, 10}));
  shared_state().gFolderSnapshot.read_settings(path());
  const std::string before = settings_text();
  // The file is made owner-read-only so that OK cannot replace it.
  std::filesystem::permissions(ini, std::filesystem::perms::owner_read);
  bool still_open = false;
  open_dialog([&](FrmIsochrone& dialog) {
    enter_limit(dialog, 1, "12");
    dialog.CmdOk.Click();
    still_open = dialog.Visible();
  });
  // Write permission is restored as soon as the dialog closes, before any check, so the file is
  // writable again for the rest of the test and for teardown.
  std::filesystem::permissions(ini, std::filesystem::perms::owner_all);
  EXPECT_TRUE(still_open);
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Error: " + ini +
                            " could not be written: it is read-only. The change is not saved."}));
  // The whole file, not just the zone section, must be byte for byte as before.
  EXPECT_EQ(settings_text(), before);
}

// The overlap option and a limit update change the shared state at once and survive Cancel. The
// cut-off and the file change only on OK.
TEST_F(IsochroneOptions, CancelKeepsWhatTookEffectAtOnce) {
  auto& state = shared_state();
  ASSERT_FALSE(settings::write_zones(NetworkIniFile(path()), {5, 10}));
  shared_state().gFolderSnapshot.read_settings(path());
  state.gAllowOverlap = Overlap::Allowed;
  open_dialog([](FrmIsochrone& dialog) {
    EXPECT_EQ(dialog.OverlapOpt.Value(), 1);
    dialog.OverlapOpt.SetValue(0);
    enter_limit(dialog, 1, "12");
    dialog.CmdCancel.Click();
  });
  EXPECT_EQ(state.gAllowOverlap, Overlap::None);
  // Slot 2 holds the updated 12, while the cut-off stays at the saved 10 because only OK
  // recomputes it.
  EXPECT_FLOAT_EQ(state.gZoneValues[2], 12);
  EXPECT_FLOAT_EQ(state.gZoneMax, 10);
  open_dialog([](FrmIsochrone& dialog) {
    dialog.List1.SetListIndex(1);
    // The reopened dialog shows the saved 10, not the 12 in gZoneValues, so the list is loaded
    // from the saved settings. This script does not close the form; TearDown unloads it.
    EXPECT_EQ(dialog.Text1.Text(), "10");
  });
}

TEST_F(IsochroneOptions, OffersThePolygonLayersOfTheMapForClipping) {
  const std::vector<host::Path> square{{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}};
  // Six layers are added. Only polygon layers whose name is not one of the tools' own outputs are
  // offered. "isopoly" in the folder "other" is still offered, and the point layer is never
  // offered.
  add_layer(shapefile("parks", host::geometry_polygon, square), "Parks");
  add_layer(shapefile("IsoPoly", host::geometry_polygon, square), "Old zones");
  add_layer(shapefile("isopoly", host::geometry_polygon, square, "other"), "Lakes");
  add_layer(shapefile("stops", host::geometry_point, {{{1, 1}}}), "Stops");
  add_layer(shapefile("BatchIsochrone", host::geometry_polygon, square), "Batch");
  add_layer(shapefile("towns", host::geometry_polygon, square), "Towns");
  auto& state = shared_state();

  // Map order is top first: Towns, Lakes (another case of an own output's name), Parks.
  const std::vector<std::string> offered{"Towns", "Lakes", "Parks"};
  for (const auto& [wanted, shown] : std::vector<std::pair<std::string, std::string>>{
           {"Lakes", "Lakes"}, {"Gone", "Towns"}, {"", "Towns"}}) {
    SCOPED_TRACE(wanted);
    state.gClipLayerName = wanted;
    open_dialog([&](FrmIsochrone& dialog) {
      std::vector<std::string> listed;
      for (int i = 0; i < dialog.ClipCombo.ListCount(); ++i)
        listed.push_back(dialog.ClipCombo.List(i));
      EXPECT_EQ(listed, offered);
      EXPECT_EQ(dialog.ClipCombo.Text(), shown);
      dialog.CmdCancel.Click();
    });
  }

  // Picking a layer while clipping is ticked clips to it at once.
  open_dialog([](FrmIsochrone& dialog) {
    dialog.ClipPoly.SetValue(1);
    // Index 2 of Towns, Lakes, Parks is Parks, and picking it changes the state before any OK.
    dialog.ClipCombo.SetListIndex(2);
    dialog.CmdCancel.Click();
  });
  EXPECT_EQ(state.gClipLayerName, "Parks");
  EXPECT_EQ(state.gClipMode, ClipMode::ToLayer);

  // OK stores the polygon options.
  open_dialog([](FrmIsochrone& dialog) {
    EXPECT_EQ(dialog.ClipPoly.Value(), 1);
    dialog.Check1.SetValue(1);
    // A name typed into the combo that matches no listed layer is stored as it is.
    dialog.ClipCombo.SetText("Typed");
    dialog.CmdOk.Click();
  });
  EXPECT_TRUE(state.gDoughnut);
  EXPECT_EQ(state.gClipLayerName, "Typed");
  EXPECT_EQ(state.gClipMode, ClipMode::ToLayer);
}

TEST_F(IsochroneOptions, WithoutPolygonLayersClippingIsOff) {
  auto& state = shared_state();
  // Clip mode is preset to ToLayer, although the map holds no polygon layer.
  state.gClipMode = ClipMode::ToLayer;
  open_dialog([](FrmIsochrone& dialog) {
    EXPECT_FALSE(dialog.ClipCombo.Enabled());
    EXPECT_FALSE(dialog.ClipPoly.Enabled());
    EXPECT_EQ(dialog.ClipPoly.Value(), 0);
    dialog.CmdCancel.Click();
  });
  // The mode is forced Off even though the dialog was cancelled.
  EXPECT_EQ(state.gClipMode, ClipMode::Off);
}

TEST_F(IsochroneOptions, RefusesInAnEditSession) {
  // With an edit session active, OnClick still returns S_OK but shows only a message.
  shared_state().gEditSessionActive = true;
  ASSERT_EQ(command_->OnClick(), com::S_OK);
  EXPECT_EQ(messages(), (std::vector<std::string>{"Edit Mode: Session in edit mode"}));
  // The user sees exactly one thing, the message, so the dialog never opens.
  EXPECT_EQ(user_->seen.size(), 1U);
}

} // namespace
} // namespace corvane
