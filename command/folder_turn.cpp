#include "command/folder_turn.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>
#include <vector>

#include "command/turn_start.h"
#include "forms/message_box.h"
#include "forms/user_wait.h"
#include "win/paths.h"

namespace corvane {

// The turns this program holds, innermost last, and their letting go while it waits for its
// user. One thread shows the forms and runs the handlers, so no guard is needed.
struct TurnsOfThisProgram {
  std::vector<FolderTurn*> live;
  // What the program does with its turns. A box of the start steps lets go and takes back as
  // any box, and the steps go on; once done they run again, since the folder may have changed
  // while their box was up. A refusal's box neither lets go nor takes back: it ends in the
  // refusal.
  enum class Phase { acting, starting, starting_let_go, telling_refusal };
  Phase phase = Phase::acting;
  // Handlers running, and whether a refusal was told in the one running since a turn was last
  // taken anew: the turns it let go are not taken back, and their handler stops, without a
  // word more.
  int handlers = 0;
  bool refusal_told = false;
  std::function<void(const std::string&)> wait_line;

  static TurnsOfThisProgram& of_this_program() {
    static TurnsOfThisProgram turns;
    return turns;
  }

  void enter(FolderTurn& turn) {
    live.push_back(&turn);
    if (live.size() == 1)
      forms::set_user_wait_listener(
          {.waiting = [this] { let_go(); }, .working = [this] { take_back(); }});
  }
  void leave(FolderTurn& turn) {
    std::erase(live, &turn);
    if (live.empty())
      forms::set_user_wait_listener({});
  }
  bool any_held() const {
    return std::ranges::any_of(live,
                               [](const FolderTurn* turn) { return turn->lock_.has_value(); });
  }
  void let_go_all() {
    for (auto* turn : live)
      turn->lock_.reset();
  }

  // Tells the user why, unless a refusal was told in this handler already, and refuses.
  [[noreturn]] void refuse(const std::string& text, const std::string& title) {
    let_go_all();
    const bool told = refusal_told;
    refusal_told = handlers > 0;
    if (!told) {
      const auto before = std::exchange(phase, Phase::telling_refusal);
      try {
        forms::MsgBox(text, title, forms::Icon::Exclamation);
      } catch (...) {
        phase = before;
        throw;
      }
      phase = before;
    }
    throw TurnRefused(text);
  }
  [[noreturn]] void refuse_folder(const std::string& folder) {
    refuse("Another program is working in the network folder " + folder +
               "; wait for it to finish, then try again.",
           "Network Folder");
  }

  void run_start_steps() {
    if (phase != Phase::acting)
      return;
    try {
      do {
        phase = Phase::starting;
        RunTurnStartSteps();
      } while (phase == Phase::starting_let_go);
    } catch (...) {
      phase = Phase::acting;
      throw;
    }
    phase = Phase::acting;
  }
  void let_go() {
    if (phase == Phase::telling_refusal)
      return;
    if (phase == Phase::starting)
      phase = Phase::starting_let_go;
    let_go_all();
  }
  void take_back() {
    if (phase == Phase::telling_refusal)
      return;
    if (refusal_told)
      throw TurnRefused("a turn of this handler was refused");
    for (auto* turn : live) {
      ++turn->term_;
      if (!turn->take())
        refuse_folder(turn->folder_);
    }
    run_start_steps();
  }
};

// The folder as the system finds it (a drive path mapped, letter case as on disk), so that two
// programs naming one folder differently still take turns.
FolderTurn::FolderTurn(const std::string& folder, TurnFor purpose)
    : folder_(folder), purpose_(purpose) {
  auto& turns = TurnsOfThisProgram::of_this_program();
  if (!take())
    turns.refuse_folder(folder_);
  // A turn taken anew (a gesture's save the user tries again) is no longer under the refusal.
  turns.refusal_told = false;
  turns.enter(*this);
  try {
    turns.run_start_steps();
  } catch (...) {
    turns.leave(*this);
    throw;
  }
}

FolderTurn::~FolderTurn() {
  TurnsOfThisProgram::of_this_program().leave(*this);
}

// At once when the folder is free; else the user sees at once what the program waits for.
bool FolderTurn::take() {
  const auto folder = win::resolve_path(folder_);
  lock_.emplace(folder, std::chrono::milliseconds(0));
  if (lock_->held())
    return true;
  const auto& show = TurnsOfThisProgram::of_this_program().wait_line;
  if (show)
    show("waiting for another program in " + folder_ + " \u2026");
  lock_.emplace(folder, testing::turn_patience);
  const bool held = lock_->held();
  if (show)
    show("");
  if (!held)
    lock_.reset();
  return held;
}

std::optional<TurnFor> CurrentTurnFor() {
  const auto& live = TurnsOfThisProgram::of_this_program().live;
  if (live.empty())
    return std::nullopt;
  return live.back()->purpose();
}

bool TurnHeld() {
  return TurnsOfThisProgram::of_this_program().any_held();
}

void ExpectHeldTurn(std::string_view what) {
  const auto& turns = TurnsOfThisProgram::of_this_program();
  if (turns.handlers == 0 || turns.any_held())
    return;
  throw std::logic_error(std::string(what) + " without the network folder's turn");
}

void RefuseTurn(const std::string& text, const std::string& title) {
  TurnsOfThisProgram::of_this_program().refuse(text, title);
}

HandlerTurns::HandlerTurns() {
  ++TurnsOfThisProgram::of_this_program().handlers;
}

HandlerTurns::~HandlerTurns() {
  auto& turns = TurnsOfThisProgram::of_this_program();
  if (--turns.handlers == 0)
    turns.refusal_told = false;
}

void SetTurnWaitLine(std::function<void(const std::string&)> show) {
  TurnsOfThisProgram::of_this_program().wait_line = std::move(show);
}

} // namespace corvane
