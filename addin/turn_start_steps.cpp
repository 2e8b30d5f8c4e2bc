// The steps every turn in the network folder starts with (command/turn_start.h), registered
// once the add-in is loaded: the settings another program saved are read again before a handler
// acts on them.
#include "command/turn_start.h"
#include "common/settings_up_to_date.h"

namespace corvane {

namespace {

const bool registered = [] {
  AddTurnStartStep("settings", BringSettingsUpToDate);
  return true;
}();

} // namespace

} // namespace corvane
