#pragma once

#include <string>
#include <vector>

#include "geometry/shape.h"
#include "map/view_transform.h"
#include "svg/svg_style.h"

namespace host::svg {

// The legend of one drawn layer: its name and the classes of its renderer.
struct LegendLayer {
  std::string name;
  int shape_type = 0;
  std::vector<ClassEntry> classes;
};

// A box listing the layers from the top down, each class with a swatch and its label (classes
// without a label are left out). It stands in the top-right corner, or in the top-left one when
// some of `keep_clear` (the pixel boxes of labels and markers) lie under the top-right one and
// none under the top-left one.
void draw_legend(std::string& out, const std::vector<LegendLayer>& layers,
                 const std::vector<Box>& keep_clear);

// A bar in the bottom-left corner of a round length (1, 2 or 5 times a power of ten) in the
// map's distance units (HostUnits), measured with the map's own unit; over a map in degrees,
// along the parallel through the view's middle.
void draw_scale_bar(std::string& out, const ViewTransform& view, int map_units, int distance_units);

} // namespace host::svg
