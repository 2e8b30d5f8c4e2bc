#pragma once

#include <optional>
#include <string>

#include "map/color.h"

namespace host::svg {

// A picture marker's bitmap as a PNG "data:" URI, its `transparent` colour see-through, so
// that the drawing carries the picture itself rather than the path of a folder on the machine
// that drew it. Nothing when the file cannot be read as a bitmap (the marker is then drawn as
// a shape in its colour).
struct EmbeddedPicture {
  std::string uri;
  int width = 0;
  int height = 0;
};
std::optional<EmbeddedPicture> embedded_picture(const std::string& path, const Rgb& transparent);

} // namespace host::svg
