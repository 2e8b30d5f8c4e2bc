#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "command/folder_turn.h"
#include "common/settings_up_to_date.h"
#include "files/folder_lock.h"
#include "files/replace_file.h"
#include "host/row.h"
#include "maintenance_fixture.h"
#include "network/state/build_mark.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"
#include "network/state/stored_settings.h"
#include "network/state/zone_limits.h"
#include "program_pipe.h"
#include "support/whole_file.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using files::testing::Step;
using testing::A;
using testing::B;
using testing::C;
using testing::D;
using testing::XY;

using Pipe = testing::ProgramPipe;

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines)
    text += (text.empty() ? "" : "\n") + line;
  return text;
}

// Two programs in one network folder: this test program, and another forked from it with the
// same map, which is a program of its own from then on (its own state, its own turn in the
// folder). The other goes first and, once it is inside its work (holding the folder, at a
// replacement step of `pause_at`), lets this one start and lingers a moment, so that this one
// comes upon a folder in use.
class TwoPrograms : public testing::MaintenanceTest {
protected:
  void SetUp() override {
    MaintenanceTest::SetUp();
    build();
    close_link_ = command("Corvane.CloseLink");
    ASSERT_TRUE(select(close_link_));
    click(close_link_, along(A, B, 0.5));
    ASSERT_EQ(closed_links(), std::vector<std::int32_t>{1});
    take_messages();
  }

  struct Program {
    std::function<void()> work;
    std::string pause_at; // the file before whose first replacement step the other may start
  };

  // Runs `first` in the other program and `second` here once the other is inside its work;
  // returns what the other program was told.
  std::string run_together(const Program& first, const std::function<void()>& second) {
    const Pipe go;
    const Pipe told;
    const pid_t other = fork();
    if (other == 0) {
      bool paused = false;
      files::testing::before_step = [&](Step step, const fs::path& target) {
        if (paused || step == Step::sync || target.filename() != first.pause_at)
          return;
        paused = true;
        go.send("go");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
      };
      take_messages();
      first.work();
      files::testing::before_step = nullptr;
      told.send((paused ? "" : "never paused\n") + joined(take_messages()));
      _exit(0);
    }
    EXPECT_EQ(go.receive(), "go");
    second();
    const auto other_told = told.receive();
    int status = 0;
    EXPECT_EQ(waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return other_told;
  }

  // Runs `meanwhile` here while the other program holds the folder and does nothing else.
  void while_the_other_holds_the_folder(const std::function<void()>& meanwhile) {
    const Pipe held;
    const Pipe done;
    const pid_t other = fork();
    if (other == 0) {
      const files::FolderLock lock(path(), std::chrono::seconds(1));
      held.send(lock.held() ? "held" : "not held");
      done.receive();
      _exit(0);
    }
    ASSERT_EQ(held.receive(), "held");
    meanwhile();
    done.send("done");
    int status = 0;
    EXPECT_EQ(waitpid(other, &status, 0), other);
  }

  // A program just started that opens the folder's network: it knows no folder yet.
  void open_as_new_program() {
    auto& state = shared_state();
    state.gNetworkFolder.clear();
    state.gNetworkState = NetworkClosed;
    ASSERT_EQ(create_->OnClick(), com::S_OK);
  }

  void close_road(XY at) { click(close_link_, at); }

  // Another program forked from this one at its making, outside any handler, which does
  // `work` when run() tells it to, and returns what it was told.
  class StandingBy {
  public:
    StandingBy(TwoPrograms& test, std::function<void()> work) {
      child_ = fork();
      if (child_ != 0)
        return;
      go_.receive();
      test.take_messages();
      work();
      told_.send(joined(test.take_messages()));
      _exit(0);
    }
    ~StandingBy() {
      if (!ran_)
        run();
      int status = 0;
      EXPECT_EQ(waitpid(child_, &status, 0), child_);
    }
    std::string run() {
      ran_ = true;
      go_.send("go");
      return told_.receive();
    }

  private:
    Pipe go_, told_;
    pid_t child_ = -1;
    bool ran_ = false;
  };

  // The pseudo-node repair that joins links (the drawn network becomes two roads, A-B-C and
  // A-D-C, renumbered), and the network built again from the joined roads.
  void repair_and_rebuild() {
    user_->answers = {forms::Answer::No, forms::Answer::Yes}; // no join column; the add-in joins
    on_form("Back", [](forms::IForm& shown) {
      testing::perform(shown, "Continue", forms::Gesture::Click);
    });
    on_form("LinkLimit", [](forms::IForm& shown) {
      testing::perform(shown, "Text1", forms::Gesture::Set, "0");
      testing::perform(shown, "Text1", forms::Gesture::Hover);
      testing::perform(shown, "CmdOk", forms::Gesture::Click);
    });
    ASSERT_EQ(command("Corvane.PseudoNodes")->OnClick(), com::S_OK);
    ASSERT_EQ(create_->OnClick(), com::S_OK);
  }

  // The road D-C bent, and the network built again from the layer so: the other links keep their
  // numbers, but their network is another one.
  void bend_road_and_rebuild() {
    com::ComPtr<host::HostFeature> road;
    ASSERT_EQ(roads_->FeatureClass()->GetFeature(3, &road), com::S_OK);
    road->SetShape(
        testing::polyline({testing::at(D), testing::at({1500, 600}), testing::at(C)}).get());
    ASSERT_EQ(road->Store(), com::S_OK);
    open_as_new_program();
  }

  // The files of the folder with their contents.
  std::map<std::string, std::string> folder_files() const {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::directory_iterator(path()))
      found[entry.path().filename().string()] = testing::whole_file(entry.path());
    return found;
  }

  // What a program is told when it acts on a network another program has built again since.
  std::string built_again() const {
    return "Another program has built the network in " + path() +
           " again since it was loaded here, so nothing was done. To work on the network as it "
           "is now, close the network, then create it again.";
  }

  static std::vector<std::int32_t> closed_links() {
    const auto& state = shared_state();
    std::vector<std::int32_t> links;
    for (std::int32_t row = 1; row <= state.gClosedLinkCount; ++row)
      links.push_back(state.gClosedLinks[row]);
    return links;
  }
  std::string stored_closures() const {
    std::string text = ini_value(settings::ClosedRoads, settings::Total);
    for (std::int32_t row = 1;
         row <= settings::read_number(ini(), settings::ClosedRoads, settings::Total); ++row)
      text += " " + ini_value(settings::ClosedRoads, settings::link_row_key(row));
    return text;
  }

  // Runs `steps` in their order, each in the program it names (`here` or `other`), the other
  // program forked from this one beforehand: each waits for the one before to end, so that the
  // interleaving is exact. Returns what the other program was told.
  enum Where { here, other };
  struct Turn {
    Where where;
    std::function<void()> work;
  };
  std::string interleave(const std::vector<Turn>& steps) {
    const Pipe to_other;
    const Pipe to_here;
    const Pipe told;
    const pid_t child = fork();
    const Where me = child == 0 ? other : here;
    const Pipe& mine = me == other ? to_other : to_here;
    const Pipe& theirs = me == other ? to_here : to_other;
    if (me == other)
      take_messages();
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (steps[i].where != me)
        continue;
      if (i > 0 && steps[i - 1].where != me) {
        EXPECT_EQ(mine.receive(), std::to_string(i));
      }
      steps[i].work();
      if (i + 1 < steps.size() && steps[i + 1].where != me)
        theirs.send(std::to_string(i + 1));
    }
    if (me == other) {
      told.send(joined(take_messages()));
      _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    const auto other_told = told.receive();
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return other_told;
  }

  com::ComPtr<host::ICommand> close_link_;
};

// Each interleaving of two programs in one folder: the second waits for the first's turn, so
// that what either saved is in force afterwards, and neither is told a false reason.
TEST_F(TwoPrograms, TakeTurnsSoThatNeitherLosesWhatTheOtherSaved) {
  const std::string created = "Network created successfully";
  const std::string loaded = "Network loaded successfully";
  const struct {
    const char* name;
    std::function<void()> before; // the folder as both programs find it
    Program first;                // the other program's work
    std::function<void()> second; // this program's work
    std::string other_told, told;
    std::vector<std::int32_t> closures; // in force here afterwards, as stored
  } cases[] = {
      {"one closes a road while the other, new, rebuilds",
       [] {},
       {[&] { close_road(along(B, C, 0.5)); }, "Corvane.ini"},
       [&] {
         fs::remove(path("node.bin"));
         open_as_new_program();
       },
       "",
       created,
       {1, 2}},
      // Built again from the same roads, the network is the one this program loaded: the same
      // links with the same lengths, whose numbers name the same roads.
      {"one, new, rebuilds while the other closes a road",
       [&] { fs::remove(path("node.bin")); },
       {[&] { open_as_new_program(); }, "Corvane.ini"},
       [&] { close_road(along(B, C, 0.5)); },
       created,
       "",
       {1, 2}},
      {"both, new, rebuild",
       [&] { fs::remove(path("node.bin")); },
       {[&] { open_as_new_program(); }, "link.spd"},
       [&] { open_as_new_program(); },
       created,
       loaded,
       {1}},
      {"one runs IsoPoly while the other closes a road",
       [] {},
       {[&] {
          const auto tool = command("Corvane.IsoPoly");
          ASSERT_TRUE(select(tool));
          click(tool, A);
        },
        "IsoPoly.shp"},
       [&] { close_road(along(B, C, 0.5)); },
       "",
       "",
       {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    const auto other_told = run_together(c.first, c.second);
    EXPECT_EQ(other_told, c.other_told);
    EXPECT_EQ(joined(take_messages()), c.told);
    EXPECT_EQ(closed_links(), c.closures);
    std::string stored = std::to_string(c.closures.size());
    for (const auto link : c.closures)
      stored += " " + std::to_string(link);
    EXPECT_EQ(stored_closures(), stored);
    for (const auto& entry : fs::directory_iterator(path()))
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    // The next case starts from the one closure again.
    ASSERT_EQ(close_->OnClick(), com::S_OK);
    settings::Changes changes;
    settings::replace_closed_links(changes, {1});
    ASSERT_FALSE(settings::commit(ini(), changes));
    ASSERT_EQ(create_->OnClick(), com::S_OK);
    take_messages();
    ASSERT_EQ(closed_links(), std::vector<std::int32_t>{1});
  }
}

// Whether a command is enabled is answered from the state in memory: while the other program
// holds the folder, the answer comes without a word of the other program.
TEST_F(TwoPrograms, EnabledNeverWaitsForTheOtherProgram) {
  const auto iso_poly = command("Corvane.IsoPoly");
  while_the_other_holds_the_folder([&] {
    for (const auto& asked : {close_link_, iso_poly, close_}) {
      bool enabled = false;
      EXPECT_EQ(asked->Enabled(&enabled), com::S_OK);
      EXPECT_TRUE(enabled);
    }
    EXPECT_EQ(take_messages(), std::vector<std::string>{});
  });
}

// A new program's opening that the other program keeps out of the folder longer than the lock's
// time is refused with the reason, before it has read or written anything there.
TEST_F(TwoPrograms, AnOpeningKeptOutOfTheFolderIsRefusedBeforeItReadsAnything) {
  while_the_other_holds_the_folder([&] {
    fs::remove(path("node.bin"));
    const auto ini_before = ini_text();
    open_as_new_program();
    EXPECT_EQ(take_messages(),
              std::vector<std::string>{"Another program is working in the network "
                                       "folder " +
                                       path() + "; wait for it to finish, then try again."});
    EXPECT_EQ(ini_text(), ini_before);
    EXPECT_FALSE(fs::exists(path("node.bin")));
    EXPECT_FALSE(fs::exists(BuildMarkFile(path())));
  });
}

// Two programs routing in one folder with their clicks interleaved in every order: each route
// ends with its totals or a reason in words, never a bare failure of the handler.
TEST_F(TwoPrograms, RoutesWithInterleavedClicksEachEndWhole) {
  const auto route = command("Corvane.Routefinal");
  ASSERT_TRUE(select(route));
  const auto start = [&] { click(route, A); };
  const auto finish = [&] { click(route, C, 1); };
  const std::vector<std::vector<Turn>> orders = {
      {{here, start}, {other, start}, {here, finish}, {other, finish}},
      {{here, start}, {other, start}, {other, finish}, {here, finish}},
      {{here, start}, {here, finish}, {other, start}, {other, finish}},
      {{other, start}, {here, start}, {here, finish}, {other, finish}},
  };
  // Road 1 is closed: the way runs by D.
  const std::string totals = "Total Distance = 2.828427 Kilometers and Total Time= 105.4503 Minute";
  for (std::size_t i = 0; i < orders.size(); ++i) {
    SCOPED_TRACE("order " + std::to_string(i));
    // Each order starts as from programs without a route of their own (one that the other's
    // replaced is told of, AnotherProgramsRouteTakesThePlaceOfThisOnesAndItsLabelsGo).
    shared_state().gFolderSnapshot.own_outputs = {};
    EXPECT_EQ(interleave(orders[i]), totals);
    EXPECT_EQ(joined(take_messages()), totals);
  }
}

// What this program does on the network it loaded, once another program has repaired the road
// layer and built the network again: each is refused in words, before it computes or writes
// anything, and none shows a success box; a fresh opening then shows only what was chosen.
enum class Act {
  close_road,
  temp_speed,
  route,
  isochrone,
  check,
  update_classes,
  repair,
  class_speed,
  class_name
};

std::string act_name(const ::testing::TestParamInfo<Act>& info) {
  static const char* const names[] = {"CloseRoad", "TempSpeed",  "Route",
                                      "Isochrone", "Check",      "UpdateRoadClasses",
                                      "Repair",    "ClassSpeed", "ClassName"};
  return names[static_cast<int>(info.param)];
}

class AfterTheOthersRepair : public TwoPrograms, public ::testing::WithParamInterface<Act> {
protected:
  // Gives the first road class 30 km/h, or the name "Lanes", in the road-speed dialog: the save
  // is refused, once in words; OK's dialog goes as its Cancel would, EDIT's stays, as after any
  // edit; the program goes on.
  void set_class_speed_or_name(bool speed) {
    on_form("FrmAlias", [](forms::IForm& shown) {
      testing::perform(shown, "Text1", forms::Gesture::Set, "Lanes");
      testing::perform(shown, "CmdOk", forms::Gesture::Click);
    });
    on_form("FrmSetSpeed", [speed](forms::IForm& shown) {
      testing::perform(shown, "List1", forms::Gesture::Select, "#0");
      if (speed) {
        testing::perform(shown, "optkm", forms::Gesture::Click);
        testing::perform(shown, "txtspdval", forms::Gesture::Set, "30");
      }
      EXPECT_EQ(shown.Perform(speed ? "CmdOk" : "CmdEdit", {forms::Gesture::Click, ""}), "");
      EXPECT_EQ(shown.Showing(), !speed);
    });
    ASSERT_EQ(command("Corvane.SpeedSet")->OnClick(), com::S_OK);
  }
};

TEST_P(AfterTheOthersRepair, ActingOnTheOldNetworkIsRefusedInWords) {
  const auto tool_of = [](Act act) -> const char* {
    switch (act) {
    case Act::close_road:
      return "Corvane.CloseLink";
    case Act::temp_speed:
      return "Corvane.SetDynSpeed";
    case Act::route:
      return "Corvane.Routefinal";
    case Act::isochrone:
      return "Corvane.IsoPoly";
    default:
      return nullptr;
    }
  };
  const auto act = GetParam();
  const char* tool_name = tool_of(act);
  const auto tool = tool_name ? command(tool_name) : nullptr;
  if (tool) {
    ASSERT_TRUE(select(tool));
  }
  // A route started before the repair is computed after it.
  if (act == Act::route)
    click(tool, A);
  take_messages();
  std::map<std::string, std::string> before;
  interleave({{other, [&] { repair_and_rebuild(); }},
              {here, [&] {
                 before = folder_files();
                 switch (act) {
                 case Act::route:
                   click(tool, C, 1);
                   break;
                 case Act::check:
                   ASSERT_EQ(command("Corvane.CulDeSac")->OnClick(), com::S_OK);
                   break;
                 case Act::update_classes:
                   ASSERT_EQ(command("Corvane.UpdateClass")->OnClick(), com::S_OK);
                   break;
                 case Act::repair:
                   ASSERT_EQ(command("Corvane.PseudoNodes")->OnClick(), com::S_OK);
                   break;
                 case Act::class_speed:
                 case Act::class_name:
                   // The road-speed dialog shows the classes of the network loaded here.
                   set_class_speed_or_name(act == Act::class_speed);
                   break;
                 default:
                   click(tool, along(B, C, 0.5));
                 }
               }}});
  EXPECT_EQ(take_messages(), std::vector<std::string>{built_again()});
  // Nothing written: no setting under the old build's link numbers, no build mark, no output.
  const auto after = folder_files();
  EXPECT_EQ(after.size(), before.size());
  for (const auto& [name, content] : before) {
    const auto now = after.find(name);
    EXPECT_TRUE(now != after.end() && now->second == content) << name << " changed";
  }
  // The repair set the closure of road 1 aside, in a copy; nothing else was chosen.
  open_as_new_program();
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Network loaded successfully"});
  EXPECT_EQ(closed_links(), std::vector<std::int32_t>{});
  EXPECT_EQ(shared_state().gTempSpeedCount, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfWork, AfterTheOthersRepair,
                         ::testing::Values(Act::close_road, Act::temp_speed, Act::route,
                                           Act::isochrone, Act::check, Act::update_classes,
                                           Act::repair, Act::class_speed, Act::class_name),
                         act_name);

// Picking a tool touches no file: while the other program holds the folder (and would for the
// whole of the lock's patience), each pick answers at once, without a word.
TEST_F(TwoPrograms, PickingAToolNeverWaitsForTheOtherProgram) {
  const std::vector<com::ComPtr<host::ICommand>> tools = {
      close_link_, command("Corvane.Routefinal"), command("Corvane.IsoPoly"),
      command("Corvane.SetDynSpeed"), command("Corvane.TspFinal")};
  while_the_other_holds_the_folder([&] {
    for (const auto& tool : tools)
      EXPECT_TRUE(select(tool));
    EXPECT_EQ(take_messages(), std::vector<std::string>{});
  });
}

// An options dialog opens from what this program read: while the other program holds the
// folder (and would for the whole of the lock's patience), each opens at once, touches no file
// and shows the options as read. Only a save waits for the folder.
TEST_F(TwoPrograms, OptionsDialogsOpenWithoutWaitingForTheOtherProgram) {
  const struct {
    const char* prog_id;
    const char* form;
  } dialogs[] = {{"Corvane.TspOption", "FrmTsp"},
                 {"Corvane.Isochrone", "FrmIsochrone"},
                 {"Corvane.RoutClr", "Coloring"},
                 {"Corvane.SpeedSet", "FrmSetSpeed"}};
  const auto before = ini_text();
  while_the_other_holds_the_folder([&] {
    for (const auto& dialog : dialogs) {
      SCOPED_TRACE(dialog.prog_id);
      bool shown = false;
      on_form(dialog.form, [&](forms::IForm&) { shown = true; });
      EXPECT_EQ(command(dialog.prog_id)->OnClick(), com::S_OK);
      EXPECT_TRUE(shown);
    }
    EXPECT_EQ(take_messages(), std::vector<std::string>{});
  });
  EXPECT_EQ(ini_text(), before);
}

// The about box and the help touch no file of the folder: while the other program holds it,
// and after it has built the network again, each answers at once, without a word of the other.
TEST_F(TwoPrograms, AboutAndHelpNeverWaitForTheOtherProgram) {
  const std::vector<com::ComPtr<host::ICommand>> commands = {command("Corvane.About"),
                                                             command("Corvane.Help")};
  const auto answer_at_once = [&] {
    for (const auto& asked : commands)
      EXPECT_EQ(asked->OnClick(), com::S_OK);
    for (const auto& told : take_messages()) {
      EXPECT_EQ(told.find("Another program"), std::string::npos) << told;
    }
  };
  while_the_other_holds_the_folder(answer_at_once);
  interleave({{other, [&] { repair_and_rebuild(); }}, {here, answer_at_once}});
}

// Closing the network unloads what this program holds and touches no file: while the other
// program holds the folder, it closes at once.
TEST_F(TwoPrograms, ClosingTheNetworkNeverWaitsForTheOtherProgram) {
  while_the_other_holds_the_folder([&] {
    EXPECT_EQ(close_->OnClick(), com::S_OK);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"Network Closed Successfully"});
  });
  EXPECT_EQ(shared_state().gNetworkState, NetworkClosed);
}

// A turn that tells what it read of the settings in a box lets the folder go while the box is
// up; what the other program saved meanwhile is read too before the handler acts.
TEST_F(TwoPrograms, WhatTheOtherSavesWhileATurnTellsOfTheSettingsIsReadBeforeTheHandlerActs) {
  StandingBy closing(*this, [&] { close_road(along(B, C, 0.5)); });
  // A row that names no link: the next turn tells of it in the "Network Settings" box.
  settings::Changes changes;
  settings::set(changes, settings::ClosedRoads, settings::Total, " 2");
  settings::set(changes, settings::ClosedRoads, settings::link_row_key(2), "seven");
  ASSERT_FALSE(settings::commit(ini(), changes));
  bool told_once = false;
  user_->reading = [&](const forms::Message&) {
    if (!std::exchange(told_once, true))
      closing.run();
  };
  const auto route = command("Corvane.Routefinal");
  ASSERT_TRUE(select(route));
  click(route, A);
  user_->reading = nullptr;
  EXPECT_TRUE(told_once);
  EXPECT_EQ(closed_links(), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(markers().size(), 2u);
}

// The route options that find the description field gone open at once too, while the other
// program holds the folder; the file learns it at this program's next turn, as one change on
// top of what the other saved meanwhile.
TEST_F(TwoPrograms, RouteOptionsFindingTheFieldGoneWriteItAtTheNextTurn) {
  StandingBy closing(*this, [&] { close_road(along(B, C, 0.5)); });
  const auto before = ini_text();
  while_the_other_holds_the_folder([&] {
    bool shown = false;
    on_form("Routeoptpro", [&](forms::IForm& form) {
      shown = true;
      testing::perform(form, "CmdCancel", forms::Gesture::Click);
    });
    EXPECT_EQ(command("Corvane.RouteOptions")->OnClick(), com::S_OK);
    EXPECT_TRUE(shown);
    EXPECT_EQ(take_messages(),
              std::vector<std::string>{"No description field found. Add the description field"});
  });
  EXPECT_EQ(ini_text(), before);
  EXPECT_EQ(closing.run(), "");
  close_road(along(A, D, 0.5));
  EXPECT_EQ(take_messages(), std::vector<std::string>{});
  EXPECT_EQ(stored_closures(), "3 1 2 3");
  EXPECT_EQ(ini_value(settings::Info, settings::DescFieldName), "Description Field Not Found");
}

// A box or a dialog shown inside a handler keeps nothing from the other program: meanwhile it
// saves without waiting, or builds the network again, and this program's handler goes on from
// the folder as it is then.
TEST_F(TwoPrograms, ABoxOrADialogInsideAHandlerLetsTheOtherProgramWork) {
  // While this program's dialog asks for a backup, the other closes a road.
  std::string other_told = "not asked";
  user_->answers = {forms::Answer::No};
  {
    StandingBy closing(*this, [&] { close_road(along(B, C, 0.5)); });
    on_form("Back", [&](forms::IForm& shown) {
      other_told = closing.run();
      testing::perform(shown, "Backup", forms::Gesture::Click);
    });
    ASSERT_EQ(command("Corvane.PseudoNodes")->OnClick(), com::S_OK);
  }
  EXPECT_EQ(other_told, "");
  EXPECT_EQ(stored_closures(), "2 1 2");
  user_->handlers.erase("Back");

  // While this program's box asks for a join column, the other builds the network again from
  // a road it bent: this one refuses to go on, in words, before its next dialog.
  take_messages();
  StandingBy rebuilding(*this, [&] { bend_road_and_rebuild(); });
  bool rebuilt = false;
  user_->reading = [&](const forms::Message&) {
    if (!std::exchange(rebuilt, true))
      other_told = rebuilding.run();
  };
  const auto shown_before = user_->shown.size();
  user_->answers = {forms::Answer::No};
  ASSERT_EQ(command("Corvane.PseudoNodes")->OnClick(), com::S_OK);
  EXPECT_EQ(other_told, "Network created successfully");
  const auto told = take_messages();
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told.back(), built_again());
  EXPECT_EQ(user_->shown.size(), shown_before) << "no dialog after the refusal";
}

// Road classes another program updated leave the links as they are: this program goes on, on
// the classes the folder holds now, and says so once; an update that changed no class is no
// change at all. A network file removed by hand is refused as what it is.
TEST_F(TwoPrograms, NewRoadClassesAreTakenAndNoChangeIsNoChange) {
  auto& state = shared_state();
  state.gRouteType = RouteFastest;
  ASSERT_FALSE(settings::write_road_class_speed(SpeedClassFile(path()), 2, 60 * 0.621372f));
  const auto route = command("Corvane.Routefinal");
  ASSERT_TRUE(select(route));
  click(route, B);
  take_messages();
  const auto update = [&] { ASSERT_EQ(command("Corvane.UpdateClass")->OnClick(), com::S_OK); };
  const auto one_km_of_class_1 = 60 / 1.609342f;

  EXPECT_EQ(interleave({{other, update}, {here, [&] { click(route, B); }}}),
            "Road classes updated successfully");
  EXPECT_EQ(take_messages(), std::vector<std::string>{});
  EXPECT_FLOAT_EQ(route_cost(B, C), one_km_of_class_1);

  // B-C becomes a road of class 2, at 60 km/h.
  interleave({{other,
               [&] {
                 testing::write_classes(*roads_->FeatureClass(), {1, 2, 2, 2});
                 update();
               }},
              {here, [&] { click(route, B); }}});
  EXPECT_EQ(take_messages(), std::vector<std::string>{"Another program has updated the road "
                                                      "classes of the network in " +
                                                      path() + ". They are in use here now."});
  EXPECT_FLOAT_EQ(route_cost(B, C), 1);
  click(route, B);
  EXPECT_EQ(take_messages(), std::vector<std::string>{}) << "said once";

  fs::remove(path("attribute.bin"));
  const auto ini_before = ini_text();
  close_road(along(B, C, 0.5));
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"The network file attribute.bin of " + path() +
                                     " was removed since the network was loaded here, so "
                                     "nothing was done. To work on the network as it is now, "
                                     "close the network, then create it again."});
  EXPECT_EQ(ini_text(), ini_before);
}

// The zone options save their change on top of the file as their own last save left it, also
// after another program's work in the folder: zone 1 set twice is one zone.
TEST_F(TwoPrograms, TheZoneOptionsChangeWhatTheirLastSaveLeft) {
  const auto set_first_zone = [&](const std::string& limit) {
    on_form("FrmIsochrone", [limit](forms::IForm& shown) {
      testing::perform(shown, "List1", forms::Gesture::Select, "#0");
      testing::perform(shown, "Text1", forms::Gesture::Set, limit);
      testing::perform(shown, "CmdUpdate", forms::Gesture::Click);
      testing::perform(shown, "CmdOk", forms::Gesture::Click);
    });
    ASSERT_EQ(command("Corvane.Isochrone")->OnClick(), com::S_OK);
  };
  interleave({{other, [&] { ASSERT_EQ(command("Corvane.UpdateClass")->OnClick(), com::S_OK); }},
              {here, [&] { set_first_zone("3"); }},
              {here, [&] { set_first_zone("4"); }}});
  SettingsNotes notes;
  EXPECT_EQ(ReadStoredZones(win::ProfileSnapshot(ini()), ini(), notes),
            (std::vector<float>{4, 10, 15}));
  EXPECT_TRUE(notes.empty());
  open_as_new_program();
  EXPECT_EQ(ZoneLimits(), (std::vector<float>{4, 10, 15}));
}

// A line of "Corvane.ini" damaged while this program works (a NUL written into it) is set
// aside and named, at this program's next turn and at a fresh opening alike; the rest of the
// file stays in force, and what is saved on top keeps it.
TEST_F(TwoPrograms, ADamagedLineIsSetAsideAndTheRestStaysInForce) {
  auto text = ini_text();
  const auto edited = text.find("EDITED");
  ASSERT_NE(edited, std::string::npos);
  text.insert(edited + 3, 1, '\0');
  const auto line = std::count(text.begin(), text.begin() + static_cast<long>(edited), '\n') + 1;
  files::replace_contents(ini(), text);
  const auto named = "line " + std::to_string(line) + " (\"EDI?TED=";

  close_road(along(B, C, 0.5));
  auto told = take_messages();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(named), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("holds a byte that is no text; the line is set aside"), std::string::npos);
  EXPECT_EQ(stored_closures(), "2 1 2");
  EXPECT_NE(ini_text().find('\0'), std::string::npos) << "the damaged line stays where it stood";

  open_as_new_program();
  told = take_messages();
  ASSERT_EQ(told.size(), 2u);
  EXPECT_NE(told[0].find(named), std::string::npos) << told[0];
  EXPECT_EQ(told[1], "Network loaded successfully");
  EXPECT_EQ(closed_links(), (std::vector<std::int32_t>{1, 2}));
  for (const auto& entry : fs::directory_iterator(path()))
    EXPECT_NE(entry.path().extension(), ".bak") << entry.path();
}

// A settings file the opening would refuse is refused at the next turn too, in a box naming the
// file, before anything is computed or saved on top; once mended, the turn goes on.
TEST_F(TwoPrograms, ASettingsFileTheOpeningWouldRefuseIsRefusedAtTheNextTurn) {
  const auto speeds = SpeedClassFile(path());
  const struct {
    const char* name;
    std::string file;
    std::string reason;
    std::function<std::string(std::string)> damage;
  } cases[] = {
      {"link.spd without its [SPEED VALUES] line", speeds, "it has no [SPEED VALUES] section",
       [](std::string text) { return text.erase(0, text.find('\n') + 1); }},
      {"Corvane.ini cut before its closed roads", ini(), "it has lost its [CLOSED ROADS] section",
       [](std::string text) { return text.substr(0, text.find("[CLOSED ROADS]")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto whole = testing::whole_file(c.file);
    files::replace_contents(c.file, c.damage(whole));
    const auto damaged = folder_files();
    close_road(along(B, C, 0.5));
    EXPECT_EQ(take_messages(),
              std::vector<std::string>{"The settings file " + c.file +
                                       " can no longer be used: " + c.reason +
                                       ". Nothing was done. Mend the file, or close the network "
                                       "and create it again, which keeps a copy of the file and "
                                       "starts its settings anew."});
    EXPECT_EQ(folder_files(), damaged);
    EXPECT_EQ(closed_links(), std::vector<std::int32_t>{1});
    files::replace_contents(c.file, whole);
    close_road(along(B, C, 0.5));
    EXPECT_EQ(take_messages(), std::vector<std::string>{});
    EXPECT_EQ(closed_links(), (std::vector<std::int32_t>{1, 2}));
    // The next case starts from the one closure again.
    settings::Changes changes;
    settings::replace_closed_links(changes, {1});
    ASSERT_FALSE(settings::commit(ini(), changes));
    BringSettingsUpToDate();
  }
}

// The questions of an opening that builds again (the units, then the road-class field) let the
// folder go while they are up: what the other program saves meanwhile is what the build
// carries, never the settings read before the question.
TEST_F(TwoPrograms, ABuildsQuestionKeepsWhatTheOtherSavedWhileItWasUp) {
  for (const bool at_field_question : {false, true}) {
    SCOPED_TRACE(at_field_question ? "field question" : "units question");
    StandingBy saving(*this, [&] {
      close_road(along(B, C, 0.5));
      on_form("FrmSetSpeed", [](forms::IForm& shown) {
        testing::perform(shown, "optmile", forms::Gesture::Click);
        testing::perform(shown, "List1", forms::Gesture::Select, "#1");
        testing::perform(shown, "txtspdval", forms::Gesture::Set, "60");
        testing::perform(shown, "CmdOk", forms::Gesture::Click);
      });
      ASSERT_EQ(command("Corvane.SpeedSet")->OnClick(), com::S_OK);
    });
    // Units other than the layer's: the opening asks, and builds again on Yes.
    settings::Changes units;
    settings::set(units, settings::Info, settings::EsriMapUnits, "4326");
    ASSERT_FALSE(settings::commit(ini(), units));
    std::string other_told = "not run";
    user_->answers = {forms::Answer::Yes};
    user_->reading = [&](const forms::Message& box) {
      if (!at_field_question && box.title == "Dataset Units Mismatch")
        other_told = saving.run();
    };
    on_form("Polylines1", [&](forms::IForm& shown) {
      if (at_field_question)
        other_told = saving.run();
      testing::perform(shown, "Combo1", forms::Gesture::Select, "CLASS");
      testing::perform(shown, "CmdOk", forms::Gesture::Click);
    });
    open_as_new_program();
    user_->reading = nullptr;
    user_->handlers.erase("Polylines1");
    user_->choose("Polylines1", "CLASS");
    EXPECT_EQ(other_told, "");
    EXPECT_EQ(take_messages().back(), "Network created successfully");
    open_as_new_program();
    EXPECT_EQ(closed_links(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(shared_state().gRoadClassSpeeds[1].SpeedMph, 60.0f);
    // The next round starts from the one road closed.
    click(command("Corvane.OpenLink"), along(B, C, 0.5));
    take_messages();
  }
}

// A gesture of a dialog whose save the folder's turn refuses (the other program keeps the
// folder) says why once and leaves the dialog as its Cancel would, or keeps it where an edit
// keeps it (Set Road Speeds' EDIT); the program goes on, and nothing was written.
TEST_F(TwoPrograms, ARefusedDialogGestureLeavesTheDialogAndTheProgramGoesOn) {
  struct Gesture {
    const char* name;
    std::string prog_id, form;
    std::function<void(forms::IForm&)> before; // what the user did before, the folder free
    std::string control;                       // the gesture refused
    bool stays = false;                        // the dialog stays open after it
  };
  // The tool's dialog comes up inside the tool's click, which holds the folder but for the
  // dialog: the refusal comes as the gesture takes the folder back.
  const std::string road_speed_tool = "Corvane.SetDynSpeed";
  const auto speed_row = [](forms::IForm& shown) {
    testing::perform(shown, "optmile", forms::Gesture::Click);
    testing::perform(shown, "List1", forms::Gesture::Select, "#1");
    testing::perform(shown, "txtspdval", forms::Gesture::Set, "60");
    testing::perform(shown, "CmdUpdate", forms::Gesture::Click);
  };
  const std::vector<Gesture> gestures{
      {"speeds_ok", "Corvane.SpeedSet", "FrmSetSpeed", speed_row, "CmdOk"},
      {"speeds_cancel", "Corvane.SpeedSet", "FrmSetSpeed", speed_row, "Command1"},
      {"speeds_edit", "Corvane.SpeedSet", "FrmSetSpeed", speed_row, "CmdEdit", true},
      {"road_speed_update", road_speed_tool, "FrmDynaRoadSP",
       [](forms::IForm& shown) {
         testing::perform(shown, "optKmph", forms::Gesture::Click);
         testing::perform(shown, "Text1", forms::Gesture::Set, "30");
       },
       "CmdUpdate"},
      {"route_colour_ok", "Corvane.RoutClr", "Coloring", [](forms::IForm&) {}, "CmdOk"},
      {"route_options_ok", "Corvane.RouteOptions", "Routeoptpro",
       [](forms::IForm& shown) { testing::perform(shown, "OptFirstest", forms::Gesture::Click); },
       "CmdOk"},
      {"tsp_options_ok", "Corvane.TspOption", "FrmTsp",
       [](forms::IForm& shown) { testing::perform(shown, "OptSO", forms::Gesture::Click); },
       "CmdOk"},
      {"isochrone_options_ok", "Corvane.Isochrone", "FrmIsochrone",
       [](forms::IForm& shown) {
         testing::perform(shown, "List1", forms::Gesture::Select, "#0");
         testing::perform(shown, "Text1", forms::Gesture::Set, "7");
         testing::perform(shown, "CmdUpdate", forms::Gesture::Click);
       },
       "CmdOk"},
  };
  on_form("FrmAlias", [](forms::IForm& shown) {
    testing::perform(shown, "Text1", forms::Gesture::Set, "Lanes");
    testing::perform(shown, "CmdOk", forms::Gesture::Click);
  });
  const auto patience = testing::turn_patience;
  testing::turn_patience = std::chrono::milliseconds(200);
  for (const auto& gesture : gestures) {
    SCOPED_TRACE(gesture.name);
    const auto before = folder_files();
    take_messages();
    bool shown = false;
    on_form(gesture.form, [&](forms::IForm& form) {
      shown = true;
      gesture.before(form);
      while_the_other_holds_the_folder(
          [&] { testing::perform(form, gesture.control, forms::Gesture::Click); });
      EXPECT_EQ(form.Showing(), gesture.stays);
    });
    if (gesture.prog_id == road_speed_tool) {
      const auto tool = command(road_speed_tool);
      ASSERT_TRUE(select(tool));
      click(tool, along(B, C, 0.5));
    } else {
      EXPECT_EQ(command(gesture.prog_id)->OnClick(), com::S_OK);
    }
    user_->handlers.erase(gesture.form);
    EXPECT_TRUE(shown);
    // One box for the refusal, the last thing said (the route options tell first of the
    // description field the drawn network lacks).
    const auto told = take_messages();
    const auto refused = "Another program is working in the network folder " + path() +
                         "; wait for it to finish, then try again.";
    EXPECT_EQ(std::ranges::count(told, refused), 1);
    EXPECT_EQ(told.back(), refused);
    EXPECT_EQ(folder_files(), before);
    // The program goes on: its next closure is saved.
    close_road(along(A, D, 0.5));
    EXPECT_EQ(stored_closures(), "2 1 3");
    click(command("Corvane.OpenLink"), along(A, D, 0.5));
    take_messages();
  }
  testing::turn_patience = patience;
}

// Set Road Speeds' OK on a network the other program has built again meanwhile: refused once,
// in words; the dialog goes, the program goes on, and the speeds file is the other's.
TEST_F(TwoPrograms, ARefusedSpeedSaveOnANetworkBuiltAgainLeavesTheDialog) {
  StandingBy rebuilding(*this, [&] { bend_road_and_rebuild(); });
  std::string other_told = "not run";
  on_form("FrmSetSpeed", [&](forms::IForm& shown) {
    testing::perform(shown, "optmile", forms::Gesture::Click);
    testing::perform(shown, "List1", forms::Gesture::Select, "#1");
    testing::perform(shown, "txtspdval", forms::Gesture::Set, "60");
    other_told = rebuilding.run();
    testing::perform(shown, "CmdOk", forms::Gesture::Click);
    EXPECT_FALSE(shown.Showing());
  });
  const auto speeds_before = testing::whole_file(path(SpeedClassFileName));
  EXPECT_EQ(command("Corvane.SpeedSet")->OnClick(), com::S_OK);
  EXPECT_EQ(other_told, "Network created successfully");
  EXPECT_EQ(take_messages(), std::vector<std::string>{built_again()});
  EXPECT_EQ(testing::whole_file(path(SpeedClassFileName)), speeds_before);
  // The program goes on: the next click is refused in words too, and does not end it.
  close_road(along(A, D, 0.5));
  EXPECT_EQ(take_messages(), std::vector<std::string>{built_again()});
}

// One "Route" serves the folder: once another program has routed, this program's map shows that
// route, and the labels of its own route go, said in one line; its next turn says nothing more.
TEST_F(TwoPrograms, AnotherProgramsRouteTakesThePlaceOfThisOnesAndItsLabelsGo) {
  const auto route = command("Corvane.Routefinal");
  ASSERT_TRUE(select(route));
  click(route, A);
  click(route, C, 1);
  ASSERT_EQ(texts_on_map(), (std::vector<std::string>{"Start", "End"}));
  take_messages();
  interleave({{other,
               [&] {
                 click(route, B);
                 click(route, C, 1);
               }},
              {here, [&] { close_road(along(A, D, 0.5)); }}});
  EXPECT_EQ(take_messages(),
            std::vector<std::string>{"Another program has written its route into Route.shp of " +
                                     path() +
                                     " since this program's route: the map shows that route, and "
                                     "the labels of this program's route are taken away."});
  EXPECT_EQ(texts_on_map(), std::vector<std::string>{});
  EXPECT_EQ(stored_closures(), "2 1 3");
  close_road(along(B, C, 0.5));
  EXPECT_EQ(take_messages(), std::vector<std::string>{});
}

} // namespace
} // namespace corvane
