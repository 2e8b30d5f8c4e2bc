/*
 * Computes the 64-bit FNV-1a digest of a file's bytes, read in 1 MiB blocks at growing offsets;
 * nullopt when the file cannot be opened or a read fails.
 */
#include "files/file_digest.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "files/all_bytes.h"
#include "fnv_digest.h"

namespace files {

std::optional<std::uint64_t> file_digest(const std::filesystem::path& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0)
    return std::nullopt;
  FnvDigest digest;
  std::vector<unsigned char> block(1 << 20);
  std::uint64_t at = 0;
  long done = 0;
  // The loop stops at the first result that is not positive; a negative one stays in done, so the
  // digest of a partly read file is dropped.
  while ((done = read_all_at(descriptor, block.data(), block.size(), at)) > 0) {
    digest.add(block.data(), static_cast<std::size_t>(done));
    at += static_cast<std::uint64_t>(done);
  }
  ::close(descriptor);
  if (done < 0)
    return std::nullopt;
  return digest.value();
}

} // namespace files
