// Runs gishost on the sample network with the test add-in and reads back the map it drew.
#include <cpl_minixml.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include "run_gishost.h"
#include "support/whole_file.h"

namespace {

// Walks the element tree depth first and counts each element that has a data-fid attribute; text
// and attribute nodes are skipped as children but still found by CPLGetXMLNode, which matches any
// child by name.
int count_features(const CPLXMLNode* node) {
  int count = 0;
  for (const CPLXMLNode* child = node->psChild; child; child = child->psNext) {
    if (child->eType != CXT_Element)
      continue;
    if (CPLGetXMLNode(const_cast<CPLXMLNode*>(child), "data-fid"))
      ++count;
    // Descent continues below a counted element, so any data-fid elements nested inside it are
    // counted too.
    count += count_features(child);
  }
  return count;
}

// Returns the first `g` element in document order whose data-name equals `name`, searching the
// whole subtree, or nullptr when there is none.
const CPLXMLNode* layer_group(const CPLXMLNode* node, const char* name) {
  for (const CPLXMLNode* child = node->psChild; child; child = child->psNext) {
    if (child->eType != CXT_Element)
      continue;
    const char* data_name = CPLGetXMLValue(const_cast<CPLXMLNode*>(child), "data-name", nullptr);
    if (std::string(child->pszValue) == "g" && data_name && std::string(data_name) == name)
      return child;
    // A child's subtree is searched before its later siblings, which is what keeps the match in
    // document order.
    if (const auto* found = layer_group(child, name))
      return found;
  }
  return nullptr;
}

TEST(ExportTest, TheDrawnMapParsesAndHoldsEveryFeatureOfTheLayer) {
  const SampleFolder work("gishost-export");
  int status = -1;
  const auto transcript = work.run("layer add gothenburg/roads.shp\n"
                                   "tool CorvaneTest.PointTool\n"
                                   "click 678440.384 6400655.559\n"
                                   "export map.svg\n",
                                   status);
  ASSERT_EQ(status, 0) << transcript;

  // A null root means the file did not parse; the leading "=" in "=svg" lets the search match the
  // root and its siblings, so a declaration node before the svg element is passed over.
  CPLXMLNode* root = CPLParseXMLString(corvane::testing::whole_file(work.path / "map.svg").c_str());
  ASSERT_NE(root, nullptr) << "the SVG does not parse";
  const CPLXMLNode* svg_node = CPLGetXMLNode(root, "=svg");
  ASSERT_NE(svg_node, nullptr);
  const CPLXMLNode* roads = layer_group(svg_node, "roads");
  ASSERT_NE(roads, nullptr) << "no group for the layer";

  // Drivers must be registered before GDALDataset::Open can recognise the shapefile.
  GDALAllRegister();
  GDALDatasetUniquePtr shapefile(
      GDALDataset::Open((work.path / "gothenburg/roads.shp").c_str(), GDAL_OF_VECTOR));
  ASSERT_TRUE(shapefile);
  // Every feature of the layer must appear in the roads group as exactly one data-fid element.
  EXPECT_EQ(count_features(roads), shapefile->GetLayer(0)->GetFeatureCount());
  const CPLXMLNode* graphics = nullptr;
  // Only direct children of the svg element are checked; if several have class graphics, the last
  // one is kept.
  for (const CPLXMLNode* child = svg_node->psChild; child; child = child->psNext)
    if (child->eType == CXT_Element &&
        CPLGetXMLValue(const_cast<CPLXMLNode*>(child), "class", "") == std::string("graphics"))
      graphics = child;
  ASSERT_NE(graphics, nullptr);
  EXPECT_NE(graphics->psChild, nullptr) << "the clicked marker is drawn";
  CPLDestroyXMLNode(root);
}

TEST(ExportTest, ThePictureNamesTheSourceTheDataFolderAsksFor) {
  const SampleFolder work("gishost-attribution");
  const std::string notice = ">\xC2\xA9 OpenStreetMap contributors</text>";
  // The first pass runs with the notice file the sample ships; the second removes it first and
  // expects no notice.
  for (const bool asked : {true, false}) {
    if (!asked)
      std::filesystem::remove(work.path / "gothenburg/ATTRIBUTION.txt");
    int status = -1;
    const auto transcript = work.run("layer add gothenburg/roads.shp\nexport map.svg\n", status);
    ASSERT_EQ(status, 0) << transcript;
    EXPECT_EQ(corvane::testing::whole_file(work.path / "map.svg").find(notice) != std::string::npos,
              asked)
        << asked;
  }
}

} // namespace
