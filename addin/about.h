#pragma once

#include "command/command_base.h"

namespace corvane {

// Shows the routing engine's about box. Always enabled.
class About final : public CommandBase<> {
public:
  About();

protected:
  bool enabled() override { return true; }
  void click() override;
  // Touches no file of the network folder: answers at once, also while another program works
  // there or has built the network again.
  TurnFor click_turn() const override { return TurnFor::nothing; }
};

} // namespace corvane
