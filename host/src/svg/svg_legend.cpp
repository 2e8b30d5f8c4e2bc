/*
 * Draws the legend box and the scale bar of the SVG picture, each appended to the caller's string,
 * so the order of the caller's calls sets what lies on top. draw_legend first builds all its rows
 * into a separate string, then uses the final row position as the box height to choose a corner
 * that keeps clear of the given boxes. draw_scale_bar converts between the map's units and the
 * distance units through metres, finds a length of a degree of longitude for maps in degrees, and
 * rounds the bar to 1, 2 or 5 times a power of ten.
 */
#include "svg/svg_legend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "host/geometry.h"
#include "host/map.h"
#include "svg/svg_text.h"

namespace host::svg {
namespace {

// The vertical step in pixels between text baselines, used for layer names and class rows alike.
constexpr double row_height = 16;
constexpr double legend_width = 230;
constexpr double legend_margin = 10;
// Long class lists are cut so that the legend stays on the picture.
constexpr std::size_t max_rows_per_layer = 14;

// Metres per unit of a HostUnits code; 0 when the unit has no length (degrees, unknown).
double metres_per(int units) {
  // A 0 result makes draw_scale_bar keep the map's own units rather than convert to the distance
  // units.
  switch (units) {
  case Inches:
    return 0.0254;
  case Points:
    return 0.0254 / 72;
  case Feet:
    return 0.3048;
  case Yards:
    return 0.9144;
  case Miles:
    return 1609.344;
  case NauticalMiles:
    return 1852;
  case Millimeters:
    return 0.001;
  case Centimeters:
    return 0.01;
  case Meters:
    return 1;
  case Kilometers:
    return 1000;
  case Decimeters:
    return 0.1;
  default:
    return 0;
  }
}

// Metres per map unit along the scale bar, which measures east-west across the view's middle:
// for a map in degrees, one degree of longitude at the middle's latitude on the WGS 84
// ellipsoid (another datum's ellipsoid differs by far less than the bar's rounding to 1, 2 or 5);
// 0 when the map's unit has no length.
double bar_metres_per(int map_units, const ViewTransform& view) {
  // Any other unit has a fixed length; only a degree of longitude changes with latitude.
  if (map_units != DecimalDegrees)
    return metres_per(map_units);
  const MapRect shown = view.visible();
  // Middle latitude in radians; a view from 40 to 50 degrees north gives 45 degrees, about 0.785.
  const double latitude = (shown.ymin + shown.ymax) / 2 * std::numbers::pi / 180;
  // At or beyond a pole a degree of longitude has no length, so 0 sends the bar back to map units;
  // the negated test also catches a NaN latitude.
  if (!(std::fabs(latitude) < std::numbers::pi / 2))
    return 0;
  constexpr double semi_major = 6378137;
  constexpr double flattening = 1 / 298.257223563;
  constexpr double eccentricity_squared = flattening * (2 - flattening);
  const double sine = std::sin(latitude);
  // The ellipsoid's prime-vertical radius; times the cosine it gives the parallel's radius, and
  // times pi/180 one degree along it, about 111319 metres at the equator.
  const double prime_vertical = semi_major / std::sqrt(1 - eccentricity_squared * sine * sine);
  return prime_vertical * std::cos(latitude) * std::numbers::pi / 180;
}

const char* unit_name(int units) {
  switch (units) {
  case Inches:
    return "Inches";
  case Points:
    return "Points";
  case Feet:
    return "Feet";
  case Yards:
    return "Yards";
  case Miles:
    return "Miles";
  case NauticalMiles:
    return "Nautical Miles";
  case Millimeters:
    return "Millimeters";
  case Centimeters:
    return "Centimeters";
  case Meters:
    return "Meters";
  case Kilometers:
    return "Kilometers";
  case DecimalDegrees:
    return "Decimal Degrees";
  case Decimeters:
    return "Decimeters";
  default:
    return "Map Units";
  }
}

// The largest of 5, 2 or 1 times the power of ten at or below at_most that does not exceed it: for
// 347 the power is 100, 500 is too long, so 200.
double round_length(double at_most) {
  const double power = std::pow(10.0, std::floor(std::log10(at_most)));
  for (const double step : {5.0, 2.0, 1.0})
    if (step * power <= at_most)
      return step * power;
  return power;
}

// An 18-pixel-wide swatch whose left edge is at x and whose middle is at y: a rectangle for
// polygons, a circle centred 9 pixels in for points, a horizontal line otherwise.
void swatch(std::string& out, double x, double y, int shape_type, const Style& style) {
  const std::string at = " transform=\"translate(" + number_text(x) + ' ' + number_text(y) + ")\"";
  if (shape_type == geometry_polygon) {
    out += "<rect" + at + style.attributes() + " width=\"18\" height=\"10\" y=\"-5\"/>\n";
  } else if (shape_type == geometry_point || shape_type == geometry_multipoint) {
    // The marker size is capped at 10 so that a large marker stays inside its 16-pixel row.
    out += "<circle" + at + style.attributes() + " cx=\"9\" r=\"" +
           number_text(std::min(style.marker_size, 10.0) / 2) + "\"/>\n";
  } else {
    out += "<path" + at + style.attributes() + " d=\"M0 0L18 0\"/>\n";
  }
}

} // namespace

void draw_legend(std::string& out, const std::vector<LegendLayer>& layers,
                 const std::vector<Box>& keep_clear) {
  std::string rows;
  // The first baseline lies one row below the top margin.
  double y = legend_margin + row_height;
  for (const auto& layer : layers) {
    // A layer drawn with one unlabelled symbol shows that symbol beside its name.
    const bool single = layer.classes.size() == 1 && layer.classes[0].label.empty();
    // Its one class has an empty label, so the class loop below skips it; its swatch is drawn only
    // here, and the name moves to x 34 to make room.
    if (single && layer.classes[0].style.drawn)
      swatch(rows, 10, y - 4, layer.shape_type, layer.classes[0].style);
    rows += "<text x=\"" + std::string(single ? "34" : "8") + "\" y=\"" + number_text(y) +
            "\" font-weight=\"bold\">" + escape(layer.name) + "</text>\n";
    y += row_height;
    std::size_t shown = 0;
    for (const auto& entry : layer.classes) {
      if (entry.label.empty() || !entry.style.drawn)
        continue;
      // The fifteenth shown class becomes a "..." row and ends the layer's list, so a layer lists
      // at most 14 classes.
      if (++shown > max_rows_per_layer) {
        rows += "<text x=\"34\" y=\"" + number_text(y) + "\">...</text>\n";
        y += row_height;
        break;
      }
      swatch(rows, 10, y - 4, layer.shape_type, entry.style);
      rows += "<text x=\"34\" y=\"" + number_text(y) + "\">" + escape(entry.label) + "</text>\n";
      y += row_height;
    }
  }
  // y lies one row past the last baseline; half a row is taken back, leaving a small margin under
  // the last text. One layer with no class rows gives y 42 and height 34.
  const double height = y - row_height / 2;
  const auto covers = [&](double left) {
    Box legend;
    legend.add(XY{left, legend_margin});
    legend.add(XY{left + legend_width, legend_margin + height});
    return std::ranges::any_of(keep_clear, [&](const Box& box) { return box.intersects(legend); });
  };
  const double right_corner = ViewTransform::device_width - legend_width - legend_margin;
  // The legend moves to the top-left only when the top-right spot is covered and the top-left one
  // is not; if both are covered it stays top-right.
  const double left = covers(right_corner) && !covers(legend_margin) ? legend_margin : right_corner;
  out += "<g class=\"legend\" transform=\"translate(" + number_text(left) + ' ' +
         number_text(legend_margin) + ")\" font-family=\"sans-serif\" font-size=\"11\">\n";
  out += "<rect width=\"" + number_text(legend_width) + "\" height=\"" + number_text(height) +
         "\" fill=\"#ffffff\" fill-opacity=\"0.85\" stroke=\"#555555\" stroke-width=\"0.5\"/>\n";
  out += rows;
  out += "</g>\n";
}

void draw_scale_bar(std::string& out, const ViewTransform& view, int map_units,
                    int distance_units) {
  // The bar counts the distance units when they are a length and the map's units measure one
  // (degrees too), else the map's own units.
  const double map_metres = bar_metres_per(map_units, view);
  // Conversion needs both units as lengths in metres.
  const bool convertible = map_metres > 0 && metres_per(distance_units) > 0;
  const int bar_units = convertible ? distance_units : map_units;
  // A map in metres with kilometre distance units gives 1000 map units per bar unit.
  const double map_units_per_bar_unit = convertible ? metres_per(distance_units) / map_metres : 1;
  const double target_pixels = 200;
  // view.resolution() serves as map units per pixel: 200 pixels at 10 metres per pixel in
  // kilometres is 2, already round, and pixels comes back as 2*1000/10 = 200.
  const double length = round_length(target_pixels * view.resolution() / map_units_per_bar_unit);
  const double pixels = length * map_units_per_bar_unit / view.resolution();
  char label[64];
  // %g drops trailing zeros, so a length of 2 prints as "2" and 0.5 as "0.5".
  std::snprintf(label, sizeof label, "%g %s", length, unit_name(bar_units));

  // The bar's baseline lies 24 pixels above the bottom edge; its white backing reaches 6 pixels
  // past each end.
  const double x = 20, y = ViewTransform::device_height - 24;
  out += "<g class=\"scalebar\" font-family=\"sans-serif\" font-size=\"11\">\n";
  out += "<rect x=\"" + number_text(x - 6) + "\" y=\"" + number_text(y - 20) + "\" width=\"" +
         number_text(pixels + 12) + "\" height=\"28\" fill=\"#ffffff\" fill-opacity=\"0.85\"/>\n";
  // Two 5-pixel ticks rise at the ends, joined by the baseline.
  out += "<path stroke=\"#000000\" stroke-width=\"2\" fill=\"none\" d=\"M" + number_text(x) + ' ' +
         number_text(y - 5) + "L" + number_text(x) + ' ' + number_text(y) + "L" +
         number_text(x + pixels) + ' ' + number_text(y) + "L" + number_text(x + pixels) + ' ' +
         number_text(y - 5) + "\"/>\n";
  out += "<text x=\"" + number_text(x) + "\" y=\"" + number_text(y - 8) + "\">" + escape(label) +
         "</text>\n";
  out += "</g>\n";
}

} // namespace host::svg
