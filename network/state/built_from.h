#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_error.h"

namespace corvane {

// What the network files of a folder were built from: the road layer's ".shp" and the values of
// the road-class field the build read. The opening and the pre-check compare the layer as it is
// now with it, so that any change after the build is seen, a second or an hour later, in the
// shapes or in the road classes alone, whatever times another tool put back. The values of other
// fields are no part of it: the system's own writes into the table (the result field
// "CV_RESULT", a field added) change no network. It lives in a file of the system's own beside
// the settings ("Corvane.ini.layer", written whole through a temporary), so that "Corvane.ini"
// keeps exactly its keys.
inline constexpr std::string_view BuiltFromFileName = "Corvane.ini.layer";
std::string BuiltFromFile(std::string_view folder);

// A file as its status gives it, times in nanoseconds since 1970. No tool sets back the change
// time or the inode: `cp -p`, `touch -r` or an unpacked archive restore the modification time
// alone, and a file written anew under its name comes back under another inode.
struct FileState {
  std::int64_t size = -1; // -1: no such file
  std::int64_t modified = 0;
  std::int64_t changed = 0;
  std::uint64_t inode = 0;

  friend bool operator==(const FileState&, const FileState&) = default;
};
FileState FileStateOf(const std::filesystem::path& file);

struct RoadLayerSource {
  // When the table's status was taken, in nanoseconds since 1970.
  std::int64_t taken_at = 0;
  // The ".shp", and the records its ".shx" lists (-1 without one).
  FileState shape;
  std::int64_t shape_records = -1;
  // A digest of the ".shp"'s bytes (files::file_digest), taken only when the ".shp" was changed
  // within the file system's tick of `taken_at`: a change in the same tick could leave every
  // part of its status as it was.
  std::optional<std::uint64_t> shape_content;
  // The table, the road-class field the network's classes came from ("" for none) and the
  // digest of its values in record order (files::dbf_column_digest). While the table's status
  // stands (and was not taken within its tick) the values cannot have changed, and the table is
  // not read.
  FileState table;
  std::string class_field;
  std::uint64_t class_values = 0;

  friend bool operator==(const RoadLayerSource&, const RoadLayerSource&) = default;
};

// The layer `layer_name` in `folder` as it is now, with the values of `field` ("" for none).
// A table whose values cannot be read gives a source no later table matches.
RoadLayerSource RoadLayerSourceNow(std::string_view folder, std::string_view layer_name,
                                   std::string_view field);
// The digest of the values of `field` in the layer's table as it is now; nothing when the table
// has no such field or cannot be read. The last digest is kept with the table's status, so that
// the clicks between two writes of the table read it once.
std::optional<std::uint64_t> ClassValuesNow(std::string_view folder, std::string_view layer_name,
                                            std::string_view field);

// Writes the record whole; why not when it cannot be written.
std::optional<files::FileFailure> RecordBuiltFrom(std::string_view folder,
                                                  const RoadLayerSource& source);

// The record as the folder holds it: none (a network built by an earlier version, or its record
// lost), one that cannot be read (cut, emptied, garbage, no regular file), or the record.
struct BuiltFromRecord {
  enum class Kind { none, unreadable, read } kind = Kind::none;
  RoadLayerSource source;
};
BuiltFromRecord ReadBuiltFrom(std::string_view folder);

// The road layer against the record.
enum class LayerSinceBuild { unchanged, changed, unrecorded, unreadable };
LayerSinceBuild LayerSinceBuildOf(std::string_view folder, std::string_view layer_name);

// The record's status of the table renewed, when the table's class values are still the
// recorded ones and its status no longer decides alone (the system's own writes of the table, a
// field added to it or the result field, gave it another status): later comparisons then read no
// column. Only while the folder's turn is held, by the opening of a layer found as built.
void RenewRecordedTable(std::string_view folder, std::string_view layer_name);

// After a calculation wrote its result field into the table the last LayerSinceBuildOf found
// unchanged: the table's values of the road-class field are known for its new status without a
// reading, as long as the write left it the same file of the same size.
void KeepClassValuesPastOwnWrite(std::string_view folder, std::string_view layer_name);

} // namespace corvane
