// The steps every turn in the network folder starts with (command/turn_start.h), registered
// once the add-in is loaded, in the order they run: a network another program built again is
// refused before anything is read for it, and new road classes of the same network are taken;
// what this program chose while it held no turn is written; then the settings another program
// saved are read again before a handler acts on them, and an output set another program wrote
// over this program's result is shown as it is.
#include "command/turn_start.h"
#include "common/loaded_network_files.h"
#include "common/own_outputs.h"
#include "common/settings_awaiting_turn.h"
#include "common/settings_up_to_date.h"

namespace corvane {

namespace {

const bool registered = [] {
  AddTurnStartStep("old network", RefuseOldNetwork);
  AddTurnStartStep("road classes", TakeNewRoadClasses);
  AddTurnStartStep("settings awaiting the turn", WriteSettingsAwaitingTurn);
  AddTurnStartStep("settings", BringSettingsUpToDate);
  AddTurnStartStep("own outputs", ShowOwnOutputsAsTheyAre);
  return true;
}();

} // namespace

} // namespace corvane
