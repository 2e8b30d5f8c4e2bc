#include <gtest/gtest.h>

#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "data/filters.h"
#include "data/workspace_objects.h"
#include "geometry/spatial_reference_objects.h"
#include "host/spatial_reference.h"
#include "map/color.h"
#include "map/elements.h"
#include "map/geometry_factory.h"
#include "map/layers.h"
#include "map/map.h"
#include "map/renderers.h"
#include "map/symbols.h"
#include "shapefile_fixture.h"
#include "svg/svg_export.h"
#include "xml_check.h"

namespace host {
namespace {

using testing::DrawnLink;

// Three links along y = 0, 100 and 200 with results 0 (unreached), 3 and 12 (two bands).
const std::vector<DrawnLink> links{
    {{{0, 0}, {500, 0}, {1000, 0}}, 0},
    {{{0, 100}, {1000, 100}}, 3},
    {{{0, 200}, {1000, 200}}, 12},
};

com::ComPtr<HostFeatureClass> open_links(const std::filesystem::path& folder,
                                         const std::string& name = "links") {
  com::ComPtr<HostFeatureClass> links_class;
  EXPECT_EQ(open_workspace(folder.string())
                .as<HostFeatureWorkspace>()
                ->OpenFeatureClass(name, &links_class),
            com::S_OK);
  return links_class;
}

com::ComPtr<HostSymbol> line(Rgb color, double width) {
  auto symbol = com::make<SimpleLineSymbol>();
  symbol->SetColor(make_color(color).get());
  symbol->SetWidth(width);
  return symbol;
}

// Bands: class 0 up to 0.001 light blue, 0.001..5 and 5..15 in two purples.
com::ComPtr<HostFeatureRenderer> bands() {
  auto renderer = com::make<ClassBreaksRenderer>();
  renderer->SetField("CV_RESULT");
  renderer->SetBreakCount(3);
  renderer->SetMinimumBreak(-0.001);
  const double breaks[] = {0.001, 5, 15};
  const Rgb colors[] = {{79, 202, 255}, {242, 233, 250}, {56, 45, 121}};
  const char* labels[] = {"", "0 - 5 Minutes", "5-15 Minutes"};
  for (int i = 0; i < 3; ++i) {
    renderer->SetBreak(i, breaks[i]);
    renderer->SetSymbol(i, line(colors[i], i == 0 ? 1 : 3).get());
    renderer->SetLabel(i, labels[i]);
  }
  return renderer;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The map drawn into FOLDER/map.svg, as text; "" (and a failure) when it was not drawn.
std::string exported(Map& map, const std::filesystem::path& folder) {
  const auto file = folder / "map.svg";
  std::string error;
  EXPECT_EQ(export_svg(map, file.string(), &error), com::S_OK) << error;
  return read_file(file);
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    ++n;
  return n;
}

// The opening tag of the class group that holds feature `fid`; "" when it is not drawn.
std::string group_of(const std::string& svg, int fid) {
  const auto feature = svg.find("data-fid=\"" + std::to_string(fid) + "\"");
  if (feature == std::string::npos)
    return "";
  const auto group = svg.rfind("<g data-class=", feature);
  return group == std::string::npos ? "" : svg.substr(group, svg.find('>', group) - group + 1);
}

class SvgExport : public ::testing::Test {
protected:
  void SetUp() override {
    const auto prj =
        read_file(std::filesystem::path(CORVANE_SOURCE_DIR) / "data/sample/gothenburg/roads.prj");
    testing::write_links(folder.path(), "links", links, prj);
    layer->SetFeatureClass(open_links(folder.path()).get());
    layer->SetName("links & <bands>");
    ASSERT_EQ(layer->SetRenderer(bands().as<HostFeatureRenderer>().get()), com::S_OK);
    ASSERT_EQ(map->AddLayer(layer.get()), com::S_OK);
  }

  std::string exported() { return host::exported(*map, folder.path()); }

  testing::TempFolder folder{"svg"};
  com::ComPtr<Map> map = com::make<Map>();
  com::ComPtr<FeatureLayer> layer = com::make<FeatureLayer>();
};

TEST_F(SvgExport, DrawsEveryFeatureInItsBandWithLegendAndScaleBar) {
  const auto svg = exported();
  ASSERT_TRUE(testing::well_formed_xml(svg));
  EXPECT_EQ(count(svg, "data-fid="), 3);
  // Each feature sits in the group of its band, drawn in the band's colour.
  EXPECT_EQ(group_of(svg, 0),
            "<g data-class=\"0\" stroke=\"#4fcaff\" stroke-width=\"1\" fill=\"none\">");
  EXPECT_EQ(group_of(svg, 1),
            "<g data-class=\"1\" stroke=\"#f2e9fa\" stroke-width=\"3\" fill=\"none\">");
  EXPECT_EQ(group_of(svg, 2),
            "<g data-class=\"2\" stroke=\"#382d79\" stroke-width=\"3\" fill=\"none\">");
  EXPECT_NE(svg.find("data-name=\"links &amp; &lt;bands&gt;\""), std::string::npos);
  EXPECT_NE(svg.find(">5-15 Minutes</text>"), std::string::npos) << "the legend lists the bands";
  EXPECT_NE(svg.find("class=\"scalebar\""), std::string::npos);
  // The first layer set the view to its extent: x 0..1000 fills the 1000 pixels.
  EXPECT_NE(svg.find("<path data-fid=\"1\" d=\"M0 "), std::string::npos);
  EXPECT_NE(svg.find("L1000 "), std::string::npos);
}

// A picture that cannot take its place says why, and what stands there stays.
TEST_F(SvgExport, APictureThatCannotBeWrittenSaysWhy) {
  const auto file = folder.path() / "map.svg";
  std::filesystem::create_directories(file / "kept");
  std::string error;
  EXPECT_EQ(export_svg(*map, file.string(), &error), com::E_FAIL);
  EXPECT_EQ(error, "cannot write " + file.string() + ": Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(file / "kept"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "map.svg.tmp"));
}

TEST_F(SvgExport, DrawsGraphicsOnTopAndLeavesOutWhatIsNotShown) {
  auto symbol = com::make<PictureMarkerSymbol>();
  symbol->SetColor(make_color({255, 0, 0}).get());
  symbol->SetSize(15);
  auto marker = com::make<MarkerElement>();
  marker->SetSymbol(symbol.get());
  marker->SetGeometry(new_point(500, 100, nullptr).get());
  auto label = com::make<TextElement>();
  label->SetText("Start");
  label->SetGeometry(new_point(450, 200, nullptr).get());
  ASSERT_EQ(map->AddElement(marker.get(), 0), com::S_OK);
  ASSERT_EQ(map->AddElement(label.get(), 0), com::S_OK);
  // A view on the two upper links only: the bottom one lies outside.
  ASSERT_EQ(map->SetExtent(new_envelope({400, 90, 600, 210}, nullptr).get()), com::S_OK);

  auto svg = exported();
  ASSERT_TRUE(testing::well_formed_xml(svg));
  EXPECT_EQ(count(svg, "data-fid=\"0\""), 0);
  EXPECT_EQ(count(svg, "data-fid="), 2);
  const auto marker_at = svg.find("class=\"marker\"");
  ASSERT_NE(marker_at, std::string::npos);
  EXPECT_NE(svg.substr(marker_at, svg.find('>', marker_at) - marker_at).find("fill=\"#ff0000\""),
            std::string::npos)
      << "a red closure marker";
  EXPECT_EQ(count(svg, ">Start</text>"), 1);
  EXPECT_GT(svg.find("class=\"graphics\""), svg.find("data-fid=\"2\"")) << "graphics over features";

  layer->SetVisible(false);
  svg = exported();
  EXPECT_EQ(count(svg, "data-fid="), 0) << "a hidden layer is not drawn";
}

// A bitmap of 24-bit pixels, rows from the top: what a picture marker shows.
void write_bitmap(const std::filesystem::path& file, const std::vector<std::vector<Rgb>>& rows) {
  const auto height = static_cast<std::uint32_t>(rows.size());
  const auto width = static_cast<std::uint32_t>(rows.front().size());
  const std::uint32_t row_bytes = (width * 3 + 3) / 4 * 4;
  std::string bytes(54 + row_bytes * height, '\0');
  const auto put = [&](std::size_t at, std::uint32_t value, int count) {
    for (int k = 0; k < count; ++k)
      bytes[at + static_cast<std::size_t>(k)] = static_cast<char>(value >> (8 * k));
  };
  bytes[0] = 'B', bytes[1] = 'M';
  put(2, static_cast<std::uint32_t>(bytes.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, width, 4);
  put(22, height, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const auto at = 54 + (height - 1 - y) * row_bytes + 3 * x;
      const Rgb& pixel = rows[y][x];
      put(at, static_cast<std::uint32_t>(pixel.blue), 1);
      put(at + 1, static_cast<std::uint32_t>(pixel.green), 1);
      put(at + 2, static_cast<std::uint32_t>(pixel.red), 1);
    }
  std::ofstream(file, std::ios::binary) << bytes;
}

// The red, green, blue and alpha of each pixel of a PNG "data:" URI, rows from the top.
std::vector<std::array<int, 4>> png_pixels(const std::string& uri) {
  const std::string prefix = "data:image/png;base64,";
  EXPECT_EQ(uri.rfind(prefix, 0), 0u);
  std::string data = uri.substr(prefix.size());
  data.resize(static_cast<std::size_t>(CPLBase64DecodeInPlace(reinterpret_cast<GByte*>(data.data()))));
  const std::string name = "/vsimem/svg-test-picture.png";
  VSIFCloseL(VSIFileFromMemBuffer(name.c_str(), reinterpret_cast<GByte*>(data.data()),
                                  static_cast<vsi_l_offset>(data.size()), FALSE));
  std::vector<std::array<int, 4>> pixels;
  if (const auto png = GDALOpen(name.c_str(), GA_ReadOnly)) {
    const int width = GDALGetRasterXSize(png), height = GDALGetRasterYSize(png);
    EXPECT_EQ(GDALGetRasterCount(png), 4);
    std::vector<GByte> rgba(static_cast<std::size_t>(width * height * 4));
    EXPECT_EQ(GDALDatasetRasterIO(png, GF_Read, 0, 0, width, height, rgba.data(), width, height,
                                  GDT_Byte, 4, nullptr, 4, 4 * width, 1),
              CE_None);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
      pixels.push_back({rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]});
    GDALClose(png);
  }
  VSIUnlink(name.c_str());
  return pixels;
}

// The value of attribute `name` in the element that starts at `at`.
std::string attribute(const std::string& svg, std::size_t at, const std::string& name) {
  const auto end = svg.find('>', at);
  const auto start = svg.find(" " + name + "=\"", at);
  if (start == std::string::npos || start > end)
    return "";
  const auto value = start + name.size() + 3;
  return svg.substr(value, svg.find('"', value) - value);
}

// A picture marker shows its picture, carried inside the drawing once for every marker that
// shows it, its transparent colour see-through: the drawing names no folder of the machine that
// drew it, and shows the same wherever it is opened.
TEST_F(SvgExport, APictureMarkerCarriesItsPictureAndNoFolder) {
  const Rgb red{255, 0, 0}, yellow{255, 255, 0};
  const auto picture = folder.path() / "icons" / "pin.bmp";
  std::filesystem::create_directories(picture.parent_path());
  write_bitmap(picture, {{red, yellow, red}, {yellow, yellow, yellow}});
  for (double x : {300.0, 700.0}) {
    auto symbol = com::make<PictureMarkerSymbol>();
    ASSERT_EQ(symbol->CreateMarkerSymbolFromFile(1, picture.string()), com::S_OK);
    symbol->SetBitmapTransparencyColor(make_color(red).get());
    symbol->SetSize(15);
    auto marker = com::make<MarkerElement>();
    marker->SetSymbol(symbol.get());
    marker->SetGeometry(new_point(x, 100, nullptr).get());
    ASSERT_EQ(map->AddElement(marker.get(), 0), com::S_OK);
  }

  auto svg = exported();
  ASSERT_TRUE(testing::well_formed_xml(svg));
  EXPECT_EQ(svg.find(folder.path().string()), std::string::npos) << "no folder of this machine";
  EXPECT_EQ(count(svg, "<symbol id="), 1) << "one picture, kept once";
  EXPECT_EQ(count(svg, "<use class=\"marker\" data-picture=\"pin.bmp\" href=\"#picture-0\""), 2);
  const auto image = svg.find("<image ");
  ASSERT_NE(image, std::string::npos);
  EXPECT_EQ(attribute(svg, image, "width"), "3");
  EXPECT_EQ(attribute(svg, image, "height"), "2");
  using Pixel = std::array<int, 4>;
  EXPECT_EQ(png_pixels(attribute(svg, image, "href")),
            (std::vector<Pixel>{{255, 0, 0, 0},
                                {255, 255, 0, 255},
                                {255, 0, 0, 0},
                                {255, 255, 0, 255},
                                {255, 255, 0, 255},
                                {255, 255, 0, 255}}));

  // A picture gone since: the marker is drawn as a shape in its colour, still naming no folder.
  std::filesystem::remove(picture);
  svg = exported();
  ASSERT_TRUE(testing::well_formed_xml(svg));
  EXPECT_EQ(svg.find(folder.path().string()), std::string::npos);
  EXPECT_EQ(count(svg, "<symbol id="), 0);
  EXPECT_EQ(count(svg, "class=\"marker\""), 2);
}

// Labels and markers stay in sight: the legend leaves the top-right corner for the top-left one
// when only the first holds some, and they are drawn over it when both corners do.
TEST_F(SvgExport, TheLegendKeepsClearOfLabelsAndMarkers) {
  const auto legend_place = [](const std::string& svg) {
    const auto at = svg.find("<g class=\"legend\"");
    return at == std::string::npos ? std::string() : attribute(svg, at, "transform");
  };
  EXPECT_EQ(legend_place(exported()), "translate(760 10)") << "the top-right corner";
  // The view shows y 100 at the picture's middle, one map unit a pixel: y 480 is 20 pixels down.
  auto label = com::make<TextElement>();
  label->SetText("Harbour");
  label->SetGeometry(new_point(900, 480, nullptr).get());
  ASSERT_EQ(map->AddElement(label.get(), 0), com::S_OK);
  auto svg = exported();
  EXPECT_EQ(legend_place(svg), "translate(10 10)");
  EXPECT_GT(svg.find(">Harbour</text>"), svg.find("<g class=\"legend\""));

  auto other = com::make<TextElement>();
  other->SetText("Old Town");
  other->SetGeometry(new_point(60, 480, nullptr).get());
  ASSERT_EQ(map->AddElement(other.get(), 0), com::S_OK);
  svg = exported();
  ASSERT_TRUE(testing::well_formed_xml(svg));
  EXPECT_EQ(legend_place(svg), "translate(760 10)");
  EXPECT_GT(svg.find(">Harbour</text>"), svg.find("<g class=\"legend\""))
      << "drawn after the legend, over it";
}

TEST_F(SvgExport, ALabelOfTwoLinesIsDrawnAsTwoLines) {
  auto label = com::make<TextElement>();
  label->SetText("Stop 1\r\nMain Road");
  label->SetGeometry(new_point(450, 200, nullptr).get());
  ASSERT_EQ(map->AddElement(label.get(), 0), com::S_OK);

  const auto svg = exported();
  ASSERT_TRUE(testing::well_formed_xml(svg));
  const auto start = svg.find("<text", svg.find("class=\"graphics\""));
  ASSERT_NE(start, std::string::npos);
  const auto text = svg.substr(start, svg.find("</text>", start) - start);
  EXPECT_EQ(text.find('\n'), std::string::npos) << text;
  EXPECT_EQ(text.find('\r'), std::string::npos) << text;
  EXPECT_NE(text.find("\">Stop 1</tspan><tspan x=\""), std::string::npos) << text;
  EXPECT_NE(text.find("dy=\"1.2em\">Main Road</tspan>"), std::string::npos) << text;
}

TEST_F(SvgExport, UniqueValuesColourTheirFeaturesAndOthersStayUndrawn) {
  auto renderer = com::make<UniqueValueRenderer>();
  renderer->SetFieldCount(1);
  renderer->SetField(0, "CV_RESULT");
  renderer->SetFieldType(0, true);
  renderer->AddValue("3", "Point", line({200, 10, 10}, 3).get());
  renderer->SetLabel("3", "Point 3");
  ASSERT_EQ(layer->SetRenderer(renderer.get()), com::S_OK);
  const auto svg = exported();
  ASSERT_TRUE(testing::well_formed_xml(svg));
  EXPECT_EQ(count(svg, "data-fid="), 1);
  EXPECT_EQ(group_of(svg, 1),
            "<g data-class=\"0\" stroke=\"#c80a0a\" stroke-width=\"3\" fill=\"none\">")
      << "3.000 matches \"3\"";
}

// Selected features are drawn again in the selection colour after every class of their layer,
// so they show over it, and under the layers above. A selected feature no class draws shows too.
TEST_F(SvgExport, SelectedFeaturesLieAboveTheirLayerInTheSelectionColour) {
  EXPECT_EQ(exported().find("class=\"selection\""), std::string::npos)
      << "nothing selected, nothing drawn";
  auto renderer = com::make<UniqueValueRenderer>();
  renderer->SetFieldCount(1);
  renderer->SetField(0, "CV_RESULT");
  renderer->SetFieldType(0, true);
  renderer->AddValue("3", "Point", line({200, 10, 10}, 3).get());
  ASSERT_EQ(layer->SetRenderer(renderer.get()), com::S_OK);
  auto filter = create_query_filter().as<HostQueryFilter>();
  filter->SetWhereClause("CV_RESULT <> 12");
  ASSERT_EQ(layer->SelectFeatures(filter.get(), 0, false), com::S_OK); // features 0 and 1
  testing::write_links(folder.path(), "above", {{{{0, 50}, {1000, 50}}, 0}});
  auto above = com::make<FeatureLayer>();
  above->SetFeatureClass(open_links(folder.path(), "above").get());
  above->SetName("above");
  ASSERT_EQ(map->AddLayer(above.get()), com::S_OK);

  const auto svg = exported();
  ASSERT_TRUE(testing::well_formed_xml(svg));
  const auto own_layer = svg.find("data-name=\"links");
  const auto upper_layer = svg.find("data-name=\"above\"");
  ASSERT_LT(own_layer, upper_layer);
  const auto drawn = svg.substr(own_layer, upper_layer - own_layer);
  const auto own_class = drawn.find("<g data-class=\"0\" stroke=\"#c80a0a\"");
  // Lines are widened past their class's width (1.5 more, at least 2), so the class shows as a rim.
  const auto unclassed =
      drawn.find("<g class=\"selection\" stroke=\"#00ffff\" stroke-width=\"2.5\" fill=\"none\">\n"
                 "<path data-fid=\"0\"");
  const auto classed =
      drawn.find("<g class=\"selection\" stroke=\"#00ffff\" stroke-width=\"4.5\" fill=\"none\">\n"
                 "<path data-fid=\"1\"");
  ASSERT_NE(own_class, std::string::npos);
  EXPECT_LT(own_class, unclassed);
  EXPECT_LT(own_class, classed);
  EXPECT_NE(unclassed, std::string::npos) << drawn;
  EXPECT_NE(classed, std::string::npos) << drawn;
  EXPECT_EQ(count(drawn, "data-fid=\"0\""), 1) << "drawn by no class, but selected";
  EXPECT_EQ(count(drawn, "data-fid=\"1\""), 2) << "by its class and as selected";
  EXPECT_EQ(count(drawn, "data-fid=\"2\""), 0) << "neither";
}

com::ComPtr<HostSpatialReference> reference(const char* text) {
  com::ComPtr<HostSpatialReference> made;
  EXPECT_EQ(
      create_spatial_reference_factory().as<HostSpatialReferenceFactory>()->CreateFromText(
          text, &made),
      com::S_OK);
  return made;
}

TEST(SvgExportProjection, DrawsALayerInTheMapsCoordinateSystem) {
  // A link in UTM zone 32N near (678440, 6400655), shown in a map of longitudes and latitudes.
  testing::TempFolder folder{"svg-projection"};
  const auto prj =
      read_file(std::filesystem::path(CORVANE_SOURCE_DIR) / "data/sample/gothenburg/roads.prj");
  testing::write_links(folder.path(), "links", {{{{678000, 6400500}, {678900, 6400800}}, 1}}, prj);
  auto map = com::make<Map>();
  map->SetSpatialReference(reference("EPSG:4326").get());
  ASSERT_EQ(map->SetExtent(new_envelope({11.9, 57.65, 12.05, 57.77}, nullptr).get()), com::S_OK);
  auto layer = com::make<FeatureLayer>();
  layer->SetFeatureClass(open_links(folder.path()).get());
  layer->SetName("links");
  ASSERT_EQ(map->AddLayer(layer.get()), com::S_OK);

  const auto svg = exported(*map, folder.path());
  const auto path = svg.find("<path data-fid=\"0\" d=\"M");
  ASSERT_NE(path, std::string::npos);
  double x = -1, y = -1;
  ASSERT_EQ(std::sscanf(svg.c_str() + path, "<path data-fid=\"0\" d=\"M%lf %lf", &x, &y), 2);
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 1000);
  EXPECT_GT(y, 0);
  EXPECT_LT(y, 800);
}

// A map in degrees whose distance units are kilometres draws its scale bar in kilometres, as
// long as the ground it spans: measured here in UTM zone 32N, whose scale is within 0.01 % of
// the truth at 12° E.
TEST(SvgExportProjection, TheScaleBarCountsTheMapsDistanceUnitsOverDegrees) {
  testing::TempFolder folder{"svg-scale-bar"};
  auto map = com::make<Map>();
  const auto degrees = reference("EPSG:4326");
  map->SetSpatialReference(degrees.get());
  map->SetDistanceUnits(Kilometers);
  // 0.2° of longitude at 57.71° N, about 11.9 km.
  ASSERT_EQ(map->SetExtent(new_envelope({11.9, 57.65, 12.1, 57.77}, nullptr).get()), com::S_OK);
  const auto svg = exported(*map, folder.path());
  const auto bar = svg.find("<g class=\"scalebar\"");
  ASSERT_NE(bar, std::string::npos);
  double box = 0;
  ASSERT_EQ(std::sscanf(svg.c_str() + svg.find("<rect", bar), "<rect x=\"%*g\" y=\"%*g\" width=\"%lf\"",
                        &box),
            1);
  const double pixels = box - 12;
  EXPECT_NE(svg.find(">2 Kilometers</text>", bar), std::string::npos) << svg.substr(bar, 600);

  const double degrees_per_pixel = 0.2 / 1000;
  auto west = new_point(12, 57.71, degrees.get());
  auto east = new_point(12 + pixels * degrees_per_pixel, 57.71, degrees.get());
  const auto utm = reference("EPSG:32632");
  ASSERT_EQ(west->Project(utm.get()), com::S_OK);
  ASSERT_EQ(east->Project(utm.get()), com::S_OK);
  const double metres = std::hypot(east->X() - west->X(), east->Y() - west->Y());
  EXPECT_NEAR(metres, 2000, 2000 * 0.001) << pixels << " pixels";
}

TEST(XmlCheck, CatchesWhatIsNotWellFormed) {
  EXPECT_TRUE(testing::well_formed_xml("<?xml version=\"1.0\"?>\n<a x=\"1\"><b/>t &amp; u</a>\n"));
  for (const char* bad : {"<?xml?><a><b></a></b>", "<?xml?><a x=1/>", "<?xml?><a>&nbsp;</a>",
                          "<?xml?><a/><b/>", "<?xml?><a>", "<a/>"})
    EXPECT_FALSE(testing::well_formed_xml(bad)) << bad;
}

} // namespace
} // namespace host
