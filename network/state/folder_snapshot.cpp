#include "network/state/folder_snapshot.h"

#include <algorithm>

#include "files/content_digest.h"
#include "files/file_error.h"
#include "network/state/settings_files.h"
#include "tamix/network_file_names.h"
#include "win/paths.h"

namespace corvane {

namespace {

// The digest of a file's bytes; none when it cannot be read, which to a comparison of two states
// is the same: not the bytes it had.
std::optional<std::uint64_t> digest_if_readable(const std::string& path) {
  try {
    return files::file_digest(path);
  } catch (const files::FileError&) {
    return std::nullopt;
  }
}

} // namespace

void SeenFiles::see(std::string_view folder, const std::vector<std::string_view>& names,
                    bool by_bytes) {
  for (const auto name : names) {
    // Letter case as the folder holds the name, as the profile functions find it.
    auto path = win::resolve_path(win::join_path(folder, name)).string();
    auto identity = files::identity_of(path);
    const auto digest = by_bytes ? digest_if_readable(path) : std::nullopt;
    File seen{std::string(name), std::move(path), identity, by_bytes, digest};
    const auto kept = std::ranges::find(files_, seen.name, &File::name);
    if (kept != files_.end())
      *kept = std::move(seen);
    else
      files_.push_back(std::move(seen));
  }
}

std::vector<std::string> SeenFiles::changed() const {
  std::vector<std::string> names;
  for (const auto& file : files_)
    if (files::identity_of(file.path) != file.identity)
      names.push_back(file.name);
  return names;
}

SeenFiles::Rewritten SeenFiles::rewritten() {
  Rewritten found;
  for (auto& file : files_) {
    if (!file.by_bytes)
      continue;
    auto identity = files::identity_of(file.path);
    if (identity == file.identity)
      continue;
    if (!identity) {
      found.removed.push_back(file.name);
      continue;
    }
    if (file.digest && digest_if_readable(file.path) == file.digest)
      file.identity = identity;
    else
      found.written.push_back(file.name);
  }
  return found;
}

void SeenFiles::forget(std::string_view name) {
  std::erase_if(files_, [&](const File& file) { return file.name == name; });
}

void FolderSnapshot::read_settings(std::string_view folder_read) {
  // The results written in another folder are no output of this one.
  if (folder != folder_read)
    own_outputs = {};
  folder = std::string(folder_read);
  settings_files.see(folder, {NetworkIniFileName, SpeedClassFileName});
  ini = std::make_shared<const win::ProfileSnapshot>(NetworkIniFile(folder));
  speeds = std::make_shared<const win::ProfileSnapshot>(SpeedClassFile(folder));
}

void FolderSnapshot::see_network_files(std::string_view folder_loaded) {
  network_files.see(folder_loaded, {tamix::link_file, tamix::dist_file}, true);
  class_file.see(folder_loaded, {tamix::attribute_file}, true);
}

void FolderSnapshot::read_changed_settings() {
  // The identities are taken before the files are compared and read: a file changed meanwhile is
  // read in its newer state, or found changed at the next comparison, never taken for the file
  // seen.
  const SeenFiles as_seen = settings_files;
  settings_files.see(folder, {NetworkIniFileName, SpeedClassFileName});
  const auto changed = as_seen.changed();
  const auto read_again = [&](std::string_view name) {
    return std::ranges::find(changed, name) != changed.end();
  };
  if (!ini || read_again(NetworkIniFileName))
    ini = std::make_shared<const win::ProfileSnapshot>(NetworkIniFile(folder));
  if (!speeds || read_again(SpeedClassFileName))
    speeds = std::make_shared<const win::ProfileSnapshot>(SpeedClassFile(folder));
}

bool FolderSnapshot::settings_changed() const {
  return !folder.empty() && !settings_files.changed().empty();
}

const win::ProfileSnapshot& FolderSnapshot::ini_as_read() const {
  static const win::ProfileSnapshot none("");
  return ini ? *ini : none;
}

} // namespace corvane
