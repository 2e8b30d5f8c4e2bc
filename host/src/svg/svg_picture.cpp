/*
 * Turns a picture marker's bitmap file into a base64 PNG data URI for embedding in the SVG, using
 * GDAL. embedded_picture opens the file with the BMP driver alone and rgba_pixels expands it to
 * red, green, blue and alpha bytes. Pixels of the transparent colour then get alpha 0, png_of
 * writes the result as a PNG through an in-memory GDAL file, and the bytes are base64 encoded. A
 * failure at any step gives nothing, and draw_marker then draws the marker as a shape.
 */
#include "svg/svg_picture.h"

#include <cpl_conv.h>
#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <gdal_frmts.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace host::svg {
namespace {

// Closes each dataset when its pointer leaves scope, so every early return releases it.
struct CloseDataset {
  void operator()(void* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<void, CloseDataset>;

// The picture's pixels as red, green, blue and alpha bytes, row by row from the top; empty when
// the file holds no picture of three colour bands or of one band of palette entries.
std::vector<GByte> rgba_pixels(GDALDatasetH picture, int width, int height) {
  const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Every byte starts at 255, so alpha stays opaque wherever only the colour bytes are written.
  std::vector<GByte> rgba(count * 4, 255);
  const int bands = GDALGetRasterCount(picture);
  if (bands >= 3) {
    int colour_bands[] = {1, 2, 3};
    // A pixel spacing of 4 and a line spacing of 4*width interleave the three bands into the RGBA
    // buffer, leaving each fourth byte untouched; any band past the third is not read.
    if (GDALDatasetRasterIO(picture, GF_Read, 0, 0, width, height, rgba.data(), width, height,
                            GDT_Byte, 3, colour_bands, 4, 4 * width, 1) != CE_None)
      return {};
    return rgba;
  }
  // Palette reading needs exactly one band with a colour table; two bands, or one without a table,
  // give an empty result.
  const auto band = bands == 1 ? GDALGetRasterBand(picture, 1) : nullptr;
  const auto palette = band ? GDALGetRasterColorTable(band) : nullptr;
  if (!palette)
    return {};
  std::vector<GByte> indexes(count);
  if (GDALRasterIO(band, GF_Read, 0, 0, width, height, indexes.data(), width, height, GDT_Byte,
                   0, 0) != CE_None)
    return {};
  for (std::size_t i = 0; i < count; ++i) {
    // An index with no palette entry rejects the whole picture.
    const auto entry = GDALGetColorEntry(palette, indexes[i]);
    if (!entry)
      return {};
    rgba[4 * i] = static_cast<GByte>(entry->c1);
    rgba[4 * i + 1] = static_cast<GByte>(entry->c2);
    rgba[4 * i + 2] = static_cast<GByte>(entry->c3);
  }
  return rgba;
}

// The pixels written as a PNG file in memory; empty when the library cannot write one.
std::string png_of(std::vector<GByte>& rgba, int width, int height) {
  const auto memory = GDALGetDriverByName("MEM");
  const auto png = GDALGetDriverByName("PNG");
  if (!memory || !png)
    return {};
  // The PNG is written by copying a dataset, so the RGBA buffer is first placed in an in-memory
  // dataset of four byte bands.
  const Dataset pixels(GDALCreate(memory, "", width, height, 4, GDT_Byte, nullptr));
  int all_bands[] = {1, 2, 3, 4};
  if (!pixels || GDALDatasetRasterIO(pixels.get(), GF_Write, 0, 0, width, height, rgba.data(),
                                     width, height, GDT_Byte, 4, all_bands, 4, 4 * width,
                                     1) != CE_None)
    return {};
  // A name of its own for each picture, so that drawings made at once never share one.
  static std::atomic<int> serial = 0;
  // /vsimem paths live in GDAL's in-memory file system, so no file is made on disk.
  const std::string name = "/vsimem/svg-picture-" + std::to_string(serial++) + ".png";
  Dataset written(GDALCreateCopy(png, name.c_str(), pixels.get(), FALSE, nullptr, nullptr, nullptr));
  const bool made = static_cast<bool>(written);
  // The PNG dataset is closed first so that its file is finished before its bytes are read.
  written.reset();
  std::string bytes;
  vsi_l_offset length = 0;
  // FALSE leaves the buffer with the memory file, so the bytes are copied before VSIUnlink frees
  // it.
  if (GByte* data = made ? VSIGetMemFileBuffer(name.c_str(), &length, FALSE) : nullptr)
    bytes.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
  VSIUnlink(name.c_str());
  return bytes;
}

} // namespace

std::optional<EmbeddedPicture> embedded_picture(const std::string& path, const Rgb& transparent) {
  // The drivers are registered once per process; the static's initialiser runs only on first use.
  static const bool registered = [] {
    GDALRegister_BMP();
    GDALRegister_MEM();
    GDALRegister_PNG();
    return true;
  }();
  (void)registered;
  // Only the BMP driver may open the file, so no other format is read as a picture.
  const char* bitmap_only[] = {"BMP", nullptr};
  const Dataset picture(
      GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, bitmap_only, nullptr, nullptr));
  if (!picture)
    return std::nullopt;
  const int width = GDALGetRasterXSize(picture.get());
  const int height = GDALGetRasterYSize(picture.get());
  auto rgba = rgba_pixels(picture.get(), width, height);
  if (rgba.empty())
    return std::nullopt;
  // Only an exact match of all three colour bytes turns a pixel transparent.
  for (std::size_t i = 0; i < rgba.size(); i += 4)
    if (rgba[i] == transparent.red && rgba[i + 1] == transparent.green &&
        rgba[i + 2] == transparent.blue)
      rgba[i + 3] = 0;
  const auto png = png_of(rgba, width, height);
  if (png.empty())
    return std::nullopt;
  char* base64 = CPLBase64Encode(static_cast<int>(png.size()),
                                 reinterpret_cast<const GByte*>(png.data()));
  // CPLBase64Encode returns a buffer the caller frees with CPLFree once it has been copied into
  // the string.
  EmbeddedPicture embedded{"data:image/png;base64," + std::string(base64), width, height};
  CPLFree(base64);
  return embedded;
}

} // namespace host::svg
