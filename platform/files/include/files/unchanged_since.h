#pragma once

// What a file's status says about whether it changed since it was read. Used to keep what was
// read of a file or a folder in memory and trust it while the status stands.

#include <sys/stat.h>

#include <chrono>
#include <cstdint>

namespace files {

// Whether a change made to the file or folder whose status is `status` after the moment
// `read_at` is sure to change its modification time. The time comes from a clock that may run a
// tick behind (milliseconds, or whole seconds on some file systems), so a change made within
// that tick after the last one can leave the time as it was: only a time older than any tick at
// `read_at` is sure to move with the next change.
bool time_moves_with_next_change(const struct stat& status,
                                 std::chrono::system_clock::time_point read_at);

// The same for a file time given in nanoseconds since 1970 (its modification or its change
// time) and a moment `read_at_ns` on the same scale: false while a later change within the file
// system's tick could leave that time as it is (the moment is "racy", as a version-control index
// calls an entry written in the same tick as its file).
bool tick_passed(std::int64_t time_ns, std::int64_t read_at_ns);

// Nanoseconds since 1970 of a time of the file system or the clock.
std::int64_t nanoseconds_of(const struct timespec& time);
std::int64_t nanoseconds_of(std::chrono::system_clock::time_point time);

// Whether `now` is the status `before` was, by file, size and modification time.
bool same_status(const struct stat& before, const struct stat& now);

} // namespace files
