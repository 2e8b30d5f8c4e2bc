/*
 * Checks the map's lists of layers and standalone tables, and a feature layer's defaults,
 * selections and data source. New layers go on top at index 0. A layer added twice, a null layer,
 * or one not in the map is refused. The MapWithData fixture writes three links with the sample
 * .prj and connects one FeatureLayer to them. The first layer added gives the map its spatial
 * reference, distance units and extent. Selections made on that layer are walked back through the
 * map's feature selection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstdint>

#include "data/filters.h"
#include "data/workspace_objects.h"
#include "host/query_filter.h"
#include "map/layers.h"
#include "map/map.h"
#include "shapefile_fixture.h"
#include "support/whole_file.h"

namespace host {
namespace {

// Sets only the name; the layer has no feature class, which is enough for the tests of list order.
com::ComPtr<HostLayer> named_layer(const std::string& name) {
  auto layer = com::make<FeatureLayer>();
  layer->SetName(name);
  return layer;
}

std::vector<std::string> names(Map& map) {
  std::vector<std::string> out;
  for (int i = 0; i < map.LayerCount(); ++i)
    out.push_back(map.Layer(i)->Name());
  return out;
}

TEST(MapLayers, NewLayersGoOnTopAndMoveAndDeleteKeepTheOrder) {
  auto map = com::make<Map>();
  auto roads = named_layer("roads"), places = named_layer("places"), route = named_layer("Route");
  for (const auto& layer : {roads, places, route})
    ASSERT_EQ(map->AddLayer(layer.get()), com::S_OK);
  // Roads, places, then Route were added, so Route, added last, sits at index 0.
  EXPECT_EQ(names(*map), (std::vector<std::string>{"Route", "places", "roads"}));

  // Moving roads to 0 puts it on top and shifts the others down one.
  ASSERT_EQ(map->MoveLayer(roads.get(), 0), com::S_OK);
  EXPECT_EQ(names(*map), (std::vector<std::string>{"roads", "Route", "places"}));
  ASSERT_EQ(map->MoveLayer(roads.get(), 99), com::S_OK) << "a position past the end is the bottom";
  EXPECT_EQ(names(*map), (std::vector<std::string>{"Route", "places", "roads"}));

  ASSERT_EQ(map->DeleteLayer(places.get()), com::S_OK);
  EXPECT_EQ(names(*map), (std::vector<std::string>{"Route", "roads"}));
  // Indexes past either end give an empty pointer.
  EXPECT_FALSE(map->Layer(2));
  EXPECT_FALSE(map->Layer(-1));
}

TEST(MapLayers, RefusesLayersTwiceOrNotInTheMap) {
  auto map = com::make<Map>();
  auto roads = named_layer("roads"), stray = named_layer("stray");
  ASSERT_EQ(map->AddLayer(roads.get()), com::S_OK);
  // A layer already in the map is refused, so LayerCount stays 1 after both refusals and the null
  // add.
  EXPECT_EQ(map->AddLayer(roads.get()), com::E_INVALIDARG);
  EXPECT_EQ(map->DeleteLayer(stray.get()), com::E_INVALIDARG);
  EXPECT_EQ(map->MoveLayer(stray.get(), 0), com::E_INVALIDARG);
  EXPECT_EQ(map->AddLayer(nullptr), com::E_POINTER);
  EXPECT_EQ(map->LayerCount(), 1);
}

TEST(StandaloneTables, KeepTheirOrderAndRemoveByIdentity) {
  auto map = com::make<Map>();
  std::vector<com::ComPtr<HostStandaloneTable>> tables;
  // Two tables share the name BatchRoute, so removal has to go by object and not by name.
  for (const char* name : {"BatchRoute", "other", "BatchRoute"}) {
    tables.push_back(com::make<StandaloneTable>());
    tables.back()->SetName(name);
    ASSERT_EQ(map->AddStandaloneTable(tables.back().get()), com::S_OK);
  }
  // The add-in's removal loop: walk from the end so removals do not skip entries.
  for (int i = map->StandaloneTableCount() - 1; i >= 0; --i) {
    if (map->StandaloneTable(i)->Name() == "BatchRoute") {
      ASSERT_EQ(map->RemoveStandaloneTable(map->StandaloneTable(i).get()), com::S_OK);
    }
  }
  ASSERT_EQ(map->StandaloneTableCount(), 1);
  EXPECT_EQ(map->StandaloneTable(0)->Name(), "other");
  // tables[0] was already removed in the loop, so a second removal is refused.
  EXPECT_EQ(map->RemoveStandaloneTable(tables[0].get()), com::E_INVALIDARG);
}

TEST(FeatureLayer, HidesFieldsAndRefusesANullRenderer) {
  auto layer = com::make<FeatureLayer>();
  layer->SetFieldVisible(0, false);
  layer->SetFieldVisible(1, false);
  EXPECT_FALSE(layer->FieldVisible(0));
  EXPECT_FALSE(layer->FieldVisible(1));
  // Field 2 was never hidden, so it keeps the default of visible.
  EXPECT_TRUE(layer->FieldVisible(2));
  EXPECT_EQ(layer->SetRenderer(nullptr), com::E_POINTER);
  EXPECT_EQ(layer->DataSourceType(), "") << "no feature class yet";
}

std::string sample_prj() {
  return corvane::testing::whole_file(std::filesystem::path(CORVANE_SOURCE_DIR) /
                                      "data/sample/gothenburg/roads.prj");
}

// Two layers over the same three drawn links.
class MapWithData : public ::testing::Test {
protected:
  void SetUp() override {
    // The second value of each link is what the selection test reads as CV_RESULT: 0 for link 0,
    // and 2 for links 1 and 2.
    testing::write_links(folder.path(), "links",
                         {{{{100, 100}, {300, 100}}, 0},
                          {{{100, 200}, {300, 200}}, 2},
                          {{{100, 300}, {300, 500}}, 2}},
                         sample_prj());
    com::ComPtr<HostFeatureClass> links;
    ASSERT_EQ(open_workspace(folder.path().string())
                  .as<HostFeatureWorkspace>()
                  ->OpenFeatureClass("links", &links),
              com::S_OK);
    layer->SetFeatureClass(links.get());
    layer->SetName("links");
  }

  testing::TempFolder folder{"map-data"};
  com::ComPtr<FeatureLayer> layer = com::make<FeatureLayer>();
  com::ComPtr<Map> map = com::make<Map>();
};

TEST_F(MapWithData, TheFirstLayerGivesTheMapItsReferenceUnitsAndView) {
  EXPECT_EQ(layer->DataSourceType(), "Shapefile Feature Class");
  ASSERT_TRUE(layer->Renderer().as<HostSimpleRenderer>()) << "a new layer draws with one symbol";
  ASSERT_EQ(map->AddLayer(layer.get()), com::S_OK);
  ASSERT_TRUE(map->SpatialReference());
  EXPECT_TRUE(map->SpatialReference().as<HostProjectedCoordinateSystem>());
  EXPECT_EQ(map->DistanceUnits(), Meters);
  // The extent must cover every link, from (100,100) to (300,500).
  const auto extent = map->Extent();
  EXPECT_LE(extent->XMin(), 100);
  EXPECT_GE(extent->XMax(), 300);
  EXPECT_LE(extent->YMin(), 100);
  EXPECT_GE(extent->YMax(), 500);

  // Units the user chose, and a view the user set, outlive later layers.
  map->SetDistanceUnits(Kilometers);
  auto second = com::make<FeatureLayer>();
  second->SetFeatureClass(layer->FeatureClass().get());
  ASSERT_EQ(map->AddLayer(second.get()), com::S_OK);
  EXPECT_EQ(map->DistanceUnits(), Kilometers);
}

com::ComPtr<HostQueryFilter> where(const std::string& clause) {
  auto filter = create_query_filter().as<HostQueryFilter>();
  filter->SetWhereClause(clause);
  return filter;
}

// Resets the enumeration, then calls Next until it gives an empty pointer.
std::vector<std::int32_t> selected_by_map(Map& map) {
  std::vector<std::int32_t> ids;
  const auto features = map.FeatureSelection();
  features->Reset();
  while (const auto feature = features->Next())
    ids.push_back(feature->OID());
  return ids;
}

TEST_F(MapWithData, SelectionsFollowTheirMethodAndTheMapWalksThem) {
  ASSERT_EQ(map->AddLayer(layer.get()), com::S_OK);
  using Ids = std::vector<std::int32_t>;
  // Method 0 replaces the selection and method 1 adds to it. With the third argument true, only
  // the first match is kept.
  ASSERT_EQ(layer->SelectFeatures(where("CV_RESULT <> 0").get(), 0, false), com::S_OK);
  EXPECT_EQ(layer->SelectedIds(), (Ids{1, 2}));
  ASSERT_EQ(layer->SelectFeatures(where("CV_RESULT = 0").get(), 1, false), com::S_OK);
  EXPECT_EQ(layer->SelectedIds(), (Ids{0, 1, 2})) << "method 1 adds";
  ASSERT_EQ(layer->SelectFeatures(where("CV_RESULT = 2").get(), 0, true), com::S_OK);
  EXPECT_EQ(layer->SelectedIds(), (Ids{1})) << "just one: the first match";
  EXPECT_EQ(selected_by_map(*map), (Ids{1}));
  EXPECT_EQ(map->SelectionCount(), 1);

  // A clause the filter refuses returns E_INVALIDARG from SelectFeatures.
  EXPECT_EQ(layer->SelectFeatures(where("CV_RESULT LIKE 2").get(), 0, false), com::E_INVALIDARG);
  EXPECT_EQ(layer->SelectedIds(), (Ids{1})) << "a rejected filter keeps the selection";
  // Clearing at the map empties what the map's feature selection walks.
  map->ClearSelection();
  EXPECT_TRUE(selected_by_map(*map).empty());
}

} // namespace
} // namespace host
