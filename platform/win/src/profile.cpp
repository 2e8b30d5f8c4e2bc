/*
 * Implements the profile functions over ProfileDocument. A read takes a ProfileSnapshot, which
 * reads and parses the whole file once, then shapes the raw value it finds: outer blanks dropped,
 * one pair of quotes dropped, cut to the buffer. A write becomes a list of ProfileChange values
 * that write_profile_file checks, applies to a document parsed from the file, and saves through
 * replace_file_contents only when some change took effect. The C-style entry points map their null
 * pointers onto these string functions, and every write reports success as the absence of a
 * files::FileFailure.
 */
#include "win/profile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "ascii.h"
#include "file_contents.h"
#include "profile_document.h"
#include "win/paths.h"

namespace win {
namespace {

// One pair of equal quotes around the whole value is not part of it: "'a b'" reads a b.
std::string_view without_quotes(std::string_view value) {
  // Needs two characters, so a lone quote is kept; quotes that differ ("a b') are kept as well.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// One look at each character: find_first_of searches the set of two for every one.
bool has_line_break(std::string_view text) {
  return std::ranges::any_of(text, [](char c) { return c == '\r' || c == '\n'; });
}

// An absent key or value holds no line break; only a present one is searched.
bool has_line_break(const std::optional<std::string>& text) {
  return text && has_line_break(std::string_view(*text));
}

} // namespace

// An error from status (a missing folder, say) or a missing path counts as not there, so only an
// existing object that is no regular file, links followed, gives true.
bool is_there_but_not_regular(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

ProfileSnapshot::ProfileSnapshot(std::string_view file) {
  const auto path = resolve_path(file);
  const auto contents = read_file_contents(path);
  // A failed read is split in two. An existing non-regular object sets not_regular_, and any other
  // failure (absent or unreadable) counts as missing; both parse an empty text, so every read
  // gives the default.
  not_regular_ = !contents && is_there_but_not_regular(path);
  missing_ = !contents && !not_regular_;
  document_ =
      std::make_unique<const ProfileDocument>(ProfileDocument::parse(contents.value_or("")));
}

bool ProfileSnapshot::empty() const {
  return document_->empty();
}

bool ProfileSnapshot::binary() const {
  return !document_->damaged().empty() && document_->empty();
}

const std::vector<ProfileDamage>& ProfileSnapshot::damaged() const {
  return document_->damaged();
}

bool ProfileSnapshot::has_section(std::string_view section) const {
  return document_->has_section(section);
}

std::vector<ProfileRepeat> ProfileSnapshot::repeats() const {
  return document_->repeats();
}

ProfileSnapshot::~ProfileSnapshot() = default;

std::string ProfileSnapshot::read(std::string_view section, std::string_view key,
                                  std::string_view default_text, std::size_t buffer_size) const {
  // A zero buffer has no room even for '\0'; returning here also keeps buffer_size - 1 from
  // wrapping round.
  if (buffer_size == 0)
    return {};
  std::string value;
  // A key found with an empty value ("Key=") yields "", not the default; only an absent key falls
  // back to default_text.
  if (const auto raw = document_->raw_value(section, key))
    value = without_quotes(ascii::trim(*raw));
  else
    value = ascii::trim_end(default_text);
  // Example: with buffer_size 255, a value of 300 characters keeps its first 254.
  if (value.size() > buffer_size - 1)
    value.resize(buffer_size - 1);
  return value;
}

std::string read_profile_string(std::string_view section, std::string_view key,
                                std::string_view default_text, std::string_view file,
                                std::size_t buffer_size) {
  // Each call reads and parses the whole file anew; a reader of many keys keeps one
  // ProfileSnapshot instead.
  return ProfileSnapshot(file).read(section, key, default_text, buffer_size);
}

bool write_profile_string(std::string_view section, std::optional<std::string_view> key,
                          std::optional<std::string_view> value, std::string_view file) {
  const auto text = [](std::optional<std::string_view> part) {
    return part ? std::optional<std::string>(*part) : std::nullopt;
  };
  // Without a key the value is dropped, so a null key deletes the whole section whatever value
  // came with it; write_profile_file gives nullopt on success, hence the negation.
  return !write_profile_file(file,
                             {{std::string(section), text(key), key ? text(value) : std::nullopt}});
}

bool delete_profile_section(std::string_view section, std::string_view file) {
  return write_profile_string(section, std::nullopt, std::nullopt, file);
}

namespace {

// The part of `change` that holds a line break, which no line of the file can keep; null when
// none does.
const char* part_with_line_break(const ProfileChange& change) {
  if (has_line_break(std::string_view(change.section)))
    return "section name";
  if (has_line_break(change.key))
    return "key";
  if (has_line_break(change.value))
    return "value";
  return nullptr;
}

files::FileFailure not_written(const std::filesystem::path& file) {
  return {.file = file, .step = "cannot be written", .code = errno};
}

} // namespace

std::optional<files::FileFailure> write_profile_file(std::string_view file,
                                                     const std::vector<ProfileChange>& changes,
                                                     ProfileBase base) {
  const auto path = resolve_path(file);
  // Every change is checked before the file is touched, so one bad change fails the whole batch
  // and the file stays as it was.
  for (const auto& change : changes)
    if (const char* part = part_with_line_break(change))
      return files::failure_said(path,
                                 std::string("the ") + part +
                                     " to be saved holds a line break, which a settings file "
                                     "cannot keep",
                                 EINVAL);
  // Neither read nor written over: what stands there is no file of settings.
  if (is_there_but_not_regular(path))
    return files::failure_said(path, "it is not a regular file", EINVAL);
  std::optional<std::string> contents;
  // A file that exists but cannot be read fails here rather than being replaced by the changes
  // alone, which would lose what it held; a missing file parses as empty.
  if (base == ProfileBase::existing_file) {
    contents = read_file_contents(path);
    if (!contents && std::filesystem::exists(path))
      return files::FileFailure{.file = path, .step = "cannot be read", .code = errno};
  }
  auto document = ProfileDocument::parse(contents.value_or(""));
  // Writing anew always writes, so the second overload given no entries leaves an empty file.
  bool changed = base == ProfileBase::empty_file;
  // Changes apply in order, each seeing what the earlier ones made: a section deleted and then a
  // key set in it puts the section at the end of the file, unless the deletion was in_place.
  for (const auto& change : changes) {
    if (change.key && change.value) {
      document.set(change.section, *change.key, *change.value);
      changed = true;
    } else {
      changed |= change.key        ? document.erase_key(change.section, *change.key)
                 : change.in_place ? document.erase_keys(change.section)
                                   : document.erase_section(change.section);
    }
  }
  // Nothing to delete leaves the file as it is (and a missing file missing).
  if (changed && !replace_file_contents(path, document.text()))
    return not_written(path);
  return std::nullopt;
}

std::optional<files::FileFailure>
write_profile_file(std::string_view file, std::string_view section,
                   const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<ProfileChange> changes;
  changes.reserve(entries.size());
  for (const auto& [key, value] : entries)
    changes.push_back({std::string(section), key, value});
  // The empty base makes the result hold only this section, whatever the file held before.
  return write_profile_file(file, changes, ProfileBase::empty_file);
}

std::uint32_t GetPrivateProfileStringA(const char* section, const char* key,
                                       const char* default_text, char* buffer, std::uint32_t size,
                                       const char* file) {
  // A null buffer or a size of 0 has room for nothing, so nothing is written.
  if (!buffer || size == 0)
    return 0;
  std::string value;
  if (section && key) // no file reads as a missing file
    value =
        read_profile_string(section, key, default_text ? default_text : "", file ? file : "", size);
  // read cut the value to size - 1, so the closing '\0' always fits; a null section or key leaves
  // value empty and copies "".
  std::memcpy(buffer, value.data(), value.size());
  buffer[value.size()] = '\0';
  return static_cast<std::uint32_t>(value.size());
}

int WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                               const char* file) {
  // A null file name fails at once.
  if (!file)
    return 0;
  // Section, key and value all null is the flush request and succeeds; any other call without a
  // section fails.
  if (!section)
    return !key && !value ? 1 : 0;
  const auto optional_text = [](const char* text) {
    return text ? std::optional<std::string_view>(text) : std::nullopt;
  };
  return write_profile_string(section, optional_text(key), optional_text(value), file) ? 1 : 0;
}

} // namespace win
