#include "network/state/built_from.h"

#include <sys/stat.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <utility>

#include "files/dbf_column_digest.h"
#include "files/file_error.h"
#include "files/file_identity.h"
#include "files/unchanged_since.h"
#include "network/state/settings_files.h"
#include "win/paths.h"
#include "win/profile.h"

namespace corvane {

namespace {

constexpr std::string_view section = "LAYER";
constexpr std::string_view shape_size_key = "SHAPE SIZE";
constexpr std::string_view shape_modified_key = "SHAPE TIME";
constexpr std::string_view shape_records_key = "SHAPE RECORDS";
constexpr std::string_view class_field_key = "CLASS FIELD";
constexpr std::string_view class_values_key = "CLASS VALUES";
// The class field of a network without one: a blank, as [INFO] "ATTRIBUTE FIELD" writes it
// (a key without a value reads as missing).
constexpr std::string_view no_field = " ";

std::filesystem::path layer_file(std::string_view folder, std::string_view layer_name,
                                 std::string_view extension) {
  return win::resolve_path(
      win::join_path(folder, std::string(layer_name) + std::string(extension)));
}

template <class Number> std::optional<Number> whole(std::string_view text, int base = 10) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc{} || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

std::string hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// The last digest taken, with the identity of the table it was taken of. Only ever a copy of
// what the file holds: a table written since has another identity and is read again.
struct KnownDigest {
  files::FileIdentity table;
  std::string field;
  std::uint64_t digest = 0;
};
std::optional<KnownDigest>& known_digest() {
  static std::optional<KnownDigest> known;
  return known;
}

} // namespace

std::string BuiltFromFile(std::string_view folder) {
  return win::join_path(folder, BuiltFromFileName);
}

RoadLayerSource ShapeSourceNow(std::string_view folder, std::string_view layer_name) {
  RoadLayerSource source;
  if (const auto shape = files::identity_of(layer_file(folder, layer_name, ".shp"))) {
    source.shape_size = shape->size;
    source.shape_modified = shape->modified_seconds * 1'000'000'000 + shape->modified_nanoseconds;
  }
  // The index: a header of 100 bytes, then 8 bytes a record.
  if (const auto index = files::identity_of(layer_file(folder, layer_name, ".shx"));
      index && index->size >= 100)
    source.shape_records = (index->size - 100) / 8;
  return source;
}

std::optional<std::uint64_t> ClassValuesNow(std::string_view folder, std::string_view layer_name,
                                            std::string_view field) {
  const auto table = layer_file(folder, layer_name, ".dbf");
  struct stat status {};
  if (::stat(table.c_str(), &status) != 0)
    return std::nullopt;
  const auto before = files::FileIdentity::of(status);
  const auto read_at = std::chrono::system_clock::now();
  auto& known = known_digest();
  if (known && known->table == before && known->field == field)
    return known->digest;
  try {
    const auto digest = files::dbf_column_digest(table, field);
    // A table written within the tick of its time could be written again without a new time:
    // its digest is taken again next time.
    if (digest && files::time_moves_with_next_change(status, read_at))
      known = KnownDigest{before, std::string(field), *digest};
    return digest;
  } catch (const files::FileError&) {
    return std::nullopt;
  }
}

std::optional<RoadLayerSource>
RoadLayerSourceNow(std::string_view folder, std::string_view layer_name, std::string_view field) {
  auto source = ShapeSourceNow(folder, layer_name);
  if (field.empty())
    return source;
  const auto values = ClassValuesNow(folder, layer_name, field);
  if (!values)
    return std::nullopt;
  source.class_field = field;
  source.class_values = *values;
  return source;
}

std::optional<files::FileFailure> RecordBuiltFrom(std::string_view folder,
                                                  const RoadLayerSource& source) {
  settings::Changes changes;
  settings::set(changes, section, shape_size_key, std::to_string(source.shape_size));
  settings::set(changes, section, shape_modified_key, std::to_string(source.shape_modified));
  settings::set(changes, section, shape_records_key, std::to_string(source.shape_records));
  settings::set(changes, section, class_field_key,
                source.class_field.empty() ? no_field : std::string_view(source.class_field));
  settings::set(changes, section, class_values_key, hex(source.class_values));
  return settings::commit(BuiltFromFile(folder), changes, win::ProfileBase::empty_file);
}

std::optional<RoadLayerSource> ReadBuiltFrom(std::string_view folder) {
  const win::ProfileSnapshot record(BuiltFromFile(folder));
  const auto read = [&](std::string_view key) {
    return record.read(section, key, settings::Missing, 65536);
  };
  const auto size = whole<std::int64_t>(read(shape_size_key));
  const auto modified = whole<std::int64_t>(read(shape_modified_key));
  const auto records = whole<std::int64_t>(read(shape_records_key));
  const auto field = read(class_field_key);
  const auto values = whole<std::uint64_t>(read(class_values_key), 16);
  if (!size || !modified || !records || field == settings::Missing || !values)
    return std::nullopt;
  // Values are read back without their blanks: the blank of no field reads as "".
  return RoadLayerSource{.shape_size = *size,
                         .shape_modified = *modified,
                         .shape_records = *records,
                         .class_field = field,
                         .class_values = *values};
}

LayerSinceBuild LayerSinceBuildOf(std::string_view folder, std::string_view layer_name) {
  const auto recorded = ReadBuiltFrom(folder);
  if (!recorded)
    return LayerSinceBuild::unrecorded;
  // The shapes first: they are known from the files' status alone, the values only by reading
  // the table.
  auto now = ShapeSourceNow(folder, layer_name);
  now.class_field = recorded->class_field;
  now.class_values = recorded->class_values;
  if (now != *recorded)
    return LayerSinceBuild::changed;
  if (recorded->class_field.empty())
    return LayerSinceBuild::unchanged;
  const auto values = ClassValuesNow(folder, layer_name, recorded->class_field);
  return values == recorded->class_values ? LayerSinceBuild::unchanged : LayerSinceBuild::changed;
}

} // namespace corvane
