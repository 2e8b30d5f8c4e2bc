/*
 * Helpers for tests that build binary files: they write or read a whole file as a byte vector and
 * store an unsigned value at a given offset in either byte order.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/whole_file.h"

namespace files::test {

using Bytes = std::vector<unsigned char>;

inline void write_bytes(const std::filesystem::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes read_bytes(const std::filesystem::path& file) {
  const auto bytes = corvane::testing::whole_file(file);
  return Bytes(bytes.begin(), bytes.end());
}

// Writes the low count bytes of value, least significant first: value 97 with count 2 stores 0x61,
// then 0x00.
inline void put_le(Bytes& bytes, std::size_t at, std::uint32_t value, int count) {
  for (int k = 0; k < count; ++k)
    bytes[at + static_cast<std::size_t>(k)] = static_cast<unsigned char>(value >> (8 * k));
}

// Always writes four bytes, most significant first.
inline void put_be(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int k = 0; k < 4; ++k)
    bytes[at + static_cast<std::size_t>(k)] = static_cast<unsigned char>(value >> (8 * (3 - k)));
}

} // namespace files::test
