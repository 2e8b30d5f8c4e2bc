#include "command/folder_turn.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "command/turn_start.h"
#include "forms/message_box.h"
#include "forms/user_wait.h"
#include "network/state/handler_end.h"
#include "win/paths.h"

namespace corvane {

namespace {

// How long a click waits for the other program before it is refused.
constexpr std::chrono::seconds patience{10};

[[noreturn]] void refuse(const std::string& folder) {
  forms::MsgBox("Another program is working in the network folder " + folder +
                    "; wait for it to finish, then try again.",
                "Network Folder", forms::Icon::Exclamation);
  throw ToldHandlerEnd("the network folder is another program's");
}

} // namespace

// The turns this program holds, innermost last, and their letting go while it waits for its
// user. One thread shows the forms and runs the handlers, so no guard is needed.
struct TurnsOfThisProgram {
  static std::vector<FolderTurn*>& live() {
    static std::vector<FolderTurn*> turns;
    return turns;
  }
  // While a take-back is refused (its box must not let go or take back again), and while the
  // start steps run (a box of theirs lets go and takes back, and the steps running go on; once
  // done, they run again, since the folder may have changed while the box was up).
  static inline bool taking_back = false;
  static inline bool in_start_steps = false;
  static inline bool let_go_in_start_steps = false;

  static void enter(FolderTurn& turn) {
    live().push_back(&turn);
    if (live().size() == 1)
      forms::set_user_wait_listener({.waiting = let_go, .working = take_back});
  }
  static void leave(FolderTurn& turn) {
    std::erase(live(), &turn);
    if (live().empty())
      forms::set_user_wait_listener({});
  }
  static void run_start_steps() {
    if (in_start_steps)
      return;
    in_start_steps = true;
    try {
      do {
        let_go_in_start_steps = false;
        RunTurnStartSteps();
      } while (let_go_in_start_steps);
    } catch (...) {
      in_start_steps = false;
      throw;
    }
    in_start_steps = false;
  }
  static void let_go() {
    if (taking_back)
      return;
    if (in_start_steps)
      let_go_in_start_steps = true;
    for (auto* turn : live())
      turn->lock_.reset();
  }
  static void take_back() {
    if (taking_back)
      return;
    taking_back = true;
    for (auto* turn : live()) {
      if (turn->take())
        continue;
      for (auto* held : live())
        held->lock_.reset();
      try {
        refuse(turn->folder_);
      } catch (...) {
        taking_back = false;
        throw;
      }
    }
    taking_back = false;
    run_start_steps();
  }
};

// The folder as the system finds it (a drive path mapped, letter case as on disk), so that two
// programs naming one folder differently still take turns.
FolderTurn::FolderTurn(const std::string& folder, TurnPurpose purpose)
    : folder_(folder), purpose_(purpose) {
  if (!take())
    refuse(folder_);
  TurnsOfThisProgram::enter(*this);
  try {
    TurnsOfThisProgram::run_start_steps();
  } catch (...) {
    TurnsOfThisProgram::leave(*this);
    throw;
  }
}

FolderTurn::~FolderTurn() {
  TurnsOfThisProgram::leave(*this);
}

bool FolderTurn::take() {
  lock_.emplace(win::resolve_path(folder_), patience);
  if (lock_->held())
    return true;
  lock_.reset();
  return false;
}

std::optional<TurnPurpose> CurrentTurnPurpose() {
  const auto& live = TurnsOfThisProgram::live();
  if (live.empty())
    return std::nullopt;
  return live.back()->purpose();
}

} // namespace corvane
