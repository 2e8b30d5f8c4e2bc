#include "network/state/folder_snapshot.h"

#include <algorithm>

#include "files/file_digest.h"
#include "network/state/settings_files.h"
#include "tamix/network_file_names.h"
#include "win/paths.h"

namespace corvane {

void SeenFiles::see(std::string_view folder, const std::vector<std::string_view>& names,
                    bool by_bytes) {
  for (const auto name : names) {
    // Letter case as the folder holds the name, as the profile functions find it.
    auto path = win::resolve_path(win::join_path(folder, name)).string();
    auto identity = files::identity_of(path);
    const auto digest = by_bytes ? files::file_digest(path) : std::nullopt;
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
    if (file.digest && files::file_digest(file.path) == file.digest)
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

bool FolderSnapshot::settings_changed() const {
  return !folder.empty() && !settings_files.changed().empty();
}

const win::ProfileSnapshot& FolderSnapshot::ini_as_read() const {
  static const win::ProfileSnapshot none("");
  return ini ? *ini : none;
}

} // namespace corvane
