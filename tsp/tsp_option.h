#pragma once

#include "command/command_base.h"

namespace corvane {

// Sets the TSP mode: runs the network pre-check (the network layer need not be in the map) and
// shows FrmTsp.
class TspOption final : public CommandBase<> {
public:
  TspOption();

protected:
  void click() override;
  // An options dialog opens from what this program holds, never waiting for another program in
  // the folder; its save takes the folder's turn itself (SaveSettings).
  TurnFor click_turn() const override { return TurnFor::nothing; }
};

} // namespace corvane
