#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/folder_lock.h"
#include "forms/refused.h"

namespace corvane {

// What a handler needs of the network folder: `nothing` (Enabled, the pick of a tool, closing
// the network, the about box, a dialog that opens from memory, and the opening, which takes its
// turn itself once it knows the folder); a turn to work there whatever network it holds
// (`folder`: clearing results); or a turn to act on the network this program loaded
// (`loaded_network`), which is refused when another program has built it again since.
enum class TurnFor { nothing, folder, loaded_network };

// A turn this program could not have: the other program kept the folder past the patience, or
// the network loaded here was built again. The user has been told why, in one box. It is no
// end of a handler (HandlerEnd): nothing catches it to go on, so nothing is written after it;
// the handler stops where it stands, and a dialog's gesture leaves its dialog as Cancel would
// (forms::Refused) while the program goes on.
class TurnRefused final : public forms::Refused {
public:
  using forms::Refused::Refused;
};

// This program's turn in a network folder (files::FolderLock): programs working in one folder
// take turns, so that each writes and reads whole what the others left. Code that reads or
// writes the folder takes the turn (`const FolderTurn&`). Once taken, the turn runs the steps
// that bring this program up to the folder as it is now (RunTurnStartSteps). When the other
// program does not let go within the patience the user is told so once and the turn is refused
// (TurnRefused); a wait longer than a moment shows "waiting for another program in FOLDER ..."
// at once (SetTurnWaitLine).
//
// No program keeps the folder while it waits for its user: while a message box is up or a modal
// form is worked (forms/user_wait.h), every turn of this program is let go, and taken back when
// the program works again. The folder may have changed meanwhile: the start steps run again,
// and the turn's term() is a new one, so that what was read under the old term is read again
// before it is used. Once a refusal has been told in a handler, the turns it let go are not
// taken back: the handler stops without a word more (one box per refusal).
class FolderTurn {
public:
  explicit FolderTurn(const std::string& folder, TurnFor purpose = TurnFor::folder);
  ~FolderTurn();
  FolderTurn(const FolderTurn&) = delete;
  FolderTurn& operator=(const FolderTurn&) = delete;

  TurnFor purpose() const { return purpose_; }
  // How many times the turn was let go and taken back: what was read at another term is the
  // folder as it was before a box.
  int term() const { return term_; }

private:
  friend struct TurnsOfThisProgram;
  // Takes the lock; false when the other program kept it past the patience.
  bool take();

  std::string folder_; // as the user knows it
  TurnFor purpose_;
  int term_ = 0;
  std::optional<files::FolderLock> lock_;
};

// The purpose of the innermost turn this program holds; none outside a turn.
std::optional<TurnFor> CurrentTurnFor();

// Refuses the turn being taken (a start step that finds the folder cannot be worked in: the
// network loaded here built again), telling the user `text` under `title` unless a refusal was
// told in this handler already.
[[noreturn]] void RefuseTurn(const std::string& text, const std::string& title);

// Whether this program holds a turn in a network folder now (not let go for a box).
bool TurnHeld();

// A check of the code that writes in the network folder: inside a handler the host called, a
// write there without a turn held is a fault of this program, which ends the handler before
// anything is written (std::logic_error naming `what`). Code a test calls directly, outside a
// handler, is not checked.
void ExpectHeldTurn(std::string_view what);

// The span of one handler the host called: a refusal told inside it is told once
// (run_handler opens one around every handler).
class HandlerTurns {
public:
  HandlerTurns();
  ~HandlerTurns();
  HandlerTurns(const HandlerTurns&) = delete;
  HandlerTurns& operator=(const HandlerTurns&) = delete;
};

// Where the line "waiting for another program in FOLDER ..." goes, and the empty line that
// follows it when the wait ends with the turn (the application's status bar; none: nowhere).
void SetTurnWaitLine(std::function<void(const std::string&)> show);

namespace testing {
// How long a turn waits for the other program before it is refused; a test that keeps the folder
// from this program on purpose shortens it.
inline std::chrono::milliseconds turn_patience = std::chrono::seconds(10);
} // namespace testing

} // namespace corvane
