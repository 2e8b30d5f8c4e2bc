#pragma once

#include <functional>
#include <string_view>

#include "com/unknown.h"
#include "files/file_error.h"
#include "host/layer.h"
#include "host/map.h"
#include "host/table.h"
#include "host/workspace.h"

namespace corvane {

// The shapefiles of the network folder, where the add-in writes all its outputs. A failing host
// call ends the handler.

// `failure`, met while the output `name` of the network folder was written anew, with what
// stands under its name now (the old set whole, left empty, or none) where the failure is on a
// file of its new copy, which touched none of the output's; any other failure as it is.
files::FileFailure TellingWhatIsLeft(files::FileFailure failure, std::string_view name);

// The shapefile workspace of gNetworkFolder.
com::ComPtr<host::HostFeatureWorkspace> OpenNetworkWorkspace();

// The feature class `name` of `workspace`.
com::ComPtr<host::HostFeatureClass> open_feature_class(host::HostFeatureWorkspace* workspace,
                                                       std::string_view name);

// A new feature layer over `features`, named after the feature class's alias name.
com::ComPtr<host::HostFeatureLayer> LayerOver(const com::ComPtr<host::HostFeatureClass>& features);

// LayerOver `features`, added on top of `map`.
com::ComPtr<host::HostFeatureLayer>
ShowFeatureClass(host::HostMap* map, const com::ComPtr<host::HostFeatureClass>& features);

// Deletes the set "`name`" of the network folder (".shp" or a ".dbf" alone) with all its files,
// or the files left of it without them (".prj", ".cpg", ".shx", indexes). A set that is not the
// system's own output of that name stays as it is: the user is told to move or rename it, and
// the handler ends (ToldHandlerEnd).
void DeleteNetworkShapefile(std::string_view name);

// DeleteNetworkShapefile of a set that RequireOwnOrNoSet has just let pass.
void DeleteOwnNetworkShapefile(std::string_view name);

// Writes the output set `name` of the network folder whole before it takes the place of the old
// one: `write` makes and fills the set under the scratch name it is given, whose files then
// replace those of `name` together (HostFeatureWorkspace::ReplaceDataset), so that a kill or a
// failure never leaves half an output under its name. Returns the feature class `name`. A
// scratch set left by a killed run is deleted first; one of a failed write, when it fails, and the
// failure then says what stands under `name` (files::LeftOfSet): the old set whole, or none.
// Refuses a set of the user's under `name` as DeleteNetworkShapefile does. Each output is
// written through here once a run: never made empty first, never filled a second time.
com::ComPtr<host::HostFeatureClass>
WriteOutputWhole(std::string_view name, const std::function<void(std::string_view scratch)>& write);

} // namespace corvane
