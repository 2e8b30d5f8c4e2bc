#pragma once

#include "command/command_base.h"

namespace corvane {

// Sets the colour in which routes are drawn.
class RoutClr final : public CommandBase<> {
public:
  RoutClr();

protected:
  void click() override;
  // An options dialog opens from what this program holds, never waiting for another program in
  // the folder; its save takes the folder's turn itself (SaveSettings).
  TurnFor click_turn() const override { return TurnFor::nothing; }
};

} // namespace corvane
