#pragma once

#include "command/command_base.h"

namespace corvane {

// Clears the results shown on the map.
class ClearResult final : public CommandBase<> {
public:
  ClearResult();

protected:
  void click() override;
  // Works whatever network is loaded, also one another program has built again since.
  TurnFor click_turn() const override { return TurnFor::folder; }
};

} // namespace corvane
