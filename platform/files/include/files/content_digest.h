#pragma once

// A digest of one field's values in a dBASE table, read straight from the file's records, so
// that a table of millions of records is compared in one pass without a value being converted.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace files {

// A 64-bit digest of the field `field` (its name without regard to letter case) of the table
// `dbf`: of the record count, then of each record's deletion flag and the field's bytes, in
// record order. Any change of a value, of its text as stored, of the order or of the count
// changes it (but for the chance of a collision, one in 2^64); values of other fields, added or
// removed fields and the table's time do not. Nothing when the table has no such field. Raises
// FileError naming the file when it cannot be read or its header does not fit it.
std::optional<std::uint64_t> dbf_column_digest(const std::filesystem::path& dbf,
                                               std::string_view field);

} // namespace files
