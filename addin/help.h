#pragma once

#include <string_view>

#include "command/command_base.h"

namespace corvane {

// Opens the help file "CVhelp\corvane.chm" of the add-in's folder. Always enabled.
class Help final : public CommandBase<> {
public:
  Help();

protected:
  bool enabled() override { return true; }
  void click() override;
  // Touches no file of the network folder: answers at once, also while another program works
  // there or has built the network again.
  TurnFor click_turn() const override { return TurnFor::nothing; }
};

// Help's work for the add-in folder given: asks the shell to open the help file maximised, or
// tells the user that it is missing.
void open_help_file(std::string_view addin_folder);

} // namespace corvane
