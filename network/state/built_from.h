#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_error.h"

namespace corvane {

// What the network files of a folder were built from: the road layer's ".shp" and the values of
// the road-class field the build read. The opening and the pre-check compare the layer as it is
// now with it, so that any change after the build is seen, a second or an hour later, in the
// shapes or in the road classes alone. The values of other fields are no part of it: the
// system's own writes into the table (the result field "CV_RESULT", a field added) change no
// network. It lives in a file of the system's own beside the settings ("Corvane.ini.layer",
// written whole through a temporary), so that "Corvane.ini" keeps exactly its keys.
inline constexpr std::string_view BuiltFromFileName = "Corvane.ini.layer";
std::string BuiltFromFile(std::string_view folder);

struct RoadLayerSource {
  // The ".shp": its size, its time of change in nanoseconds since 1970 and the records its
  // ".shx" lists (-1 without one).
  std::int64_t shape_size = -1;
  std::int64_t shape_modified = 0;
  std::int64_t shape_records = -1;
  // The road-class field the network's classes came from ("" for none) and the digest of its
  // values in record order (files::dbf_column_digest).
  std::string class_field;
  std::uint64_t class_values = 0;

  friend bool operator==(const RoadLayerSource&, const RoadLayerSource&) = default;
};

// The ".shp" of the layer `layer_name` in `folder` as it is now, without a road-class field.
RoadLayerSource ShapeSourceNow(std::string_view folder, std::string_view layer_name);
// The digest of the values of `field` in the layer's table as it is now; nothing when the table
// has no such field or cannot be read. The last digest is kept with the table's identity
// (device, inode, size, time), so that the clicks between two writes of the table read it once.
std::optional<std::uint64_t> ClassValuesNow(std::string_view folder, std::string_view layer_name,
                                            std::string_view field);
// The layer as it is now, with the values of `field` ("" for none); nothing when the table has
// no such field or cannot be read.
std::optional<RoadLayerSource>
RoadLayerSourceNow(std::string_view folder, std::string_view layer_name, std::string_view field);

// Writes the record whole; why not when it cannot be written.
std::optional<files::FileFailure> RecordBuiltFrom(std::string_view folder,
                                                  const RoadLayerSource& source);
// The record; nothing when there is none or it cannot be read whole.
std::optional<RoadLayerSource> ReadBuiltFrom(std::string_view folder);

// The road layer against the record. A network without a record (built by an earlier version,
// or its record lost) cannot say what it was built from.
enum class LayerSinceBuild { unchanged, changed, unrecorded };
LayerSinceBuild LayerSinceBuildOf(std::string_view folder, std::string_view layer_name);

} // namespace corvane
