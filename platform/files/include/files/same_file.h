#pragma once

#include <filesystem>

namespace files {

// Whether the two paths name one existing file or folder, by its device and inode: through a
// symbolic link, a bind mount or a hard link as well as by the same text. False when either
// names nothing.
bool same_file(const std::filesystem::path& one, const std::filesystem::path& other);

} // namespace files
