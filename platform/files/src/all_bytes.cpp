/*
 * Writes and reads whole byte ranges on a descriptor, going on after interrupted calls and short
 * transfers, and holds the program's one write-failure hook. write_all and write_all_at both go
 * through write_on: it first asks the hook, by the file's name, whether this write should fail,
 * then loops on write or pwrite until every byte is out. read_all_at loops on pread until the size
 * is read or the file ends.
 */
#include "files/all_bytes.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "files/replace_file.h"

extern "C" std::function<int(files::testing::DiskCall, const std::filesystem::path&)>*
corvane_files_write_error() {
  static std::function<int(files::testing::DiskCall, const std::filesystem::path&)> stand_in;
  return &stand_in;
}

namespace files {

namespace testing {

std::function<int(DiskCall, const std::filesystem::path&)>& write_error() {
  return *corvane_files_write_error();
}

int stood_in_error(DiskCall call, const std::filesystem::path& file) {
  const auto& stand_in = *corvane_files_write_error();
  return stand_in ? stand_in(call, file) : 0;
}

} // namespace testing

namespace {

// The error a test stands in for this write (files::testing::write_error), 0 for none.
int stood_in_error(int descriptor) {
  // Checking for a hook first spares every real write the readlink of its /proc name; a failed
  // readlink passes an empty path on.
  if (!*corvane_files_write_error())
    return 0;
  std::error_code ignored;
  return testing::stood_in_error(
      testing::DiskCall::write,
      std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), ignored));
}

// With `at`, pwrite at that offset and move it on; without, write at the file position. Example:
// 10 bytes at 100, the first pwrite takes 6, the next goes to 106 with 4.
bool write_on(int descriptor, const void* data, std::size_t size, std::optional<std::uint64_t> at) {
  if (const int error = stood_in_error(descriptor)) {
    errno = error;
    return false;
  }
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    errno = 0;
    const ssize_t done = at ? ::pwrite(descriptor, bytes, size, static_cast<off_t>(*at))
                            : ::write(descriptor, bytes, size);
    if (done < 0 && errno == EINTR)
      continue;
    // A call that writes nothing but leaves errno 0 is reported as EIO, so a false return always
    // comes with an errno.
    if (done <= 0) {
      if (errno == 0)
        errno = EIO;
      return false;
    }
    bytes += done;
    size -= static_cast<std::size_t>(done);
    if (at)
      *at += static_cast<std::uint64_t>(done);
  }
  return true;
}

} // namespace

bool write_all(int descriptor, const void* data, std::size_t size) {
  return write_on(descriptor, data, size, std::nullopt);
}

bool write_all_at(int descriptor, const void* data, std::size_t size, std::uint64_t at) {
  return write_on(descriptor, data, size, at);
}

// Returns the bytes read, fewer than `size` only at end of file, or -1 with pread's errno; reads
// never ask the hook.
long read_all_at(int descriptor, void* into, std::size_t size, std::uint64_t at) {
  auto* bytes = static_cast<char*>(into);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got =
        ::pread(descriptor, bytes + done, size - done, static_cast<off_t>(at + done));
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return -1;
    if (got == 0)
      break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long>(done);
}

} // namespace files
