#pragma once

#include <cstddef>
#include <cstdint>

namespace files {

// FNV-1a, 64 bits: fast on short runs of bytes and enough to tell an edited file or column apart
// (but for the chance of a collision, one in 2^64).
class FnvDigest {
public:
  void add(const unsigned char* bytes, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k)
      value_ = (value_ ^ bytes[k]) * 0x100000001b3ULL;
  }
  std::uint64_t value() const { return value_; }

private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

} // namespace files
