/*
 * Gives each add-in test a real host to work on: SetUp resets the shared state, makes a fresh
 * folder, points CORVANE_DRIVE_ROOT at its "drives" subfolder and opens a new document, and
 * TearDown undoes each of these. Shapefiles are made through the host's shapefile workspace
 * factory with a Shape field and an integer ID field, then filled with one stored feature per
 * path. open_features reopens a set from the folder itself, and add_layer puts a set on the
 * document's map. The helpers in the anonymous namespace create host objects by class name.
 */
#include "support/host_fixture.h"

#include <cstdlib>

#include "com/create.h"
#include "host/element.h"
#include "host/fields.h"
#include "host/graphics_container.h"
#include "host/row.h"
#include "host/workspace.h"
#include "network/state/shared_state.h"
#include "network/state/zone_limits.h"
#include "support/test_folder.h"

namespace corvane::testing {

namespace {

// A creation that fails is recorded as a non-fatal test failure naming the class, and the empty
// pointer is still returned.
template <com::Interface I> com::ComPtr<I> make(std::string_view prog_id) {
  auto object = com::create_object<I>(prog_id);
  EXPECT_TRUE(object) << "cannot create " << prog_id;
  return object;
}

// The fields come in the order Shape, then ID. The geometry definition carries only the shape type
// and no coordinate system, so the sets made here have none.
com::ComPtr<host::HostFields> shape_fields(int shape_type) {
  const auto definition = make<host::HostGeometryDefEdit>(host::GeometryDefClass);
  definition->SetGeometryType(shape_type);
  const auto shape = make<host::HostFieldEdit>(host::FieldClass);
  shape->SetName("Shape");
  shape->SetType(host::field_geometry);
  shape->SetGeometryDef(definition.get());
  const auto id = make<host::HostFieldEdit>(host::FieldClass);
  id->SetName("ID");
  id->SetType(host::field_integer);
  const auto fields = make<host::HostFieldsEdit>(host::FieldsClass);
  fields->AddField(shape.get());
  fields->AddField(id.get());
  return fields;
}

// A point takes the path's first vertex alone. A polygon takes the whole path as its one ring.
// Every other type, polylines included, becomes a polyline.
com::ComPtr<host::HostGeometry> geometry_of(int shape_type, const host::Path& shape) {
  switch (shape_type) {
  case host::geometry_point:
    return point(shape.at(0).x, shape.at(0).y);
  case host::geometry_polygon: {
    const auto polygon = make<host::HostPolygon>(host::PolygonClass);
    polygon->AddRing(shape);
    return polygon;
  }
  default:
    return polyline(shape);
  }
}

} // namespace

// The drive root is set only after the folder exists, so that it names a path inside this test's
// own folder.
void HostTest::SetUp() {
  reset_shared_state();
  root_ = fresh_test_folder("addin");
  ::setenv("CORVANE_DRIVE_ROOT", (root_ / "drives").c_str(), 1);
  document_ = com::make<host::Document>();
}

// The shared state is reset here as well as in SetUp, so that nothing a test left in it outlives
// the test.
void HostTest::TearDown() {
  reset_shared_state();
  document_ = nullptr;
  ::unsetenv("CORVANE_DRIVE_ROOT");
  std::filesystem::remove_all(root_);
}

// An empty name gives the folder itself, because root_ / "" would end the path with a separator.
std::string HostTest::path(std::string_view name) const {
  return (name.empty() ? root_ : root_ / name).string();
}

// Only sets directly in the test's folder are opened this way; a set made in a subfolder is not
// found here.
com::ComPtr<host::HostFeatureClass> HostTest::open_features(std::string_view name) {
  const auto factory = make<host::HostWorkspaceFactory>(host::ShapefileWorkspaceFactoryClass);
  com::ComPtr<host::HostWorkspace> workspace;
  EXPECT_EQ(factory->OpenFromFile(root_.string(), 0, &workspace), com::S_OK);
  com::ComPtr<host::HostFeatureClass> features;
  EXPECT_EQ(
      workspace.as<host::HostFeatureWorkspace>()->OpenFeatureClass(std::string(name), &features),
      com::S_OK);
  return features;
}

com::ComPtr<host::HostFeatureClass> HostTest::shapefile(std::string_view name, int shape_type,
                                                        const std::vector<host::Path>& shapes,
                                                        std::string_view subfolder) {
  // create_directories does nothing when the folder already exists, so several sets may share one
  // subfolder.
  const auto folder = subfolder.empty() ? root_ : root_ / subfolder;
  std::filesystem::create_directories(folder);
  const auto factory = make<host::HostWorkspaceFactory>(host::ShapefileWorkspaceFactoryClass);
  com::ComPtr<host::HostWorkspace> workspace;
  EXPECT_EQ(factory->OpenFromFile(folder.string(), 0, &workspace), com::S_OK);
  com::ComPtr<host::HostFeatureClass> features;
  EXPECT_EQ(workspace.as<host::HostFeatureWorkspace>()->CreateFeatureClass(
                std::string(name), shape_fields(shape_type).get(), 1, "Shape", "", &features),
            com::S_OK);
  // Each feature is stored on its own, so the features take the order of `shapes`.
  for (const auto& shape : shapes) {
    com::ComPtr<host::HostFeature> feature;
    EXPECT_EQ(features->CreateFeature(&feature), com::S_OK);
    feature->SetShape(geometry_of(shape_type, shape).get());
    EXPECT_EQ(feature->Store(), com::S_OK);
  }
  return features;
}

com::ComPtr<host::HostFeatureLayer>
HostTest::add_layer(const com::ComPtr<host::HostFeatureClass>& features, std::string_view name) {
  const auto layer = make<host::HostFeatureLayer>(host::FeatureLayerClass);
  layer->SetFeatureClass(features.get());
  layer->SetName(std::string(name));
  // The layer is returned even when AddLayer fails; that failure shows only as a failed
  // expectation.
  EXPECT_EQ(map()->AddLayer(layer.get()), com::S_OK);
  return layer;
}

// gZoneMax is derived from the same list that is stored, so the two cannot disagree.
void set_zones(const std::vector<float>& limits) {
  StoreZoneList(limits);
  shared_state().gZoneMax = ZoneCutOff(limits);
}

com::ComPtr<host::HostPoint> point(double x, double y) {
  const auto p = make<host::HostPoint>(host::PointClass);
  p->PutCoords(x, y);
  return p;
}

com::ComPtr<host::HostPolyline> polyline(const host::Path& path) {
  const auto line = make<host::HostPolyline>(host::PolylineClass);
  line->AddPath(path);
  return line;
}

// The container is reset before reading, so a second call lists the texts again from the start.
// Graphics that are not text elements are skipped.
std::vector<std::string> HostTest::texts_on_map() {
  std::vector<std::string> found;
  const auto graphics = com::ComPtr<host::HostMap>(map()).as<host::HostGraphicsContainer>();
  graphics->Reset();
  for (auto element = graphics->Next(); element; element = graphics->Next())
    if (const auto text = element.as<host::HostTextElement>())
      found.push_back(text->Text());
  return found;
}

} // namespace corvane::testing
