#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "forms/form.h"
#include "maintenance_fixture.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"
#include "program_pipe.h"

namespace corvane {
namespace {

using forms::Gesture;
using testing::A;
using testing::B;
using testing::C;
using testing::D;
using testing::ProgramPipe;
using testing::XY;

// What the settings hold, as an opening reads them into the shared state.
struct Held {
  std::vector<std::int32_t> closed;
  std::vector<std::pair<std::int32_t, double>> speeds; // link, km/h
  std::vector<float> class_mph;                        // rows 0, 1
  std::vector<float> zones;
  TourKind tour = TourKind::StartEnd;
  std::string route_type; // [INFO] "ROUTE TYPE", which the route options show

  friend bool operator==(const Held&, const Held&) = default;
};

void PrintTo(const Held& held, std::ostream* out) {
  *out << "closed";
  for (const auto link : held.closed)
    *out << " " << link;
  *out << "; speeds";
  for (const auto& [link, kmph] : held.speeds)
    *out << " " << link << "@" << kmph;
  *out << "; class mph";
  for (const auto mph : held.class_mph)
    *out << " " << mph;
  *out << "; zones";
  for (const auto zone : held.zones)
    *out << " " << zone;
  *out << "; tour " << static_cast<int>(held.tour) << "; route " << held.route_type;
}

// One program's part: `act` works in the folder and calls `pause` once, at the moment it
// has read what it acts on (its dialog shown, or before its click); it is held there until the
// programs before it have saved.
using Part = std::function<void(const std::function<void()>& pause)>;

// Programs on one network folder, each with the network open: the first is this test program,
// the others are forked from it once the network is open, so that each holds what it read then.
// Every program first goes as far as its pause; then they save one after the other, in their
// order, each held until the one before it has saved. A fresh opening afterwards must show every
// change each made, and nothing else.
class InterleavedSaves : public testing::MaintenanceTest {
public:
  using MaintenanceTest::along;

  void SetUp() override {
    MaintenanceTest::SetUp();
    build();
  }

  // Runs the parts as programs of their own (the first here); returns what each of the others
  // was told.
  std::vector<std::string> run(const std::vector<Part>& parts) {
    struct Other {
      pid_t pid = 0;
      std::unique_ptr<ProgramPipe> go, told;
    };
    std::vector<Other> others;
    for (std::size_t i = 1; i < parts.size(); ++i) {
      Other other{0, std::make_unique<ProgramPipe>(), std::make_unique<ProgramPipe>()};
      other.pid = fork();
      if (other.pid == 0) {
        take_messages();
        parts[i]([&] {
          other.told->send("paused");
          other.go->receive();
        });
        other.told->send(joined(take_messages()));
        other.told->send(lists_held());
        _exit(::testing::Test::HasFailure() ? 1 : 0);
      }
      EXPECT_EQ(other.told->receive(), "paused");
      others.push_back(std::move(other));
    }
    parts[0]([] {});
    std::vector<std::string> told;
    for (auto& other : others) {
      other.go->send("go");
      told.push_back(other.told->receive());
      last_held_ = other.told->receive();
      int status = 0;
      EXPECT_EQ(waitpid(other.pid, &status, 0), other.pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    return told;
  }

  // The closed roads and temporary speeds this program holds, with the count of its markers.
  std::string lists_held() {
    const auto& state = shared_state();
    std::string text = "closed";
    for (std::int32_t row = 1; row <= state.gClosedLinkCount; ++row)
      text += " " + std::to_string(state.gClosedLinks[row]);
    text += "; speeds";
    for (std::int32_t row = 1; row <= state.gTempSpeedCount; ++row)
      text += " " + std::to_string(static_cast<std::int32_t>(state.gTempSpeeds[row].Link));
    return text + "; markers " + std::to_string(markers().size());
  }
  static std::string lists_of(const Held& held) {
    std::string text = "closed";
    for (const auto link : held.closed)
      text += " " + std::to_string(link);
    text += "; speeds";
    for (const auto& [link, kmph] : held.speeds)
      text += " " + std::to_string(link);
    return text + "; markers " + std::to_string(held.closed.size() + held.speeds.size());
  }

  // What the last program to save held afterwards (lists_held).
  std::string last_held_;

  static std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
      text += (text.empty() ? "" : "\n") + line;
    return text;
  }

  // What a program that opens the folder's network now finds.
  Held fresh_opening() {
    auto& state = shared_state();
    state.gNetworkFolder.clear();
    state.gNetworkState = NetworkClosed;
    EXPECT_EQ(create_->OnClick(), com::S_OK);
    EXPECT_EQ(state.gNetworkState, NetworkLoaded);
    Held held;
    for (std::int32_t row = 1; row <= state.gClosedLinkCount; ++row)
      held.closed.push_back(state.gClosedLinks[row]);
    for (std::int32_t row = 1; row <= state.gTempSpeedCount; ++row)
      held.speeds.emplace_back(static_cast<std::int32_t>(state.gTempSpeeds[row].Link),
                               state.gTempSpeeds[row].SpeedKmph);
    for (std::int32_t row = 0; row < state.gRoadClassCount; ++row)
      held.class_mph.push_back(state.gRoadClassSpeeds[row].SpeedMph);
    for (std::int32_t zone = 1; zone <= state.gZoneCount; ++zone)
      held.zones.push_back(state.gZoneValues[zone]);
    held.tour = state.gTspMode.kind;
    held.route_type = settings::read(NetworkIniFile(path()), settings::Info, settings::RouteType);
    return held;
  }

  // A fresh opening of the network as built: the start of every row, and what a row changes.
  static Held as_built() {
    return {.closed = {},
            .speeds = {},
            .class_mph = {1, 1},
            .zones = {5, 10, 15},
            .tour = TourKind::RoundTrip,
            .route_type = "Shortest"};
  }

  // The parts of the programs.
  Part close_road(XY at) {
    return [this, at](const std::function<void()>& pause) {
      const auto tool = command("Corvane.CloseLink");
      pause();
      ASSERT_TRUE(select(tool));
      click(tool, at);
    };
  }
  Part open_road(XY at) {
    return [this, at](const std::function<void()>& pause) {
      const auto tool = command("Corvane.OpenLink");
      pause();
      on_form("FrmDefRoadSp",
              [](forms::IForm& shown) { testing::perform(shown, "CmdSelect", Gesture::Click); });
      ASSERT_TRUE(select(tool));
      click(tool, at);
    };
  }
  // Answers "All" to the open-road tool's question, which is up while the programs before save.
  Part open_all() {
    return [this](const std::function<void()>& pause) {
      const auto tool = command("Corvane.OpenLink");
      on_form("FrmDefRoadSp", [&](forms::IForm& shown) {
        pause();
        testing::perform(shown, "CmdAll", Gesture::Click);
      });
      ASSERT_TRUE(select(tool));
    };
  }
  Part temp_speed(XY at, std::string kmph) {
    return [this, at, kmph](const std::function<void()>& pause) {
      const auto tool = command("Corvane.SetDynSpeed");
      pause();
      on_form("FrmDynaRoadSP", [kmph](forms::IForm& shown) {
        testing::perform(shown, "optKmph", Gesture::Click);
        testing::perform(shown, "Text1", Gesture::Set, kmph);
        testing::perform(shown, "CmdUpdate", Gesture::Click);
      });
      ASSERT_TRUE(select(tool));
      click(tool, at);
    };
  }
  // A dialog opened by a command, worked by `act` up to the pause, and then by `finish`.
  Part dialog(std::string prog_id, std::string form, std::function<void(forms::IForm&)> act,
              std::string finish = "CmdOk") {
    return [this, prog_id, form, act, finish](const std::function<void()>& pause) {
      on_form(form, [&](forms::IForm& shown) {
        act(shown);
        pause();
        testing::perform(shown, finish, Gesture::Click);
      });
      ASSERT_EQ(command(prog_id)->OnClick(), com::S_OK);
    };
  }
  Part class_speed(std::string row, std::string mph) {
    return dialog("Corvane.SpeedSet", "FrmSetSpeed", [row, mph](forms::IForm& shown) {
      testing::perform(shown, "optmile", Gesture::Click);
      testing::perform(shown, "List1", Gesture::Select, row);
      testing::perform(shown, "txtspdval", Gesture::Set, mph);
      testing::perform(shown, "CmdUpdate", Gesture::Click);
    });
  }
  Part zone_limit(std::string row, std::string limit, bool added) {
    return dialog("Corvane.Isochrone", "FrmIsochrone", [row, limit, added](forms::IForm& shown) {
      if (added)
        testing::perform(shown, "CmdAdd", Gesture::Click);
      testing::perform(shown, "List1", Gesture::Select, row);
      testing::perform(shown, "Text1", Gesture::Set, limit);
      testing::perform(shown, "CmdUpdate", Gesture::Click);
    });
  }
};

Held changed(const std::function<void(Held&)>& change) {
  auto held = InterleavedSaves::as_built();
  change(held);
  return held;
}

struct Interleaving {
  const char* name;
  bool road_1_closed_before; // by the one program, before the others start
  std::function<std::vector<Part>(InterleavedSaves&)> parts;
  Held after;
};

void PrintTo(const Interleaving& interleaving, std::ostream* out) {
  *out << interleaving.name;
}

class EachInterleaving : public InterleavedSaves,
                         public ::testing::WithParamInterface<Interleaving> {};

TEST_P(EachInterleaving, LosesNothingAnyProgramSaved) {
  const auto& c = GetParam();
  if (c.road_1_closed_before) {
    const auto tool = command("Corvane.CloseLink");
    ASSERT_TRUE(select(tool));
    click(tool, along(A, B, 0.5));
  }
  take_messages();
  const auto told = run(c.parts(*this));
  for (const auto& other : told)
    EXPECT_EQ(other.find("could not"), std::string::npos) << other;
  // The last program to save holds every program's closures and speeds, each with its marker.
  EXPECT_EQ(last_held_, lists_of(c.after));
  take_messages();
  EXPECT_EQ(fresh_opening(), c.after);
}

using I = InterleavedSaves;
INSTANTIATE_TEST_SUITE_P(
    TwoAndThreePrograms, EachInterleaving,
    ::testing::Values(
        Interleaving{"close_close", false,
                     [](I& t) {
                       return std::vector<Part>{t.close_road(I::along(B, C, 0.5)),
                                                t.close_road(I::along(A, D, 0.5))};
                     },
                     changed([](Held& h) {
                       h.closed = {2, 3};
                     })},
        Interleaving{"close_open", true,
                     [](I& t) {
                       return std::vector<Part>{t.close_road(I::along(B, C, 0.5)),
                                                t.open_road(I::along(A, B, 0.5))};
                     },
                     changed([](Held& h) { h.closed = {2}; })},
        Interleaving{"open_close", true,
                     [](I& t) {
                       return std::vector<Part>{t.open_road(I::along(A, B, 0.5)),
                                                t.close_road(I::along(B, C, 0.5))};
                     },
                     changed([](Held& h) { h.closed = {2}; })},
        // "All" opens the roads the user saw closed, not one another program closed while the
        // question was up.
        Interleaving{"close_while_another_opens_all", true,
                     [](I& t) {
                       return std::vector<Part>{t.close_road(I::along(B, C, 0.5)), t.open_all()};
                     },
                     changed([](Held& h) { h.closed = {2}; })},
        Interleaving{"temporary_speed_twice", false,
                     [](I& t) {
                       return std::vector<Part>{t.temp_speed(I::along(A, B, 0.5), "30"),
                                                t.temp_speed(I::along(B, C, 0.5), "50")};
                     },
                     changed([](Held& h) {
                       h.speeds = {{1, 30}, {2, 50}};
                     })},
        Interleaving{
            "class_speeds_twice", false,
            [](I& t) {
              return std::vector<Part>{t.class_speed("#0", "40"), t.class_speed("#1", "60")};
            },
            changed([](Held& h) {
              h.class_mph = {40, 60};
            })},
        Interleaving{"zones_twice", false,
                     [](I& t) {
                       return std::vector<Part>{t.zone_limit("#3", "20", true),
                                                t.zone_limit("#0", "7", false)};
                     },
                     changed([](Held& h) {
                       h.zones = {7, 10, 15, 20};
                     })},
        Interleaving{"tsp_options_and_route_options", false,
                     [](I& t) {
                       return std::vector<Part>{
                           t.dialog("Corvane.TspOption", "FrmTsp",
                                    [](forms::IForm& shown) {
                                      testing::perform(shown, "OptSO", Gesture::Click);
                                    }),
                           t.dialog("Corvane.RouteOptions", "Routeoptpro", [](forms::IForm& shown) {
                             testing::perform(shown, "OptFirstest", Gesture::Click);
                           })};
                     },
                     changed([](Held& h) {
                       h.tour = TourKind::StartOnly;
                       h.route_type = "Fastest";
                     })},
        Interleaving{"three_programs_close_a_road_each", false,
                     [](I& t) {
                       return std::vector<Part>{t.close_road(I::along(B, C, 0.5)),
                                                t.close_road(I::along(A, D, 0.5)),
                                                t.close_road(I::along(D, C, 0.5))};
                     },
                     changed([](Held& h) {
                       h.closed = {2, 3, 4};
                     })},
        Interleaving{"three_programs_closure_speed_zone", true,
                     [](I& t) {
                       return std::vector<Part>{t.close_road(I::along(B, C, 0.5)),
                                                t.temp_speed(I::along(A, D, 0.5), "25"),
                                                t.zone_limit("#2", "12", false)};
                     },
                     changed([](Held& h) {
                       h.closed = {1, 2};
                       h.speeds = {{3, 25}};
                       h.zones = {5, 10, 12};
                     })}),
    [](const ::testing::TestParamInfo<Interleaving>& info) { return info.param.name; });

} // namespace
} // namespace corvane
