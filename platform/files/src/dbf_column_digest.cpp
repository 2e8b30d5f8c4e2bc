/*
 * Digests one column of a dBASE table, found by name with letter case aside, so two tables can be
 * compared on that column without holding either in memory. It opens the file, reads and checks
 * its header through read_dbf_header, then reads whole records in blocks of about a megabyte. The
 * record count, each record's deletion flag and the column's bytes go into an FnvDigest, and
 * nothing else does. No value comes back when the table has no field of that name.
 */
#include "files/dbf_column_digest.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "files/all_bytes.h"
#include "files/dbf_header.h"
#include "files/file_error.h"
#include "fnv_digest.h"

namespace files {

namespace {

// std::ranges::equal also needs equal lengths, so "ROUTE" matches "route" but not "ROUTE_ID".
bool same_name(std::string_view stored, std::string_view wanted) {
  return std::ranges::equal(stored, wanted, [](unsigned char a, unsigned char b) {
    return std::toupper(a) == std::toupper(b);
  });
}

// Owns the descriptor and closes it on every way out, a throw included.
class OpenFile {
public:
  explicit OpenFile(const std::filesystem::path& file)
      : descriptor_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (descriptor_ < 0)
      throw FileError(file, std::string("cannot be opened (") + std::strerror(errno) + ")", errno);
  }
  ~OpenFile() { ::close(descriptor_); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int descriptor() const { return descriptor_; }

private:
  int descriptor_;
};

} // namespace

std::optional<std::uint64_t> dbf_column_digest(const std::filesystem::path& dbf,
                                               std::string_view field) {
  const OpenFile file(dbf);
  const auto header = read_dbf_header(file.descriptor(), dbf);
  const auto column = std::ranges::find_if(
      header.fields, [&](const DbfField& candidate) { return same_name(candidate.name, field); });
  if (column == header.fields.end())
    return std::nullopt;

  FnvDigest digest;
  // Hashing the count first makes the digest depend on how many records there are.
  const auto count = header.record_count;
  digest.add(reinterpret_cast<const unsigned char*>(&count), sizeof count);
  // Whole records in blocks of about a megabyte: one read a block, whatever the record length.
  const std::size_t per_block = std::max<std::size_t>(1, (1 << 20) / header.record_length);
  std::vector<unsigned char> block(per_block * header.record_length);
  for (std::uint64_t first = 0; first < header.record_count; first += per_block) {
    const auto records = std::min<std::uint64_t>(per_block, header.record_count - first);
    const auto size = records * header.record_length;
    const long done = read_all_at(file.descriptor(), block.data(), size,
                                  header.header_length + first * header.record_length);
    if (done < 0)
      throw FileError(dbf, std::string("cannot be read (") + std::strerror(errno) + ")", errno);
    // The header's count was already checked against the file's size, so a short read means the
    // file shrank after its header was read.
    if (static_cast<std::uint64_t>(done) != size)
      throw FileError(dbf, "ends before its last record");
    // Offsets count from the start of the record, the flag byte at 0 included, so other columns
    // never reach the digest.
    for (std::uint64_t record = 0; record < records; ++record) {
      const auto* bytes = block.data() + record * header.record_length;
      digest.add(bytes, 1); // the deletion flag
      digest.add(bytes + column->offset, column->width);
    }
  }
  return digest.value();
}

} // namespace files
