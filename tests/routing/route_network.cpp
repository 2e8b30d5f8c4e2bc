/*
 * Builds a small road shapefile in the test folder, puts it in the map as the layer "roads", and
 * brings the routing engine up over it; the other helpers drive clicks and read back tables,
 * settings and messages. SetUp registers the engine module, build_network creates the roads and
 * hands them to load_network, which makes base_ and calc_, creates and loads the network, binds
 * the calculator to it and writes the settings and build record. TearDown unloads base_ and drops
 * both engine pointers before the host fixture's own teardown.
 */
#include "route_network.h"

#include <filesystem>
#include <fstream>

#include "com/create.h"
#include "com/registration.h"
#include "command/app_path.h"
#include "host/active_view.h"
#include "host/cursor.h"
#include "host/element.h"
#include "host/fields.h"
#include "host/graphics_container.h"
#include "host/row.h"
#include "host/workspace.h"
#include "network/state/built_from.h"
#include "network/state/handler_end.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"
#include "support/loaded_network_state.h"
#include "support/whole_file.h"

namespace corvane::testing {

namespace {

// Host and engine objects; a class that cannot be made ends the test with its name.
template <com::Interface I> com::ComPtr<I> make(std::string_view prog_id) {
  return corvane::create<I>(prog_id);
}

// Builds a field definition that is not yet attached to any table; precision and scale default to
// 0, which the NAME text field relies on.
com::ComPtr<host::HostField> field(std::string_view name, int type, int length, int precision = 0,
                                   int scale = 0) {
  const auto made = make<host::HostFieldEdit>(host::FieldClass);
  made->SetName(std::string(name));
  made->SetType(type);
  made->SetLength(length);
  made->SetPrecision(precision);
  made->SetScale(scale);
  return made;
}

// The geometry field comes first with a polyline definition, then NAME (80-character text) and
// CV_RESULT (double, precision 10, scale 3); each call builds new objects, so build_network and
// link_copy get separate field sets.
com::ComPtr<host::HostFields> road_fields() {
  const auto definition = make<host::HostGeometryDefEdit>(host::GeometryDefClass);
  definition->SetGeometryType(host::geometry_polyline);
  const auto shape = make<host::HostFieldEdit>(host::FieldClass);
  shape->SetName("Shape");
  shape->SetType(host::field_geometry);
  shape->SetGeometryDef(definition.get());
  const auto fields = make<host::HostFieldsEdit>(host::FieldsClass);
  fields->AddField(shape.get());
  fields->AddField(field("NAME", host::field_string, 80).get());
  fields->AddField(field("CV_RESULT", host::field_double, 32, 10, 3).get());
  return fields;
}

} // namespace

void RouteNetworkTest::SetUp() {
  HostTest::SetUp();
  // The engine module must be registered here, before load_network creates NetBase and NetCalc by
  // their prog ids.
  ASSERT_EQ(com::register_module(std::filesystem::path(AppPath()) / "libtamix.so"), com::S_OK);
}

void RouteNetworkTest::TearDown() {
  // base_ is null when a test never built a network, so only a made network is unloaded.
  if (base_)
    base_->Unload();
  calc_ = nullptr;
  base_ = nullptr;
  HostTest::TearDown();
}

void RouteNetworkTest::build_network(const std::vector<Road>& roads, std::string_view prj) {
  const auto factory = make<host::HostWorkspaceFactory>(host::ShapefileWorkspaceFactoryClass);
  com::ComPtr<host::HostWorkspace> workspace;
  ASSERT_EQ(factory->OpenFromFile(path(), 0, &workspace), com::S_OK);
  com::ComPtr<host::HostFeatureClass> features;
  ASSERT_EQ(workspace.as<host::HostFeatureWorkspace>()->CreateFeatureClass(
                "roads", road_fields().get(), 1, "Shape", "", &features),
            com::S_OK);
  for (const auto& road : roads) {
    com::ComPtr<host::HostFeature> feature;
    ASSERT_EQ(features->CreateFeature(&feature), com::S_OK);
    feature->SetShape(polyline(road.shape).get());
    ASSERT_EQ(feature->SetValue(features->FindField("NAME"), com::Variant(road.name)), com::S_OK);
    ASSERT_EQ(feature->Store(), com::S_OK);
  }
  // With prj text, roads.prj is written beside the shapefile and the class is reopened so the
  // loaded layer reads that coordinate system; otherwise the class as created is loaded.
  if (!prj.empty()) {
    std::ofstream(path("roads.prj")) << prj;
    features = open_features("roads");
  }
  load_network(features);
}

void RouteNetworkTest::load_network(const com::ComPtr<host::HostFeatureClass>& roads) {
  add_layer(roads, "roads");

  base_ = make<tamix::NetBase>(tamix::NetBaseProgId);
  calc_ = make<tamix::NetCalc>(tamix::NetCalcProgId);
  base_->SetNetworkFolder(path());
  ASSERT_EQ(base_->SetMapUnits(7), 0); // metres
  ASSERT_EQ(base_->SetDistanceUnits(0), 0);
  // The network is built from the layer named "roads"; each engine call returns 0 on success and
  // anything else stops the test.
  ASSERT_EQ(base_->CreateNetwork("roads", 0, ""), 0);
  ASSERT_EQ(base_->LoadNetwork(), 0);
  // The calculator is tied to the network just loaded through its identifier.
  ASSERT_EQ(calc_->SetNet(base_->GetIdentifier()), 0);

  // Written after the shapefile, as the network building does, so the pre-check passes.
  settings::write(NetworkIniFile(path()), settings::Info, settings::ShapeFile, "roads");
  // The record is taken from roads.shp as it is now, after the settings write, so a later change
  // to the shapefile (such as a moved write time) no longer matches it.
  ASSERT_FALSE(RecordBuiltFrom(path(), RoadLayerSourceNow(path(), "roads", "")));
  SetLoadedNetworkState(base_, calc_, path());
  shared_state().gRouteColorRed = 255;
}

void RouteNetworkTest::click(double x, double y, long shift) {
  // The click handler works in screen pixels, so the map point is converted through the active
  // view's display transformation first; click(400, 0, 1) is a Shift click at map point (400, 0).
  const auto transformation = document_->ActiveView()->ScreenDisplay()->DisplayTransformation();
  int px = 0;
  int py = 0;
  ASSERT_EQ(transformation->FromMapPoint(point(x, y).get(), &px, &py), com::S_OK);
  clicks_.mouse_down(nullptr, document_.get(), 1, shift, px, py);
}

// Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions returning
// void.
com::ComPtr<host::HostFeatureClass> RouteNetworkTest::link_copy(const std::string& name) {
  const auto factory = make<host::HostWorkspaceFactory>(host::ShapefileWorkspaceFactoryClass);
  com::ComPtr<host::HostWorkspace> workspace;
  EXPECT_EQ(factory->OpenFromFile(path(), 0, &workspace), com::S_OK);
  com::ComPtr<host::HostFeatureClass> features;
  EXPECT_EQ(workspace.as<host::HostFeatureWorkspace>()->CreateFeatureClass(
                name, road_fields().get(), 1, "Shape", "", &features),
            com::S_OK);
  com::ComPtr<host::HostFeature> feature;
  EXPECT_EQ(features->CreateFeature(&feature), com::S_OK);
  // The single link runs from (0, 0) to (1, 1).
  feature->SetShape(polyline({{0, 0}, {1, 1}}).get());
  EXPECT_EQ(feature->Store(), com::S_OK);
  return features;
}

// Features are read by ids 0 to count-1, and a value with no text form comes back as "".
std::vector<std::string> RouteNetworkTest::texts(host::HostFeatureClass& features,
                                                 const std::string& name) {
  std::vector<std::string> values;
  std::int32_t count = 0;
  EXPECT_EQ(features.FeatureCount(nullptr, &count), com::S_OK);
  const int index = features.FindField(name);
  for (std::int32_t id = 0; id < count; ++id) {
    com::ComPtr<host::HostFeature> feature;
    EXPECT_EQ(features.GetFeature(id, &feature), com::S_OK);
    values.push_back(feature->Value(index).to_string().value_or(""));
  }
  return values;
}

std::vector<double> RouteNetworkTest::numbers(host::HostFeatureClass& features,
                                              const std::string& name) {
  std::vector<double> values;
  // std::stod throws on text that is not a number, such as the "" of a field without a value.
  for (const auto& text : texts(features, name))
    values.push_back(std::stod(text));
  return values;
}

void RouteNetworkTest::add_text_field(host::HostFeatureClass& features, const std::string& name) {
  const auto field = com::create_object<host::HostFieldEdit>(host::FieldClass);
  field->SetName(name);
  field->SetType(host::field_string);
  field->SetLength(10);
  ASSERT_EQ(features.AddField(field.get()), com::S_OK);
}

std::vector<std::string> RouteNetworkTest::attribute_names(host::HostFeatureClass& features) {
  std::vector<std::string> names;
  const auto fields = features.Fields();
  for (int i = 0; i < fields->FieldCount(); ++i) {
    // Skipping object-id and geometry fields drops "FID" and "Shape" from a shapefile's list.
    const auto type = fields->Field(i)->Type();
    if (type != host::field_oid && type != host::field_geometry)
      names.push_back(fields->Field(i)->Name());
  }
  return names;
}

std::string RouteNetworkTest::settings_text() const {
  return whole_file(NetworkIniFile(path()));
}

std::vector<std::string> RouteNetworkTest::messages() const {
  std::vector<std::string> shown;
  // A message titled "Error" with text "Network not loaded" becomes "Error: Network not loaded".
  for (const auto& message : user_->messages)
    shown.push_back(message.title + ": " + message.text);
  return shown;
}

void RouteNetworkTest::add_text(const std::string& text, double x, double y) {
  // Text graphics live in the map's graphics container, so the map is queried for that interface.
  const auto graphics = com::ComPtr<host::HostMap>(map()).as<host::HostGraphicsContainer>();
  const auto label = corvane::create<host::HostTextElement>(host::TextElementClass);
  label->SetText(text);
  label.as<host::HostElement>()->SetGeometry(point(x, y).get());
  ASSERT_EQ(graphics->AddElement(label.as<host::HostElement>().get(), 0), com::S_OK);
}

} // namespace corvane::testing
