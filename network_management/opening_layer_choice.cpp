/*
 * Lets the user pick the network layer from the focus map: the candidate list and gCandidateLayers
 * are filled in step, the polylines dialog is shown modally, and the picked entry is mapped back
 * to its map position, from which the layer name and folder in the shared state are set.
 */
#include "network_management/opening_layer_choice.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/layer_source.h"
#include "common/output_sets.h"
#include "common/show_message.h"
#include "dialogs/network/polylines.h"
#include "host/active_view.h"
#include "network/state/handler_end.h"
#include "network/state/shared_state.h"
#include "win/file_system_object.h"

namespace corvane {

namespace {

// Deleted at every opening; nothing of the add-in writes it.
constexpr std::string_view ErrorLogFile = "C:\\CVErrors.txt";

// The add-in's own output layers are never offered as network layers.
constexpr std::array<std::string_view, 6> output_classes{CulDeSacOutput,   BatchIsochroneOutput,
                                                         BatchRouteOutput, ViewRouteOutput,
                                                         BatchTspOutput,   RouteOutput};

// Fills gCandidateLayers and the layer dialog's list with the polyline shapefile layers of the
// map that are no output of the add-in. False when there is none.
bool list_candidate_layers(host::HostMap& map) {
  auto& state = shared_state();
  auto& list = gPolylinesForm().Combo1;
  list.Clear();
  // k is both the next row of gCandidateLayers and the next combo entry, so the dialog's picked
  // index names the same candidate in both.
  std::int32_t k = 0;
  for (int position = 0; position < map.LayerCount(); ++position) {
    // Layers that are no feature layer come back empty from the cast and are skipped, as are
    // feature layers whose source is no shapefile.
    const auto layer = require(map.Layer(position), "Map.Layer").as<host::HostFeatureLayer>();
    if (!layer || !is_shapefile(layer->DataSourceType()))
      continue;
    const auto features = require(layer->FeatureClass(), "FeatureLayer.FeatureClass");
    if (features->ShapeType() != host::geometry_polyline)
      continue;
    const auto name = features->AliasName();
    // Output layers are recognised by the alias name of their feature class, the isochrone link
    // output by its layer name instead.
    if (std::find(output_classes.begin(), output_classes.end(), name) != output_classes.end() ||
        layer->Name() == IsoLinkOutput)
      continue;
    list.AddItem(layer->Name());
    // The map position is kept apart from k, since every layer skipped before this one makes the
    // two differ.
    state.gCandidateLayers[k] = {name, workspace_folder(features), position};
    ++k;
  }
  return k > 0;
}

} // namespace

std::optional<ChosenLayer> ChooseNetworkLayer(host::HostDocument* document) {
  auto& state = shared_state();
  const win::FileSystemObject files;
  if (files.FileExists(ErrorLogFile))
    files.DeleteFile(ErrorLogFile, true);

  state.gLayerIndex = 0;
  state.gDocument = com::ComPtr<host::HostDocument>(document);
  const auto map = require(document->FocusMap(), "Document.FocusMap");
  const auto view = require_as<host::HostActiveView>(map, "Map as ActiveView");
  if (map->LayerCount() == 0) {
    show_message("At least one feature layer is required ", "No Layers Found",
                 forms::Icon::Exclamation);
    return std::nullopt;
  }

  const bool found = list_candidate_layers(*map);
  view->Refresh();
  if (!found) {
    show_message("No polyline type shape feature class found", "Layers Not Found",
                 forms::Icon::Exclamation);
    return std::nullopt;
  }

  auto& dialog = gPolylinesForm();
  // Cleared before the modal show, so a name still empty afterwards means nothing was picked and
  // the opening ends.
  state.gPickedName.clear();
  dialog.SetCaption("Select A Layer");
  dialog.Label1.SetCaption("Select The Network Layer");
  // The first entry is preselected; found guarantees there is at least one.
  dialog.Combo1.SetText(dialog.Combo1.List(0));
  dialog.Show(forms::ShowMode::Modal);
  if (state.gPickedName.empty())
    return std::nullopt;

  // The layer is looked up again by its map position rather than kept from the listing pass.
  state.gLayerIndex = state.gCandidateLayers[state.gPickedLayerIndex].MapIndex;
  const auto layer = require_as<host::HostFeatureLayer>(
      require(map->Layer(state.gLayerIndex), "Map.Layer"), "Layer as FeatureLayer");
  const auto features = require(layer->FeatureClass(), "FeatureLayer.FeatureClass");
  state.gNetworkLayerName = features->AliasName();
  state.gNetworkFolder = workspace_folder(features);
  return ChosenLayer{map, layer, features};
}

} // namespace corvane
