#include "network/state/built_from.h"

#include <sys/stat.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>
#include <system_error>
#include <utility>

#include "files/content_digest.h"
#include "files/file_error.h"
#include "files/unchanged_since.h"
#include "network/state/settings_files.h"
#include "win/paths.h"
#include "win/profile.h"

namespace corvane {

namespace {

constexpr std::string_view section = "LAYER";
constexpr std::string_view taken_at_key = "TAKEN AT";
constexpr std::string_view shape_size_key = "SHAPE SIZE";
constexpr std::string_view shape_modified_key = "SHAPE TIME";
constexpr std::string_view shape_changed_key = "SHAPE CHANGED";
constexpr std::string_view shape_inode_key = "SHAPE INODE";
constexpr std::string_view shape_records_key = "SHAPE RECORDS";
constexpr std::string_view shape_content_key = "SHAPE CONTENT";
constexpr std::string_view table_size_key = "TABLE SIZE";
constexpr std::string_view table_modified_key = "TABLE TIME";
constexpr std::string_view table_changed_key = "TABLE CHANGED";
constexpr std::string_view table_inode_key = "TABLE INODE";
constexpr std::string_view class_field_key = "CLASS FIELD";
constexpr std::string_view class_values_key = "CLASS VALUES";
// A value that stands for none (no class field, no digest of the shapes): a blank, as [INFO]
// "ATTRIBUTE FIELD" writes it (a key without a value reads as missing).
constexpr std::string_view none = " ";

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

std::int64_t now_ns() {
  return files::nanoseconds_of(std::chrono::system_clock::now());
}

// The last digest taken of each file (of its bytes, or of a field's values), with the file's
// status then. Only ever a copy of what the file holds: a file written since has another status
// and is read again.
struct KnownDigest {
  std::filesystem::path file;
  FileState state;
  std::string field;
  std::uint64_t digest = 0;
};
using KnownDigests = std::map<std::pair<std::filesystem::path, std::string>, KnownDigest>;
KnownDigests& known_digests() {
  static KnownDigests known;
  return known;
}

// The digest of `file` as it is now: of its bytes (`field` empty) or of the values of the table's
// field `field`; nothing when it cannot be read or has no such field.
std::optional<std::uint64_t> digest_now(const std::filesystem::path& file, std::string_view field) {
  const auto read_at = now_ns();
  const auto before = FileStateOf(file);
  if (before.size < 0)
    return std::nullopt;
  auto& known = known_digests();
  const auto key = std::pair(file, std::string(field));
  if (const auto found = known.find(key); found != known.end() && found->second.state == before)
    return found->second.digest;
  try {
    const auto digest = field.empty() ? std::optional(files::file_digest(file))
                                      : files::dbf_column_digest(file, field);
    // A file changed within the tick of its reading could be changed again without a new
    // status: its digest is taken again next time.
    if (digest && files::tick_passed(before.changed, read_at))
      known[key] = KnownDigest{file, before, std::string(field), *digest};
    return digest;
  } catch (const files::FileError&) {
    return std::nullopt;
  }
}

// The table and class values the last comparison with a record found unchanged.
std::optional<KnownDigest>& last_unchanged() {
  static std::optional<KnownDigest> unchanged;
  return unchanged;
}

// The records the layer's ".shx" lists: a header of 100 bytes, then 8 bytes a record; -1
// without one.
std::int64_t shape_records(std::string_view folder, std::string_view layer_name) {
  const auto index = FileStateOf(layer_file(folder, layer_name, ".shx"));
  return index.size >= 100 ? (index.size - 100) / 8 : -1;
}

// Whether the shapes are what `recorded` took them to be: by the ".shp"'s status where it
// decides, else by its bytes. A ".shp" saved again or replaced has another modification time or
// inode; one whose change time alone moved was written with its time put back (`touch -r`,
// `cp -p` over it), or only linked to or given other permissions, and one taken within the
// record's tick may have been written again unseen: only its bytes can tell.
bool same_shapes(std::string_view folder, std::string_view layer_name,
                 const RoadLayerSource& recorded) {
  const auto shape = layer_file(folder, layer_name, ".shp");
  const auto now = FileStateOf(shape);
  if (now.size != recorded.shape.size || now.modified != recorded.shape.modified ||
      now.inode != recorded.shape.inode ||
      shape_records(folder, layer_name) != recorded.shape_records)
    return false;
  if (now == recorded.shape && files::tick_passed(recorded.shape.changed, recorded.taken_at))
    return true;
  return recorded.shape_content && digest_now(shape, "") == recorded.shape_content;
}

// Whether the class values are what `recorded` took them to be: by the table's status where it
// decides, else by a digest of the values.
bool same_class_values(std::string_view folder, std::string_view layer_name,
                       const RoadLayerSource& recorded) {
  if (recorded.class_field.empty())
    return true;
  const auto table = layer_file(folder, layer_name, ".dbf");
  const auto now = FileStateOf(table);
  const bool same =
      now == recorded.table && files::tick_passed(recorded.table.changed, recorded.taken_at)
          ? true
          : ClassValuesNow(folder, layer_name, recorded.class_field) == recorded.class_values;
  if (same)
    last_unchanged() = KnownDigest{table, now, recorded.class_field, recorded.class_values};
  return same;
}

} // namespace

std::string BuiltFromFile(std::string_view folder) {
  return win::join_path(folder, BuiltFromFileName);
}

FileState FileStateOf(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0)
    return {};
  return {.size = static_cast<std::int64_t>(status.st_size),
          .modified = files::nanoseconds_of(status.st_mtim),
          .changed = files::nanoseconds_of(status.st_ctim),
          .inode = static_cast<std::uint64_t>(status.st_ino)};
}

RoadLayerSource RoadLayerSourceNow(std::string_view folder, std::string_view layer_name,
                                   std::string_view field) {
  RoadLayerSource source;
  source.taken_at = now_ns();
  const auto shape = layer_file(folder, layer_name, ".shp");
  source.shape = FileStateOf(shape);
  source.shape_records = shape_records(folder, layer_name);
  source.shape_content = digest_now(shape, "");
  if (field.empty())
    return source;
  source.class_field = field;
  source.table = FileStateOf(layer_file(folder, layer_name, ".dbf"));
  // A table the digest cannot read is read by the host next, which names what is wrong; the
  // record then matches no table, and its values are read at every comparison.
  if (const auto values = ClassValuesNow(folder, layer_name, field))
    source.class_values = *values;
  else
    source.table = {};
  return source;
}

std::optional<std::uint64_t> ClassValuesNow(std::string_view folder, std::string_view layer_name,
                                            std::string_view field) {
  return digest_now(layer_file(folder, layer_name, ".dbf"), field);
}

void KeepClassValuesPastOwnWrite(std::string_view folder, std::string_view layer_name) {
  auto unchanged = std::exchange(last_unchanged(), std::nullopt);
  const auto table = layer_file(folder, layer_name, ".dbf");
  if (!unchanged || unchanged->file != table)
    return;
  // The result field is written in place: the same file, of the same size.
  const auto now = FileStateOf(table);
  if (now.inode != unchanged->state.inode || now.size != unchanged->state.size)
    return;
  unchanged->state = now;
  known_digests()[{table, unchanged->field}] = std::move(*unchanged);
}

void RenewRecordedTable(std::string_view folder, std::string_view layer_name) {
  auto record = ReadBuiltFrom(folder);
  auto& recorded = record.source;
  if (record.kind != BuiltFromRecord::Kind::read || recorded.class_field.empty())
    return;
  const auto table = layer_file(folder, layer_name, ".dbf");
  const auto read_at = now_ns();
  const auto now = FileStateOf(table);
  if (now == recorded.table && files::tick_passed(recorded.table.changed, recorded.taken_at))
    return; // its status decides already
  // The time the record was taken decides for the shapes as well: it is renewed only where it
  // decided already.
  if (!files::tick_passed(recorded.shape.changed, recorded.taken_at))
    return;
  // A table changed within the tick is renewed by a later opening.
  if (now.size < 0 || !files::tick_passed(now.changed, read_at) ||
      ClassValuesNow(folder, layer_name, recorded.class_field) != recorded.class_values ||
      FileStateOf(table) != now)
    return;
  recorded.table = now;
  recorded.taken_at = read_at;
  // Unwritten, the record stands as it was: the values are read at each comparison.
  RecordBuiltFrom(folder, recorded);
}

std::optional<files::FileFailure> RecordBuiltFrom(std::string_view folder,
                                                  const RoadLayerSource& source) {
  settings::Changes changes;
  const auto set = [&](std::string_view key, const std::string& value) {
    settings::set(changes, section, key, value);
  };
  const auto set_number = [&](std::string_view key, auto value) {
    set(key, std::to_string(value));
  };
  set_number(taken_at_key, source.taken_at);
  set_number(shape_size_key, source.shape.size);
  set_number(shape_modified_key, source.shape.modified);
  set_number(shape_changed_key, source.shape.changed);
  set_number(shape_inode_key, source.shape.inode);
  set_number(shape_records_key, source.shape_records);
  set(shape_content_key, source.shape_content ? hex(*source.shape_content) : std::string(none));
  set_number(table_size_key, source.table.size);
  set_number(table_modified_key, source.table.modified);
  set_number(table_changed_key, source.table.changed);
  set_number(table_inode_key, source.table.inode);
  set(class_field_key, source.class_field.empty() ? std::string(none) : source.class_field);
  set(class_values_key, hex(source.class_values));
  return settings::commit(BuiltFromFile(folder), changes, win::ProfileBase::empty_file);
}

BuiltFromRecord ReadBuiltFrom(std::string_view folder) {
  const win::ProfileSnapshot record(BuiltFromFile(folder));
  if (record.missing())
    return {};
  const auto read = [&](std::string_view key) {
    return record.read(section, key, settings::Missing, 65536);
  };
  const auto number = [&](std::string_view key) { return whole<std::int64_t>(read(key)); };
  // A whole record of an earlier version holds no change time: it says as little as none.
  if (!record.binary() && read(shape_changed_key) == settings::Missing && number(shape_size_key) &&
      number(shape_modified_key) && number(shape_records_key) &&
      read(class_field_key) != settings::Missing &&
      whole<std::uint64_t>(read(class_values_key), 16))
    return {};
  const auto taken_at = number(taken_at_key);
  const auto shape_size = number(shape_size_key), shape_modified = number(shape_modified_key),
             shape_changed = number(shape_changed_key), shape_records = number(shape_records_key);
  const auto shape_inode = whole<std::uint64_t>(read(shape_inode_key));
  const auto content_text = read(shape_content_key);
  const auto shape_content = whole<std::uint64_t>(content_text, 16);
  const auto table_size = number(table_size_key), table_modified = number(table_modified_key),
             table_changed = number(table_changed_key);
  const auto table_inode = whole<std::uint64_t>(read(table_inode_key));
  const auto field = read(class_field_key);
  const auto values = whole<std::uint64_t>(read(class_values_key), 16);
  // Values are read back without their blanks: the blank of none reads as "".
  if (record.binary() || !taken_at || !shape_size || !shape_modified || !shape_changed ||
      !shape_inode || !shape_records || (!content_text.empty() && !shape_content) ||
      content_text == settings::Missing || !table_size || !table_modified || !table_changed ||
      !table_inode || field == settings::Missing || !values)
    return {.kind = BuiltFromRecord::Kind::unreadable, .source = {}};
  return {.kind = BuiltFromRecord::Kind::read,
          .source = {.taken_at = *taken_at,
                     .shape = {*shape_size, *shape_modified, *shape_changed, *shape_inode},
                     .shape_records = *shape_records,
                     .shape_content = content_text.empty() ? std::nullopt : shape_content,
                     .table = {*table_size, *table_modified, *table_changed, *table_inode},
                     .class_field = field,
                     .class_values = *values}};
}

LayerSinceBuild LayerSinceBuildOf(std::string_view folder, std::string_view layer_name) {
  last_unchanged().reset();
  const auto record = ReadBuiltFrom(folder);
  if (record.kind == BuiltFromRecord::Kind::none)
    return LayerSinceBuild::unrecorded;
  if (record.kind == BuiltFromRecord::Kind::unreadable)
    return LayerSinceBuild::unreadable;
  // The shapes first: they are known from the files' status alone, but where the status was
  // taken within its tick.
  return same_shapes(folder, layer_name, record.source) &&
                 same_class_values(folder, layer_name, record.source)
             ? LayerSinceBuild::unchanged
             : LayerSinceBuild::changed;
}

} // namespace corvane
