/*
 * Solves a route one leg at a time between consecutive stop nodes in the shared state and adds up
 * its costs. solve_leg asks the engine for a leg's cost. When the end cannot be reached, it falls
 * back to the last node the engine reached and warns. SolveRouteLegs writes that node back as the
 * stop, so the next leg starts there. Any other failure ends the whole solve with no totals.
 */
#include "routing/route_legs.h"

#include <cstdint>

#include "common/engine_error_text.h"
#include "common/show_message.h"
#include "network/state/shared_state.h"

namespace corvane {

namespace {

// The cost SolveRoute returns when no path joins the two nodes.
constexpr float NotConnected = -33.0F;

// The leg's cost, or nothing after the message of a failed solve.
std::optional<float> solve_leg(tamix::NetCalc& calc, std::int32_t from, std::int32_t& to,
                               const LegRules& rules) {
  float cost = calc.SolveRoute(from, to);
  if (cost == NotConnected) {
    const std::int32_t reached = calc.GetLastReachedNode();
    // The partial leg ends at the reached node; `to` is changed so that the caller moves the stop
    // there.
    cost = calc.SolveRoute(from, reached);
    show_message(rules.partial_text, "Error", forms::Icon::Critical);
    if (cost == NotConnected) {
      show_message(rules.abort_text, rules.abort_title, forms::Icon::Critical);
      return std::nullopt;
    }
    to = reached;
  }
  // Any other failure code is no cost: adding it to the totals would report a wrong route.
  if (cost < 0) {
    show_message(EngineErrorText(static_cast<std::int32_t>(cost)), "Error", forms::Icon::Critical);
    return std::nullopt;
  }
  return cost;
}

} // namespace

// Runs legs 0 to last_stop - 1, so gStopNodes must hold last_stop + 1 nodes: with last_stop 2 the
// legs are 0→1 and 1→2.
std::optional<RouteTotals> SolveRouteLegs(tamix::NetCalc& calc, std::int32_t last_stop,
                                          RouteDirections* directions, const LegRules& rules) {
  auto& state = shared_state();
  RouteTotals totals;
  for (std::int32_t leg = 0; leg < last_stop; ++leg) {
    const std::int32_t from = state.gStopNodes[leg];
    std::int32_t to = state.gStopNodes[leg + 1];
    // Stops on one node are skipped only when the rules ask for it; otherwise they are solved like
    // any leg.
    if (from == to && rules.skip_equal_stops)
      continue;
    const auto cost = solve_leg(calc, from, to, rules);
    if (!cost)
      return std::nullopt;
    // Keeps the node this leg really ended on, which is where the next leg begins.
    state.gStopNodes[leg + 1] = to;
    totals.primary += *cost;
    totals.secondary += calc.GetSecondaryCostAt(to);
    const std::int32_t node_count = calc.GetPathLinkCount(to);
    if (directions)
      directions->add_leg(leg, node_count);
    else
      state.gEngineResult = RequireEngineWrote(calc.MarkPathInResult(-1, 0), "MarkPathInResult");
  }
  return totals;
}

} // namespace corvane
