#include "network/state/folder_snapshot.h"

#include <algorithm>

#include "network/state/settings_files.h"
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

bool FolderSnapshot::settings_changed() const {
  return !folder.empty() && !settings_files.changed().empty();
}

} // namespace corvane
