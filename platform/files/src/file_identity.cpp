/*
 * Takes a file's device, inode, size and modification time from a stat result so that two readings
 * can be compared. identity_of stats a path, following symbolic links, and gives nullopt when stat
 * fails.
 */
#include "files/file_identity.h"

namespace files {

FileIdentity FileIdentity::of(const struct stat& status) {
  return {.device = static_cast<std::uint64_t>(status.st_dev),
          .inode = static_cast<std::uint64_t>(status.st_ino),
          .size = static_cast<std::int64_t>(status.st_size),
          .modified_seconds = static_cast<std::int64_t>(status.st_mtim.tv_sec),
          .modified_nanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

std::optional<FileIdentity> identity_of(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0)
    return std::nullopt;
  return FileIdentity::of(status);
}

} // namespace files
