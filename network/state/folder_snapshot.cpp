#include "network/state/folder_snapshot.h"

#include <algorithm>

#include "network/state/settings_files.h"
#include "tamix/network_file_names.h"
#include "win/paths.h"

namespace corvane {

void SeenFiles::see(std::string_view folder, const std::vector<std::string_view>& names) {
  for (const auto name : names) {
    // Letter case as the folder holds the name, as the profile functions find it.
    auto path = win::resolve_path(win::join_path(folder, name)).string();
    auto identity = files::identity_of(path);
    File seen{std::string(name), std::move(path), identity};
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

void FolderSnapshot::read_settings(std::string_view folder_read) {
  folder = std::string(folder_read);
  settings_files.see(folder, {NetworkIniFileName, SpeedClassFileName});
  ini = std::make_shared<const win::ProfileSnapshot>(NetworkIniFile(folder));
  speeds = std::make_shared<const win::ProfileSnapshot>(SpeedClassFile(folder));
}

void FolderSnapshot::see_network_files(std::string_view folder_loaded) {
  network_files.see(folder_loaded, {tamix::link_file, tamix::dist_file, tamix::coord_file,
                                    tamix::node_file, tamix::attribute_file});
}

bool FolderSnapshot::settings_changed() const {
  return !folder.empty() && !settings_files.changed().empty();
}

const win::ProfileSnapshot& FolderSnapshot::ini_as_read() const {
  static const win::ProfileSnapshot none("");
  return ini ? *ini : none;
}

} // namespace corvane
