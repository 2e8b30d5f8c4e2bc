#pragma once

// What every turn in the network folder does first, once it is taken, and again whenever a turn
// let go (around a dialog or a box) is taken back: the steps the add-in registers when it is
// loaded, each bringing what this program holds up to the folder as it is now (settings another
// program saved read again, a network another program built again refused). The turn's frame
// knows nothing of settings or networks, which live in higher tiers; they hand it their steps.
//
// The steps run in the order they were registered, on the thread that took the turn, inside
// it. A step that must end the handler throws, as any step does (HandlerEnd, or TurnRefused
// once it told the user why), and the turn is let go.

#include <functional>
#include <string_view>

namespace corvane {

using TurnStartStep = std::function<void()>;

// Registers `step` under `name`, replacing a step of that name.
void AddTurnStartStep(std::string_view name, TurnStartStep step);
// Takes the step of `name` out (a test's step, once the test is done with it).
void RemoveTurnStartStep(std::string_view name);

// Runs the registered steps: the turn calls it once taken.
void RunTurnStartSteps();

} // namespace corvane
