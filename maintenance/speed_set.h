#pragma once

#include "command/command_base.h"

namespace corvane {

// Sets the speed and the name of each road class, in FrmSetSpeed. Refused in an edit session,
// without "Corvane.ini", and for a network without road classes.
class SpeedSet final : public CommandBase<> {
public:
  SpeedSet();

protected:
  void click() override;
  // An options dialog opens from what this program holds, never waiting for another program in
  // the folder; its save takes the folder's turn itself (SaveSettings).
  TurnFor click_turn() const override { return TurnFor::nothing; }
};

} // namespace corvane
