/*
 * Replaces a file by writing "<target>.tmp" beside it and renaming that over the target, so a
 * reader sees either the old contents or the new ones whole. ReplacingFile owns the temporary:
 * construction opens it, write_at fills it, seal copies the old permissions, optionally fsyncs and
 * closes it, and commit renames it. Until commit succeeds, the destructor discards the temporary.
 * A target that is a symbolic link is resolved first, so the file it points to is replaced and the
 * link stays. testing hooks may run before steps or stand in an error for a disk call.
 */
#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "file_system.h"
#include "files/all_bytes.h"
#include "files/file_error.h"

namespace files {

namespace fs = std::filesystem;

// A link that cannot be resolved, for example a dangling one, is replaced as the link path itself.
fs::path replaced_file(const fs::path& target) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(target, error)))
    return target;
  const fs::path real = fs::canonical(target, error);
  return error ? target : real;
}

namespace detail {

// Fsyncing the folder makes a rename in it durable; a folder that cannot be opened is left
// unsynced without error.
void sync_folder(const fs::path& file) {
  if (testing::before_step)
    testing::before_step(testing::Step::sync, file);
  // A bare file name lives in the current folder.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0)
    return;
  ::fsync(descriptor);
  ::close(descriptor);
}

} // namespace detail

fs::path temporary_path(const fs::path& target) {
  fs::path temporary = target;
  temporary += ".tmp";
  return temporary;
}

void remove_stale_temporary(const fs::path& target) noexcept {
  std::error_code ignored;
  fs::remove(temporary_path(replaced_file(target)), ignored);
}

// The temporary follows the resolved target, so it sits in the same folder as the real file and
// the rename stays within one file system.
ReplacingFile::ReplacingFile(fs::path target)
    : target_(replaced_file(target)), temporary_(temporary_path(target_)) {
  if (testing::before_step)
    testing::before_step(testing::Step::create_temporary, target_);
  if (const int error = testing::stood_in_error(testing::DiskCall::create, temporary_)) {
    errno = error;
    fail("cannot be created");
  }
  // O_TRUNC drops whatever an earlier run left in the temporary.
  descriptor_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor_ < 0)
    fail("cannot be created");
}

ReplacingFile::~ReplacingFile() {
  if (!released_)
    discard();
}

void ReplacingFile::discard() noexcept {
  if (descriptor_ >= 0)
    ::close(descriptor_);
  descriptor_ = -1;
  std::error_code ignored;
  fs::remove(temporary_, ignored);
}

// The user knows the file, not its temporary.
void ReplacingFile::fail(const char* what) const {
  // errno is read here, so any call made between the failing one and fail would change the
  // reported cause.
  throw FileError(FileFailure{target_, std::string("its new copy ") + what, errno});
}

void ReplacingFile::write_at(std::uint64_t offset, const void* data, std::size_t size) const {
  if (!write_all_at(descriptor_, data, size, offset))
    fail("cannot be written");
}

void ReplacingFile::seal(Durability durability) {
  // A second seal, or one after discard, does nothing.
  if (descriptor_ < 0)
    return;
  struct stat old {};
  // Only when the target exists; a new file keeps the mode it was created with.
  if (::stat(target_.c_str(), &old) == 0 && ::fchmod(descriptor_, old.st_mode & 07777) != 0)
    fail("cannot take the permissions of the file it replaces");
  if (durability == Durability::synced) {
    if (testing::before_step)
      testing::before_step(testing::Step::sync, target_);
    if (const int error = testing::stood_in_error(testing::DiskCall::flush, temporary_)) {
      errno = error;
      fail("cannot be synced to disk");
    }
    if (::fsync(descriptor_) != 0)
      fail("cannot be synced to disk");
  }
  // descriptor_ is cleared before close, so a failed close is not closed again by discard.
  const int descriptor = descriptor_;
  descriptor_ = -1;
  if (::close(descriptor) != 0)
    fail("cannot be closed");
}

void ReplacingFile::commit(Durability durability) {
  try {
    seal(durability);
    if (testing::before_step)
      testing::before_step(testing::Step::rename, target_);
    if (const int error = testing::stood_in_error(testing::DiskCall::rename, target_)) {
      errno = error;
      fail("cannot take its place");
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
      fail("cannot take its place");
  } catch (...) {
    discard();
    throw;
  }
  released_ = true;
  // The folder is synced only after the rename, so the new name itself reaches the disk.
  if (durability == Durability::synced)
    detail::sync_folder(target_);
}

void replace_contents(const fs::path& target, std::string_view contents) {
  ReplacingFile replacing(target);
  replacing.write_at(0, contents.data(), contents.size());
  replacing.commit();
}

} // namespace files
