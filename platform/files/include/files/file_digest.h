#pragma once

// A digest of a file's bytes: tells whether a file written again holds what it held before,
// where its identity (files/file_identity.h) only tells that it was written.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace files {

// A 64-bit digest of every byte of `path`; any change of a byte or of the length changes it (but
// for the chance of a collision, one in 2^64). None when there is no such file or it cannot be
// read whole, which to a reader comparing two states is the same: not the bytes it had.
std::optional<std::uint64_t> file_digest(const std::filesystem::path& path);

} // namespace files
