/*
 * Two paths name the same file when both can be stat'ed and share device and inode; a path that
 * cannot be stat'ed never matches.
 */
#include "files/same_file.h"

#include "files/file_identity.h"

namespace files {

bool same_file(const std::filesystem::path& one, const std::filesystem::path& other) {
  const auto first = identity_of(one);
  const auto second = identity_of(other);
  return first && second && first->device == second->device && first->inode == second->inode;
}

} // namespace files
