/*
 * Tracks the output sets this program wrote as its own results, each kept under its ".shp" name in
 * the folder snapshot's own_outputs. KeepOwnOutput records a set after this program writes it, and
 * ForgetOwnOutput drops it once this program removes it. At a turn's start,
 * ShowOwnOutputsAsTheyAre looks at each kept set reported as changed. It acts only on the route
 * set while that file exists: its stop labels are deleted, the map view is redrawn and the user is
 * told.
 */
#include "common/own_outputs.h"

#include <string>

#include "common/output_sets.h"
#include "common/show_message.h"
#include "common/stop_label_sweep.h"
#include "files/file_identity.h"
#include "host/active_view.h"
#include "network/state/handler_end.h"
#include "network/state/shared_state.h"
#include "win/paths.h"

namespace corvane {

namespace {

std::string shapefile_of(std::string_view name) {
  return std::string(name) + ".shp";
}

} // namespace

void KeepOwnOutput(std::string_view name) {
  auto& state = shared_state();
  state.gFolderSnapshot.own_outputs.see(state.gNetworkFolder, {shapefile_of(name)});
}

void ForgetOwnOutput(std::string_view name) {
  shared_state().gFolderSnapshot.own_outputs.forget(shapefile_of(name));
}

void ShowOwnOutputsAsTheyAre() {
  auto& state = shared_state();
  auto& own = state.gFolderSnapshot.own_outputs;
  // Nothing to check when no set is kept, or when no document is open to draw on.
  if (own.empty() || !state.gDocument)
    return;
  // Only the route set is acted on: a name R gives "R.shp", which is compared with each changed
  // name.
  const auto route = shapefile_of(RouteOutput.name);
  for (const auto& changed : own.changed()) {
    // Gone (the results cleared), no other route stands in its place: the labels stay until a
    // route takes it.
    if (changed != route ||
        !files::identity_of(win::resolve_path(win::join_path(state.gNetworkFolder, route))))
      continue;
    // It is forgotten before the labels go, so the same route is no longer a kept set at later
    // turns.
    own.forget(changed);
    const auto map = require(state.gDocument->FocusMap(), "Document.FocusMap");
    DeleteStopLabels(map.get(), StopNumbers::Plain, state.gRouteStopCount, state.gMultiStopCount);
    require_as<host::HostActiveView>(map, "Map as ActiveView")->Refresh();
    show_message("Another program has written its route into " + route + " of " +
                     state.gNetworkFolder +
                     " since this program's route: the map shows that route, and the labels of "
                     "this program's route are taken away.",
                 "Route", forms::Icon::Information);
  }
}

} // namespace corvane
