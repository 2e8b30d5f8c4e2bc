/*
 * Checks the calls that ApplyEngineSettings and ApplyCostSettings make on stub engine objects
 * against expected sequences. The stubs record each call, in order, into one CallLog. The fixture
 * resets the shared state and fills it with two road classes, two temporary speeds and one closed
 * link, and each test chooses the route type and units. The last test uses a host view to check
 * when the view is refreshed relative to clearing the result field and sending the weights.
 */
#include <gtest/gtest.h>

#include <string>

#include "com/object.h"
#include "common/apply_engine_settings.h"
#include "host/active_view.h"
#include "network/state/shared_state.h"
#include "support/host_fixture.h"
#include "support/stub_engine.h"
#include "tamix/net_base.h"

namespace corvane {
namespace {

// The call that closes link 4, the closed road of every case.
const std::string close_link_4 = "SetLinkFlags(4, " + std::to_string(tamix::ClosedLinkFlags) + ")";

using testing::CallLog;

class EngineSetUp : public ::testing::Test {
protected:
  void SetUp() override {
    // Resetting here and in TearDown keeps state from one test out of the next.
    reset_shared_state();
    auto& state = shared_state();
    state.gNetBase = com::make<testing::StubNetBase>(&log_);
    state.gNetCalc = com::make<testing::StubNetCalc>(&log_);
    state.gNetworkLayerName = "roads";
    state.gRoadClassCount = 2;
    // Kilometres send SpeedKmph and miles send SpeedMph, both under ClassValue: class 3 goes as
    // SetClassSpeed(3, 50) in kilometres and as (3, 31) in miles.
    state.gRoadClassSpeeds[0] = {.SpeedKmph = 50, .SpeedMph = 31, .ClassValue = 3, .Alias = ""};
    state.gRoadClassSpeeds[1] = {.SpeedKmph = 90, .SpeedMph = 56, .ClassValue = 7, .Alias = ""};
    state.gTempSpeedCount = 2;
    // Temporary speeds and closed links are filled from index 1, so a count of 2 covers entries 1
    // and 2.
    state.gTempSpeeds[1] = {.Link = 0, .SpeedKmph = 10, .SpeedMph = 6};
    state.gTempSpeeds[2] = {.Link = 12, .SpeedKmph = 20, .SpeedMph = 12.5};
    state.gClosedLinkCount = 1;
    state.gClosedLinks[1] = 4;
  }
  void TearDown() override { reset_shared_state(); }

  CallLog log_;
};

TEST_F(EngineSetUp, ShortestInKilometres) {
  shared_state().gRouteType = RouteShortest;
  shared_state().gDistUnits = "Kilometers";
  ApplyEngineSettings();
  // The temporary speed of link number 0 is not sent.
  EXPECT_EQ(log_,
            (CallLog{"SetResultTable(roads.dbf)", "SetResultField(CV_RESULT)",
                     "ClearResultField(-1, 0)", "SetPrimaryDistanceWeight(1)",
                     "SetPrimaryTimeWeight(0)", "ApplyWeights()", "SetSecondaryDistanceWeight(0)",
                     "SetSecondaryTimeWeight(1)", "SetClassSpeed(3, 50)", "SetClassSpeed(7, 90)",
                     "ResetLinkCosts(-1)", "SetTempSpeed(12, 20)", close_link_4}));
}

// The cost set-up alone names no result table and leaves the result field as it is.
TEST_F(EngineSetUp, FastestInMilesSendsTheMilesColumn) {
  shared_state().gRouteType = RouteFastest;
  shared_state().gDistUnits = "Miles";
  ApplyCostSettings();
  EXPECT_EQ(log_,
            (CallLog{"SetPrimaryDistanceWeight(0)", "SetPrimaryTimeWeight(1)", "ApplyWeights()",
                     "SetSecondaryDistanceWeight(1)", "SetSecondaryTimeWeight(0)",
                     "SetClassSpeed(3, 31)", "SetClassSpeed(7, 56)", "ResetLinkCosts(-1)",
                     "SetTempSpeed(12, 12.5)", close_link_4}));
}

TEST_F(EngineSetUp, WithoutClassesOrUnitsLinkCostsAreStillReset) {
  auto& state = shared_state();
  // Route type 0 and units "Default" send no weights and no class speeds, yet ApplyWeights, the
  // link-cost reset and the closure still happen.
  state.gRouteType = 0;
  state.gDistUnits = "Default";
  ApplyCostSettings();
  EXPECT_EQ(log_, (CallLog{"ApplyWeights()", "ResetLinkCosts(-1)", close_link_4}));
  log_.clear();
  state.gDistUnits = "Kilometers";
  state.gRouteType = RouteShortest;
  state.gRoadClassCount = 0;
  state.gTempSpeedCount = 0;
  state.gClosedLinkCount = 0;
  ApplyCostSettings();
  // With every count at zero nothing follows the reset, but the reset itself is still sent.
  EXPECT_EQ(log_.back(), "ResetLinkCosts(-1)");
}

// The result field is emptied, the view partly redrawn, and only then do the weights go.
class RedrawnView : public testing::HostTest {};

TEST_F(RedrawnView, ComesBetweenTheEmptiedResultFieldAndTheWeights) {
  const auto view = com::ComPtr<host::HostMap>(map()).as<host::HostActiveView>();
  ASSERT_TRUE(view);
  class Calc final : public testing::StubNetCalc {
  public:
    explicit Calc(host::HostActiveView& view) : view_(view) {}
    // Notes how many refreshes the view has seen when the result field is emptied.
    std::int32_t ClearResultField(std::int32_t which, std::int32_t unused) override {
      at_clearing = view_.RefreshCount();
      return StubNetCalc::ClearResultField(which, unused);
    }
    void SetPrimaryDistanceWeight(double weight) override {
      at_weights = view_.RefreshCount();
      StubNetCalc::SetPrimaryDistanceWeight(weight);
    }
    int at_clearing = -1;
    int at_weights = -1;

  private:
    host::HostActiveView& view_;
  };
  const auto calc = com::make<Calc>(*view);
  auto& state = shared_state();
  state.gNetBase = com::make<testing::StubNetBase>();
  state.gNetCalc = calc;
  state.gRouteType = RouteShortest;
  ApplyEngineSettings(view.get());
  // With a view given, exactly one refresh lies between the clearing and the weights; without one
  // the counts match, so no refresh happens.
  EXPECT_EQ(calc->at_weights, calc->at_clearing + 1);
  ApplyEngineSettings();
  EXPECT_EQ(calc->at_weights, calc->at_clearing);
}

} // namespace
} // namespace corvane
