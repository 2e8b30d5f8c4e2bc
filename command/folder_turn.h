#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "files/folder_lock.h"

namespace corvane {

// What a turn in the folder is taken for: to act on the network this program loaded (an old
// one, which another program has built again since, is refused), or to work in the folder
// whatever network it holds (the opening, the closing, clearing results).
enum class TurnPurpose { loaded_network, folder };

// This program's turn in a network folder (files::FolderLock): two programs working in one
// folder take turns, so that each writes and reads whole what the other left. Taken for a
// handler once the folder is known, and by the opening as soon as it knows the folder it opens,
// before it reads anything there. When the other program does not let go within the lock's
// time, the user is told so and the handler ends (ToldHandlerEnd). Once taken, the turn runs the
// steps that bring this program up to the folder as it is now (RunTurnStartSteps).
//
// No program keeps the folder while it waits for its user: while a message box is up or a modal
// form is worked (forms/user_wait.h), every turn of this program is let go, and taken back, with
// the same patience, when the program works again (a gesture on the form's controls, the box
// answered, the form closed). The folder may have changed meanwhile, so the steps run again
// after every take-back; a take-back the other program keeps waiting is refused as a first
// taking is, and ends what was to run.
class FolderTurn {
public:
  explicit FolderTurn(const std::string& folder, TurnPurpose purpose = TurnPurpose::folder);
  ~FolderTurn();
  FolderTurn(const FolderTurn&) = delete;
  FolderTurn& operator=(const FolderTurn&) = delete;

  TurnPurpose purpose() const { return purpose_; }

private:
  friend struct TurnsOfThisProgram;
  // Takes the lock; false when the other program kept it past the patience.
  bool take();

  std::string folder_; // as the user knows it
  TurnPurpose purpose_;
  std::optional<files::FolderLock> lock_;
};

// The purpose of the innermost turn this program holds; none outside a turn.
std::optional<TurnPurpose> CurrentTurnPurpose();

// Whether a handler runs inside the network folder's turn. `whole_handler` for every handler
// that acts on the loaded network; `whole_handler_any_network` for one that works in the folder
// whatever network this program holds (clearing results); `none` for those that touch no file
// of the folder (Enabled, the pick of a tool, closing the network, the about box) and for the
// opening, which takes its turn itself once it knows the folder.
enum class FolderTurnRule { whole_handler, whole_handler_any_network, none };

} // namespace corvane
