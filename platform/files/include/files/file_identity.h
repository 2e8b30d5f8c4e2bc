#pragma once

// Which file a name stands for, and which state of it: enough to tell, without reading it,
// whether a file another program may have replaced or written is still the one that was read.

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace files {

// A file's device, inode, size and modification time to the nanosecond. A file replaced through
// a temporary name (as every writer of this house replaces one) comes back under another inode;
// one written in place changes its time or its size.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modified_seconds = 0;
  std::int64_t modified_nanoseconds = 0;

  static FileIdentity of(const struct stat& status);
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file `path` names now, following symbolic links; none when there is no
// such file (or it cannot be looked at, which to a reader is the same).
std::optional<FileIdentity> identity_of(const std::filesystem::path& path);

} // namespace files
