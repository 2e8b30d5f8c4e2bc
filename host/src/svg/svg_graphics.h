#pragma once

#include <string>
#include <vector>

#include "geometry/shape.h"
#include "host/graphics_container.h"
#include "svg/svg_canvas.h"

namespace host::svg {

// The graphics as drawn, and the pixel boxes they take on the picture.
struct DrawnGraphics {
  std::string svg;
  std::vector<Box> boxes;
};

// The map's graphics in container order, so the newest lies on top: markers and labels. A
// picture marker shows its picture, embedded once in the drawing (see embedded_picture) and
// named by its file name alone; one whose picture cannot be read is drawn as a shape in its
// colour.
DrawnGraphics draw_graphics(const Canvas& canvas, HostGraphicsContainer& graphics);

} // namespace host::svg
