#include "svg/svg_graphics.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>

#include "geometry/shape_access.h"
#include "host/element.h"
#include "host/geometry.h"
#include "host/symbol.h"
#include "map/color.h"
#include "svg/svg_picture.h"
#include "svg/svg_style.h"
#include "svg/svg_text.h"

namespace host::svg {
namespace {

// A label's lines as tspans, each under the one before, the block placed at the anchor the way
// its vertical alignment places a single line (0 top, 1 centre, else bottom); SVG does not
// break a text at a line feed itself.
std::string label_lines(std::string_view label, double x, int vertical) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    const auto end = label.find('\n', start);
    auto line = label.substr(start, end == std::string_view::npos ? end : end - start);
    if (line.ends_with('\r'))
      line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos)
      break;
    start = end + 1;
  }
  if (lines.size() == 1)
    return escape(lines.front());
  constexpr double line_height = 1.2; // in em
  const double lines_above = static_cast<double>(lines.size() - 1);
  const double first_dy = vertical == 0   ? 0
                          : vertical == 1 ? -lines_above * line_height / 2
                                          : -lines_above * line_height;
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i)
    out += "<tspan x=\"" + number_text(x) + "\" dy=\"" +
           number_text(i == 0 ? first_dy : line_height) + "em\">" + escape(lines[i]) +
           "</tspan>";
  return out;
}

// The box a label of `lines` lines of at most `widest` characters takes at the anchor (px, py),
// about as wide as its characters, placed as its alignments place it.
Box label_box(double px, double py, int horizontal, int vertical, double size, std::size_t widest,
              std::size_t lines) {
  const double width = static_cast<double>(widest) * size * 0.6;
  const double height = static_cast<double>(lines) * size * 1.2;
  const double left = horizontal == 0 ? px : horizontal == 2 ? px - width : px - width / 2;
  const double top = vertical == 0 ? py : vertical == 1 ? py - height / 2 : py - height;
  Box box;
  box.add(XY{left, top});
  box.add(XY{left + width, top + height});
  return box;
}

// Draws a label; gives the box it takes.
Box draw_text(std::string& out, const Canvas& canvas, HostTextElement& text, double x, double y) {
  const auto symbol = text.Symbol();
  const auto font = symbol->Font();
  double px = 0, py = 0;
  canvas.pixel(x, y, &px, &py);
  static constexpr const char* anchors[] = {"start", "middle", "end"};
  const int h = symbol->HorizontalAlignment();
  const char* anchor = anchors[h >= 0 && h <= 2 ? h : 1];
  const int v = symbol->VerticalAlignment();
  const char* baseline = v == 0 ? "hanging" : v == 1 ? "middle" : "alphabetic";
  const std::string label = text.Text();
  out += "<text x=\"" + number_text(px) + "\" y=\"" + number_text(py) +
         "\" font-family=\"" + escape(font->Name()) + ", sans-serif\" font-size=\"" +
         number_text(symbol->Size()) + "\" font-weight=\"" +
         (font->Bold() ? "bold" : "normal") + "\" text-anchor=\"" + anchor +
         "\" dominant-baseline=\"" + baseline + "\" fill=\"" +
         color_text(rgb_of(symbol->Color().get())) +
         "\" stroke=\"#ffffff\" stroke-width=\"2\" paint-order=\"stroke\">" +
         label_lines(label, px, v) + "</text>\n";
  std::size_t widest = 0, lines = 0;
  for (std::size_t start = 0; start != std::string::npos; ++lines) {
    const auto end = label.find('\n', start);
    widest = std::max(widest, (end == std::string::npos ? label.size() : end) - start);
    start = end == std::string::npos ? end : end + 1;
  }
  return label_box(px, py, h >= 0 && h <= 2 ? h : 1, v, symbol->Size(), widest, lines);
}

// The pictures of picture markers, each embedded once in the drawing and used by every marker
// that shows it.
class Pictures {
public:
  // The id of the picture in the drawing; nothing when it cannot be embedded.
  std::optional<std::string> id_of(HostPictureMarkerSymbol& symbol) {
    const auto path = symbol.PicturePath();
    const auto transparent = rgb_of(symbol.BitmapTransparencyColor().get());
    const auto key = path + '\n' + color_text(transparent);
    if (const auto known = ids_.find(key); known != ids_.end())
      return known->second;
    auto& id = ids_[key];
    if (const auto picture = embedded_picture(path, transparent)) {
      id = "picture-" + std::to_string(defs_count_++);
      defs_ += "<symbol id=\"" + *id + "\" viewBox=\"0 0 " + std::to_string(picture->width) + " " +
               std::to_string(picture->height) + "\"><image width=\"" +
               std::to_string(picture->width) + "\" height=\"" + std::to_string(picture->height) +
               "\" href=\"" + picture->uri + "\"/></symbol>\n";
    }
    return id;
  }
  // The <defs> of the pictures met; "" when there are none.
  std::string defs() const { return defs_.empty() ? "" : "<defs>\n" + defs_ + "</defs>\n"; }

private:
  std::map<std::string, std::optional<std::string>> ids_;
  std::string defs_;
  int defs_count_ = 0;
};

// A marker: its picture where it can be embedded (named by the picture's file name alone),
// otherwise its shape in its colour.
void draw_marker(DrawnGraphics& drawn, const Canvas& canvas, HostMarkerElement& marker,
                 const Shape& shape, Pictures& pictures) {
  const auto symbol = marker.Symbol();
  const Style style = style_of(symbol.get());
  const double half = style.marker_size / 2;
  for (const auto& part : shape.parts)
    for (const auto& p : part) {
      double px = 0, py = 0;
      canvas.pixel(p.x, p.y, &px, &py);
      Box box;
      box.add(XY{px - half, py - half});
      box.add(XY{px + half, py + half});
      drawn.boxes.push_back(box);
    }
  const auto picture = symbol.as<HostPictureMarkerSymbol>();
  if (!picture) {
    canvas.shape(drawn.svg, shape, style, " class=\"marker\"" + style.attributes());
    return;
  }
  const auto name =
      " data-picture=\"" +
      escape(std::filesystem::path(picture->PicturePath()).filename().string()) + "\"";
  const auto id = pictures.id_of(*picture);
  if (!id) {
    canvas.shape(drawn.svg, shape, style, " class=\"marker\"" + style.attributes() + name);
    return;
  }
  for (const auto& part : shape.parts)
    for (const auto& p : part) {
      double px = 0, py = 0;
      canvas.pixel(p.x, p.y, &px, &py);
      drawn.svg += "<use class=\"marker\"" + name + " href=\"#" + *id + "\" x=\"" +
                   number_text(px - half) + "\" y=\"" + number_text(py - half) +
                   "\" width=\"" + number_text(2 * half) + "\" height=\"" +
                   number_text(2 * half) + "\"/>\n";
    }
}

} // namespace

DrawnGraphics draw_graphics(const Canvas& canvas, HostGraphicsContainer& graphics) {
  DrawnGraphics drawn;
  Pictures pictures;
  graphics.Reset();
  while (const auto element = graphics.Next()) {
    const auto geometry = element->Geometry();
    if (!geometry || geometry->IsEmpty())
      continue;
    const Shape shape = shape_of(geometry.get());
    if (const auto marker = element.as<HostMarkerElement>()) {
      draw_marker(drawn, canvas, *marker, shape, pictures);
    } else if (const auto text = element.as<HostTextElement>()) {
      const auto point = geometry.as<HostPoint>();
      if (point)
        drawn.boxes.push_back(draw_text(drawn.svg, canvas, *text, point->X(), point->Y()));
    }
  }
  drawn.svg = pictures.defs() + "<g class=\"graphics\">\n" + drawn.svg + "</g>\n";
  return drawn;
}

} // namespace host::svg
