#include "files/content_digest.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

#include "files/all_bytes.h"
#include "files/dbf_header.h"
#include "files/file_error.h"
#include "fnv_digest.h"

namespace files {

namespace {

// Blocks of about a megabyte: one read a block.
constexpr std::size_t block_bytes = 1 << 20;

class OpenFile {
public:
  explicit OpenFile(const std::filesystem::path& file)
      : file_(file), descriptor_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (descriptor_ < 0)
      throw FileError(file, std::string("cannot be opened (") + std::strerror(errno) + ")", errno);
  }
  ~OpenFile() { ::close(descriptor_); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int descriptor() const { return descriptor_; }

  // Up to `size` bytes at `at`; fewer only at the end of the file.
  std::size_t read(unsigned char* into, std::size_t size, std::uint64_t at) const {
    const long done = read_all_at(descriptor_, into, size, at);
    if (done < 0)
      throw FileError(file_, std::string("cannot be read (") + std::strerror(errno) + ")", errno);
    return static_cast<std::size_t>(done);
  }

private:
  const std::filesystem::path& file_;
  int descriptor_;
};

// FNV-1a's step taken a word of eight bytes at a time, with a rotation that carries the high
// bits of each step down into the next: a whole file of network links (8 MB a million links) in
// a few milliseconds, where a byte a step takes eight times as long. Every step is a bijection of
// the running value, so any one changed word changes the digest.
class WordDigest {
public:
  void add(const unsigned char* bytes, std::size_t count) {
    std::size_t k = 0;
    for (; k + sizeof(std::uint64_t) <= count; k += sizeof(std::uint64_t)) {
      std::uint64_t word;
      std::memcpy(&word, bytes + k, sizeof word);
      step(word);
    }
    for (; k < count; ++k)
      step(bytes[k]);
  }
  std::uint64_t value() const { return value_; }

private:
  void step(std::uint64_t word) { value_ = std::rotl((value_ ^ word) * 0x100000001b3ULL, 29); }
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

} // namespace

std::uint64_t file_digest(const std::filesystem::path& file) {
  const OpenFile open(file);
  WordDigest digest;
  std::vector<unsigned char> block(block_bytes);
  for (std::uint64_t at = 0;;) {
    const auto done = open.read(block.data(), block.size(), at);
    digest.add(block.data(), done);
    if (done < block.size())
      return digest.value();
    at += done;
  }
}

std::optional<std::uint64_t> dbf_column_digest(const std::filesystem::path& dbf,
                                               std::string_view field) {
  const OpenFile file(dbf);
  const auto header = read_dbf_header(file.descriptor(), dbf);
  const DbfField* column = header.find(field);
  if (!column)
    return std::nullopt;

  FnvDigest digest;
  const auto count = header.record_count;
  digest.add(reinterpret_cast<const unsigned char*>(&count), sizeof count);
  // Whole records a block, whatever the record length.
  const std::size_t per_block = std::max<std::size_t>(1, block_bytes / header.record_length);
  std::vector<unsigned char> block(per_block * header.record_length);
  for (std::uint64_t first = 0; first < header.record_count; first += per_block) {
    const auto records = std::min<std::uint64_t>(per_block, header.record_count - first);
    const auto size = records * header.record_length;
    if (file.read(block.data(), size, header.header_length + first * header.record_length) != size)
      throw FileError(dbf, "ends before its last record");
    for (std::uint64_t record = 0; record < records; ++record) {
      const auto* bytes = block.data() + record * header.record_length;
      digest.add(bytes, 1); // the deletion flag
      digest.add(bytes + column->offset, column->width);
    }
  }
  return digest.value();
}

} // namespace files
