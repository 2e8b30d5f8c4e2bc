#include "files/unchanged_since.h"

#include "files/file_identity.h"

namespace files {

bool tick_passed(std::int64_t time_ns, std::int64_t read_at_ns) {
  // A kernel's coarse clock moves once a timer tick, 10 ms at the slowest; a time of whole
  // seconds comes from a file system that keeps no finer one (FAT keeps two).
  constexpr std::int64_t second = 1'000'000'000;
  const std::int64_t tick = time_ns % second != 0 ? 20'000'000 : 2 * second;
  return read_at_ns - time_ns > tick;
}

std::int64_t nanoseconds_of(const struct timespec& time) {
  return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

std::int64_t nanoseconds_of(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

bool time_moves_with_next_change(const struct stat& status,
                                 std::chrono::system_clock::time_point read_at) {
  return tick_passed(nanoseconds_of(status.st_mtim), nanoseconds_of(read_at));
}

bool same_status(const struct stat& before, const struct stat& now) {
  return FileIdentity::of(before) == FileIdentity::of(now);
}

} // namespace files
