#pragma once

// Digests of what a file holds, read straight from its bytes in blocks, so that a file of
// hundreds of megabytes is compared with what it held before in one pass without a value being
// converted. FNV-1a's 64-bit step (a word of eight bytes a step for whole files): any change
// gives another digest but for the chance of a collision, one in 2^64.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace files {

// The digest of every byte of `file`. Raises FileError naming the file when it cannot be read.
std::uint64_t file_digest(const std::filesystem::path& file);

// The digest of the field `field` of the table `dbf` (found as DbfHeader::find finds it): of the
// record count, then of each record's deletion flag and the field's bytes, in record order. Any
// change of a value, of its text as stored, of the order or of the count changes it; values of
// other fields, added or removed fields and the table's time do not. Nothing when the table has
// no such field. Raises FileError naming the file when it cannot be read or its header does not
// fit it.
std::optional<std::uint64_t> dbf_column_digest(const std::filesystem::path& dbf,
                                               std::string_view field);

} // namespace files
