/*
 * Runs the route options dialog, which sets the route type (shortest or fastest), the distance
 * units and whether route descriptions use a field. Form_Load remembers the route type and units
 * in force, and the unit buttons change gDistUnits at once. OK writes every choice to the
 * network's ini file in one commit, and only after that sets the shared state and the engine's
 * units. Any unload without OK puts back the remembered route type and units.
 */
#include "dialogs/routing/routeoptpro.h"

#include "common/settings_save.h"
#include "network/state/handler_end.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"
#include "network/state/stored_settings.h"

namespace corvane {

namespace {

// Unit codes passed to the net base's SetDistanceUnits in CmdOk_Click.
constexpr std::int32_t EngineKilometers = 0;
constexpr std::int32_t EngineMiles = 1;

std::string ini_file() {
  return NetworkIniFile(shared_state().gNetworkFolder);
}

} // namespace

Routeoptpro::Routeoptpro()
    : Form("Routeoptpro", {.Caption = "Route Options", .Width = 4695, .Height = 3645}) {
  OptYes.Click = [this] { CmbFName.SetVisible(true); };
  OptNo.Click = [this] { CmbFName.SetVisible(false); };
  // The click changes the shared units at once, before OK, and clears the other button by hand;
  // Form_Unload undoes it unless OK confirmed.
  RadKm.Click = [this] {
    RadKm.SetValue(true);
    shared_state().gDistUnits = std::string(settings::Kilometers);
    RadMi.SetValue(false);
  };
  RadMi.Click = [this] {
    RadMi.SetValue(true);
    shared_state().gDistUnits = std::string(settings::Miles);
    RadKm.SetValue(false);
  };
  CmdOk.Click = [this] { CmdOk_Click(); };
  CmdCancel.Click = [this] { Unload(); };
}

void Routeoptpro::Form_Load() {
  // Kept because both the unit clicks and Form_Activate's stored route choice change the shared
  // state before OK.
  opening_route_type_ = shared_state().gRouteType;
  opening_units_ = shared_state().gDistUnits;
  // The form is one reused instance, so a confirmation left from an earlier opening must not stop
  // this opening's undo.
  confirmed_ = false;
  Move(3000, 3000, Width(), Height());
  if (shared_state().gDescFieldCount != 0) {
    enable_description(true);
    show_description_choice();
  }
  show_units();
}

void Routeoptpro::Form_Activate() {
  auto& state = shared_state();
  CmbFName.Clear();
  if (state.gDescFieldCount != 0) {
    // The box ends on the last candidate, whatever field was chosen before.
    for (std::int32_t i = 0; i < state.gDescFieldCount; ++i) {
      const auto& name = state.gDescFieldCandidates[i];
      if (name.empty())
        continue;
      CmbFName.AddItem(name);
      CmbFName.SetText(name);
    }
    enable_description(true);
    show_description_choice();
  } else {
    enable_description(false);
  }
  show_units();
  // The stored route choice comes from the snapshot as last read, and overrides gRouteType while
  // the dialog is open.
  if (const auto route_type = ReadStoredRouteChoice(state.gFolderSnapshot.ini_as_read())) {
    state.gRouteType = *route_type;
    (*route_type == RouteShortest ? OptShortest : OptFirstest).SetValue(true);
  }
}

void Routeoptpro::CmdOk_Click() {
  auto& state = shared_state();
  auto& base = *require(state.gNetBase, "NetBase");
  const bool shortest = OptShortest.Value(), fastest = OptFirstest.Value();
  const bool kilometres = RadKm.Value(), miles = RadMi.Value();
  // Without candidates neither flag is set, so gUseDescField stays as it was.
  const bool with_descriptions = state.gDescFieldCount != 0 && OptYes.Value();
  const bool without_descriptions = state.gDescFieldCount != 0 && OptNo.Value();
  const std::string field = CmbFName.Text();
  // Every choice of the dialog goes into one write of the file, and takes effect only once the
  // file holds it: a save that fails leaves the route, the engine and the state as they were.
  settings::Changes changes;
  if (shortest)
    settings::set(changes, settings::Info, settings::RouteType, settings::Shortest);
  else if (fastest)
    settings::set(changes, settings::Info, settings::RouteType, settings::Fastest);
  if (kilometres)
    settings::set(changes, settings::Info, settings::OcxDistUnits, settings::Kilometers);
  else if (miles)
    settings::set(changes, settings::Info, settings::OcxDistUnits, settings::Miles);
  if (with_descriptions && !field.empty())
    settings::set(changes, settings::Info, settings::DescFieldName, field);
  // SaveSettings runs the commit; on false the dialog stays open and nothing below is applied.
  if (!SaveSettings(ini_file(), [&] { return settings::commit(ini_file(), changes); }))
    return;

  if (shortest)
    state.gRouteType = RouteShortest;
  else if (fastest)
    state.gRouteType = RouteFastest;
  // The shared units and the engine's units change together, and only after the file holds them.
  if (kilometres) {
    state.gDistUnits = std::string(settings::Kilometers);
    base.SetDistanceUnits(EngineKilometers);
  } else if (miles) {
    state.gDistUnits = std::string(settings::Miles);
    base.SetDistanceUnits(EngineMiles);
  }
  if (with_descriptions) {
    state.gUseDescField = 1;
    state.gDescFieldName = field;
    state.gDescOption = 1;
  } else if (without_descriptions) {
    state.gUseDescField = 0;
  }
  // Set before Unload so that Form_Unload keeps the new values.
  confirmed_ = true;
  Unload();
}

// Runs on every unload, whether from OK, CANCEL or closing the window; the description settings
// need no undo because only OK changes them.
void Routeoptpro::Form_Unload(int&) {
  if (confirmed_)
    return;
  auto& state = shared_state();
  state.gRouteType = opening_route_type_;
  state.gDistUnits = opening_units_;
}

void Routeoptpro::enable_description(bool enabled) {
  OptYes.SetEnabled(enabled);
  OptNo.SetEnabled(enabled);
  CmbFName.SetEnabled(enabled);
}

// A value other than 0 or 1 leaves both buttons as they stand.
void Routeoptpro::show_description_choice() {
  const auto use = shared_state().gUseDescField;
  if (use == 1)
    OptYes.SetValue(true);
  if (use == 0)
    OptNo.SetValue(true);
}

void Routeoptpro::show_units() {
  const auto& units = shared_state().gDistUnits;
  if (units == settings::Kilometers)
    RadKm.SetValue(true);
  if (units == settings::Miles)
    RadMi.SetValue(true);
}

Routeoptpro& gRouteoptproForm() {
  // One instance per thread, built on the first call.
  thread_local Routeoptpro form;
  return form;
}

namespace {
// For listings of every dialog (gishost --forms).
const forms::RegisteredForm<Routeoptpro> registered_routeoptpro;
} // namespace

} // namespace corvane
