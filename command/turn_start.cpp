#include "command/turn_start.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

namespace {

struct NamedStep {
  std::string name;
  TurnStartStep step;
};

// Built on first use, so that a step registered while the add-in's objects are made finds it.
std::vector<NamedStep>& steps() {
  static std::vector<NamedStep> registered;
  return registered;
}

} // namespace

void AddTurnStartStep(std::string_view name, TurnStartStep step) {
  auto& all = steps();
  const auto kept = std::ranges::find(all, name, &NamedStep::name);
  if (kept != all.end())
    kept->step = std::move(step);
  else
    all.push_back({std::string(name), std::move(step)});
}

void RemoveTurnStartStep(std::string_view name) {
  std::erase_if(steps(), [&](const NamedStep& kept) { return kept.name == name; });
}

void RunTurnStartSteps() {
  // A copy: a step may register or remove steps (a test's step removing itself).
  const auto now = steps();
  for (const auto& [name, step] : now)
    step();
}

} // namespace corvane
