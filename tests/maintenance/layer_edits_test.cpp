#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/check_network_ready.h"
#include "host/row.h"
#include "maintenance_fixture.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"

namespace corvane {
namespace {

using testing::A;
using testing::at;
using testing::B;
using testing::C;
using testing::D;

// The road layer edited right after a route, by another program: in its shapes, or in its road
// classes alone. The pre-check refuses to compute on the old network, the next opening builds
// it again, and the route follows the edit. What the route wrote into the layer's table (the
// result field) is no edit: the network is loaded as it is.
class LayerEdits : public testing::MaintenanceTest {
protected:
  void SetUp() override {
    MaintenanceTest::SetUp();
    build();
    // Class 1 at 30 km/h, class 2 at 90 km/h.
    const auto speeds = SpeedClassFile(path());
    ASSERT_FALSE(settings::write_road_class_speed(speeds, 1, 30 * 0.621372f));
    ASSERT_FALSE(settings::write_road_class_speed(speeds, 2, 90 * 0.621372f));
    reopen();
  }

  // The route from A to C, its links written into the result field as the route tool writes
  // them: its cost.
  float route(std::int32_t type) {
    shared_state().gRouteType = type;
    const float cost = route_cost(A, C);
    EXPECT_EQ(shared_state().gNetCalc->MarkPathInResult(-1, 0), 0);
    return cost;
  }

  // Closes the network and opens it again: what the opening said last.
  std::string reopened() {
    take_messages();
    EXPECT_EQ(close_->OnClick(), com::S_OK);
    EXPECT_EQ(create_->OnClick(), com::S_OK);
    const auto said = take_messages();
    return said.empty() ? "" : said.back();
  }

  void edit_feature(std::int32_t link, const std::function<void(host::HostFeature&)>& edit) {
    const auto features = roads_->FeatureClass();
    com::ComPtr<host::HostFeature> feature;
    ASSERT_EQ(features->GetFeature(link, &feature), com::S_OK);
    edit(*feature);
    ASSERT_EQ(feature->Store(), com::S_OK);
  }

  bool ready() {
    take_messages();
    return CheckNetworkReady(map());
  }
};

TEST_F(LayerEdits, AnEditRightAfterARouteIsBuiltAgainAndRoutedOn) {
  EXPECT_FLOAT_EQ(route(RouteShortest), 2.0f) << "A-B-C";
  EXPECT_TRUE(ready()) << "the route's results are no edit";
  EXPECT_EQ(reopened(), "Network loaded successfully");

  // Link A-B bent through (500, 500): 1.414 km, and A-B-C 2.414 km, still shorter than A-D-C.
  edit_feature(0, [](host::HostFeature& feature) {
    feature.SetShape(testing::polyline({at(A), at({500, 500}), at(B)}).get());
  });
  EXPECT_FALSE(ready());
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"Network layer has been modified. Re-Create the network again "
                                     "(close the network, then create it again)."});
  EXPECT_EQ(reopened(), "Network created successfully");
  EXPECT_NEAR(route(RouteShortest), 1 + std::sqrt(2.0f), 1e-5);

  // Fastest: A-D-C in class 2 at 90 km/h, until the classes change places in the table alone.
  EXPECT_NEAR(route(RouteFastest), 2 * std::sqrt(2.0f) / 90 * 60, 1e-4);
  EXPECT_TRUE(ready());
  const auto features = roads_->FeatureClass();
  const int field = features->FindField("CLASS");
  for (std::int32_t link = 0; link < 4; ++link)
    edit_feature(link, [&](host::HostFeature& feature) {
      ASSERT_EQ(feature.SetValue(field, link < 2 ? 2.0 : 1.0), com::S_OK);
    });
  EXPECT_FALSE(ready());
  EXPECT_EQ(reopened(), "Network created successfully");
  EXPECT_NEAR(route(RouteFastest), (1 + std::sqrt(2.0f)) / 90 * 60, 1e-4) << "A-B-C at 90 km/h";
  EXPECT_EQ(reopened(), "Network loaded successfully");
}

// One road edited: the rebuild sets aside only the closure and the temporary speed on it, named,
// in a copy of the old file; those on the roads that stayed are in force on the new network, and
// the class-field question proposed the field the network was built with.
TEST_F(LayerEdits, ARebuildAfterOneRoadMovedKeepsWhatIsOnTheOthers) {
  settings::Changes changes;
  settings::replace_closed_links(changes, {1, 4});
  settings::replace_temp_speeds(changes, {{.Link = 1, .SpeedKmph = 10, .SpeedMph = 6.21372},
                                          {.Link = 3, .SpeedKmph = 20, .SpeedMph = 12.42744}});
  ASSERT_FALSE(settings::commit(ini(), changes));
  EXPECT_EQ(reopened(), "Network loaded successfully");
  edit_feature(0, [](host::HostFeature& feature) {
    feature.SetShape(testing::polyline({at(A), at({500, 500}), at(B)}).get());
  });
  user_->handlers["Polylines1"] = [](forms::IForm& shown) {
    testing::perform(shown, "CmdOk", forms::Gesture::Click);
  };
  take_messages();
  EXPECT_EQ(close_->OnClick(), com::S_OK);
  EXPECT_EQ(create_->OnClick(), com::S_OK);
  const auto told = take_messages();
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[1], "Network created successfully");
  EXPECT_NE(told[2].find("1 closed road and 1 temporary speed were not carried over"),
            std::string::npos)
      << told[2];
  EXPECT_NE(told[2].find("(closed road 1 and temporary speed on road 1 of the old build). Those "
                         "on the other roads are carried over"),
            std::string::npos);
  const auto& state = shared_state();
  EXPECT_EQ(state.gClosedLinkCount, 1);
  EXPECT_EQ(state.gClosedLinks[1], 4);
  ASSERT_EQ(state.gTempSpeedCount, 1);
  EXPECT_EQ(state.gTempSpeeds[1].Link, 3);
  // D-C closed: A-B-C, A-B bent, at the 30 km/h of class 1.
  EXPECT_NEAR(route(RouteFastest), (1 + std::sqrt(2.0f)) / 30 * 60, 1e-4);
}

} // namespace
} // namespace corvane
