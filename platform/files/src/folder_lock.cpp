#include "files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace files {

namespace {

struct Held {
  int descriptor = -1;
  int count = 0;
};

std::mutex& mutex() {
  static std::mutex guard;
  return guard;
}

// The folders this process holds, by device and inode: a folder named through a symbolic link,
// a bind mount or a path of other letters is the same folder. The flock belongs to the open
// file description, so a second descriptor of a folder this process already holds would wait
// for the first one: one descriptor a folder, counted.
std::map<std::pair<dev_t, ino_t>, Held>& held_folders() {
  static std::map<std::pair<dev_t, ino_t>, Held> folders;
  return folders;
}

} // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds patience) {
  const std::scoped_lock lock(mutex());
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat status {};
  if (descriptor < 0 || ::fstat(descriptor, &status) != 0) {
    if (descriptor >= 0)
      ::close(descriptor);
    held_ = true;
    return;
  }
  identity_ = {status.st_dev, status.st_ino};
  auto& folders = held_folders();
  if (const auto found = folders.find(identity_); found != folders.end()) {
    ::close(descriptor);
    ++found->second.count;
    held_ = counted_ = true;
    return;
  }
  const auto until = std::chrono::steady_clock::now() + patience;
  while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= until) {
      ::close(descriptor);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  folders[identity_] = Held{descriptor, 1};
  held_ = counted_ = true;
}

FolderLock::~FolderLock() {
  if (!counted_)
    return;
  const std::scoped_lock lock(mutex());
  auto& folders = held_folders();
  const auto found = folders.find(identity_);
  if (found == folders.end() || --found->second.count > 0)
    return;
  ::close(found->second.descriptor); // lets go of the lock
  folders.erase(found);
}

} // namespace files
