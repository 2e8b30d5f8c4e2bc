/*
 * Tests the link isochrone tool. A click finds the nearest network node, writes each road link's
 * cost from it into the "CV_RESULT" field, and bands the links with a class-breaks renderer built
 * from the zone limits. The fixture creates a fresh tool for each test. click_tool forwards to the
 * base with a left click and no modifier unless told otherwise. The tests also check what the tool
 * refuses, which labels and flag it clears, and when it keeps the existing drawing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/element.h"
#include "host/graphics_container.h"
#include "host/layer.h"
#include "host/renderer.h"
#include "host/symbol.h"
#include "isochrone_fixture.h"
#include "isochrones/link_isochrone.h"
#include "network/state/handler_end.h"
#include "network/state/shared_state.h"

namespace corvane {
namespace {

class LinkIsochroneTool : public testing::IsochroneTest {
protected:
  void SetUp() override {
    IsochroneTest::SetUp();
    tool_ = com::make<LinkIsochrone>();
    create(*tool_);
  }
  void TearDown() override {
    tool_ = nullptr;
    IsochroneTest::TearDown();
  }
  void click_tool(double x, double y, long button = 1, long shift = 0) {
    IsochroneTest::click_tool(*tool_, x, y, button, shift);
  }
  com::ComPtr<host::HostClassBreaksRenderer> bands() {
    // The class-breaks renderer now on the network layer, or null if that layer has another kind
    // of renderer.
    return network_renderer<host::HostClassBreaksRenderer>();
  }
  com::ComPtr<LinkIsochrone> tool_;
};

TEST_F(LinkIsochroneTool, OneClickBandsEveryLinkByItsCost) {
  build_network(testing::row_of_four());
  shared_state().gRouteType = RouteFastest; // 30 km/h: 2 minutes a link
  zones({2, 4, 5});
  click_tool(1000, 0);
  // Far-end costs from (1000, 0); link 4 is reached wholly only at 6 minutes, beyond the cut-off.
  EXPECT_EQ(numbers(*open_features("roads"), "CV_RESULT"), (std::vector<double>{2, 2, 4, 0, 0}));
  EXPECT_TRUE(shared_state().gNetworkResultPresent);
  EXPECT_EQ(shared_state().gLinkCentre.X, 1000);
  // A successful run marks the settings file "EDITED".
  EXPECT_NE(settings_text().find("EDITED"), std::string::npos);

  const auto renderer = bands();
  ASSERT_TRUE(renderer);
  EXPECT_EQ(renderer->Field(), "CV_RESULT");
  // Four breaks: one class below the first limit, whose label is empty, plus one class per zone,
  // 2, 4 and 5.
  ASSERT_EQ(renderer->BreakCount(), 4);
  // A minimum break of -0.001 lets a cost of exactly 0 fall into class 0.
  EXPECT_DOUBLE_EQ(renderer->MinimumBreak(), -0.001);
  const std::vector<std::string> labels{"", "0 - 2 Minutes", "2-4 Minutes", "4-5 Minutes"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(renderer->Label(i), labels[i]) << "class " << i;
  EXPECT_EQ(renderer->ClassOf(0), 0);
  // A cost of 2 sits on the upper bound of the first zone and falls in class 1, not class 2.
  EXPECT_EQ(renderer->ClassOf(2), 1);
  EXPECT_EQ(renderer->ClassOf(4), 2);
  const auto zero = renderer->Symbol(0).as<host::HostSimpleLineSymbol>();
  EXPECT_DOUBLE_EQ(zero->Width(), 1.0);
  EXPECT_DOUBLE_EQ(renderer->Symbol(3).as<host::HostSimpleLineSymbol>()->Width(), 3.0);
  const auto look = renderer.as<host::HostClassBreaksUIProperties>();
  EXPECT_EQ(look->ColorRamp(), "MyCustomRamp");
  EXPECT_FLOAT_EQ(static_cast<float>(look->LowBreak(3)), 0.001F);
}

TEST_F(LinkIsochroneTool, ClickCasesAsATable) {
  build_network(testing::row_of_four());
  struct Case {
    const char* what;
    std::vector<float> zones;
    long button, shift;
    std::vector<std::string> result; // "CV_RESULT" of links 1..5 afterwards
    bool renders;
    std::vector<std::string> messages;
  };
  // Shortest, in km; the refusals come first, while nothing was ever written.
  const std::vector<std::string> none(5, "");
  // Cost from (0, 0) for links 1 to 3; links beyond the largest limit, 3, get 0.
  const std::vector<std::string> up_to_3{"1", "2", "3", "0", "0"};
  // The cases run in order on one network, so the refusals must come before the first write to
  // keep "CV_RESULT" empty.
  const std::vector<Case> cases = {
      {"no zones refuses before anything", {}, 1, 0, none, false, {"Error: Create zones"}},
      {"a largest limit of 0 refuses", {0}, 1, 0, none, false, {"Error: Create zones"}},
      {"one zone writes but keeps the drawing", {3}, 1, 0, up_to_3, false, {}},
      {"a right click with Ctrl runs all the same", {1, 3}, 2, 2, up_to_3, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    user_->messages.clear();
    zones(c.zones);
    // The renderer is captured before the click, so a new renderer object shows that the drawing
    // was replaced.
    const auto before = map()->Layer(0).as<host::HostGeoFeatureLayer>()->Renderer();
    click_tool(0, 0, c.button, c.shift);
    EXPECT_EQ(texts(*open_features("roads"), "CV_RESULT"), c.result);
    EXPECT_EQ(map()->Layer(0).as<host::HostGeoFeatureLayer>()->Renderer() != before, c.renders);
    EXPECT_EQ(messages(), c.messages);
  }
}

TEST_F(LinkIsochroneTool, ACentreTheEngineCannotFindIsRefusedWithItsText) {
  build_network(testing::row_of_four());
  zones({3});
  // Unloading the network base makes the nearest-node lookup fail, and the engine's error text is
  // passed on in the message.
  shared_state().gNetBase->Unload();
  click_tool(0, 0, 1, 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"Error: The nearest network node could not be "
                                                 "found: Error = Network not loaded"});
  // The earlier result is cleared before the click is snapped; no cost is written.
  EXPECT_EQ(texts(*open_features("roads"), "CV_RESULT"), std::vector<std::string>(5, "0"));
}

TEST_F(LinkIsochroneTool, ReplacesItsFlagAndClearsNumberedLabels) {
  build_network(testing::row_of_four());
  zones({1, 2});
  auto& state = shared_state();
  // The larger of the two counts, 3, decides which spaced labels are removed: " 2" and " 3" go, "
  // 4" stays.
  state.gRouteStopCount = 2;
  state.gMultiStopCount = 3;
  for (const char* text : {"Start", "End", "1", " 2", " 3", " 4", "2", "4", "Other"})
    add_text(text, 500, 500);
  click_tool(0, 0);
  // The second click replaces the first click's flag rather than adding one.
  click_tool(2000, 0);
  // Centre labels (" 2") up to the larger count; plain numbers are not this tool's.
  EXPECT_EQ(texts_on_map(), (std::vector<std::string>{" 4", "2", "4", "Other"}));
  // One flag only, at the second centre.
  EXPECT_EQ(markers_on_map(), 1);
  EXPECT_EQ(state.gLinkCentre.X, 2000);
}

} // namespace
} // namespace corvane
