#include "data/shapelib_hooks.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <utility>

#include "data/host_error.h"
#include "files/file_error.h"
#include "files/replace_file.h"

namespace host {

namespace {

struct Kept {
  std::unordered_map<SAFile, std::string> paths; // of the files open through the hooks
  std::optional<files::FileFailure> failure;     // the first failure since it was last taken
  int open_error = 0;                            // errno of the last open that failed
  std::string library_line;                      // the library's last complaint
};

Kept& kept() {
  thread_local Kept state;
  return state;
}

std::FILE* file_of(SAFile file) {
  return reinterpret_cast<std::FILE*>(file);
}

void keep_failure(const std::string& path, const char* what) {
  const int error = errno;
  auto& state = kept();
  if (!state.failure)
    state.failure = files::FileFailure{path, what, error ? error : EIO};
}

void keep_failure(SAFile file, const char* what) {
  const auto& paths = kept().paths;
  const auto path = paths.find(file);
  keep_failure(path == paths.end() ? std::string("a file") : path->second, what);
}

// Whether `access` makes the file: shapelib then writes it whether or not the make succeeded.
bool creates(const char* access) {
  return access[0] == 'w';
}

SAFile open(const char* name, const char* access) {
  auto& state = kept();
  if (creates(access))
    if (const int error = files::testing::stood_in_error(files::testing::DiskCall::create, name)) {
      state.open_error = errno = error;
      keep_failure(name, "cannot be created");
      return nullptr;
    }
  errno = 0;
  std::FILE* file = std::fopen(name, access);
  if (!file) {
    state.open_error = errno;
    // shapelib goes on to write a ".cpg" it could not create, and never looks back: the failure
    // is kept here, so that the set is refused with its reason.
    if (creates(access))
      keep_failure(name, "cannot be created");
    return nullptr;
  }
  const auto handle = reinterpret_cast<SAFile>(file);
  state.paths[handle] = name;
  return handle;
}

// The calls on a handle whose open failed do nothing and fail: shapelib makes some of them (the
// ".cpg" it writes and closes unchecked), and the failure of the open is kept already.
SAOffset read(void* p, SAOffset size, SAOffset count, SAFile file) {
  return file ? std::fread(p, size, count, file_of(file)) : 0;
}

// The error a test stands in for a call on `file`, 0 for none; when one stands in, the call's
// failure is kept as its own would be.
int stood_in(files::testing::DiskCall call, SAFile file, const char* what) {
  const auto& paths = kept().paths;
  const auto path = paths.find(file);
  const int error =
      files::testing::stood_in_error(call, path == paths.end() ? "" : path->second);
  if (error) {
    errno = error;
    keep_failure(file, what);
  }
  return error;
}

SAOffset write(void* p, SAOffset size, SAOffset count, SAFile file) {
  if (!file || stood_in(files::testing::DiskCall::write, file, "cannot be written"))
    return 0;
  errno = 0;
  const SAOffset done = std::fwrite(p, size, count, file_of(file));
  if (done != count)
    keep_failure(file, "cannot be written");
  return done;
}

// A seek writes out what the stream holds of earlier writes: on a full disk it is where they
// fail.
SAOffset seek(SAFile file, SAOffset offset, int whence) {
  if (!file)
    return -1;
  errno = 0;
  const int result = std::fseek(file_of(file), long(offset), whence);
  if (result != 0)
    keep_failure(file, "cannot be written");
  return result;
}

SAOffset tell(SAFile file) {
  return file ? SAOffset(std::ftell(file_of(file))) : 0;
}

int flush(SAFile file) {
  if (!file || stood_in(files::testing::DiskCall::flush, file, "cannot be written"))
    return EOF;
  errno = 0;
  const int result = std::fflush(file_of(file));
  if (result != 0)
    keep_failure(file, "cannot be written");
  return result;
}

int close(SAFile file) {
  if (!file)
    return EOF;
  auto& paths = kept().paths;
  const auto path = paths.find(file);
  std::string name = path == paths.end() ? std::string("a file") : path->second;
  if (path != paths.end())
    paths.erase(path);
  errno = 0;
  const int result = std::fclose(file_of(file));
  if (result != 0)
    keep_failure(name, "cannot be written");
  return result;
}

int remove(const char* name) {
  return std::remove(name);
}

void error(const char* message) {
  kept().library_line = message ? message : "";
}

double to_number(const char* text) {
  return std::atof(text);
}

} // namespace

SAHooks* checked_hooks() {
  static SAHooks hooks{open, read, write, seek, tell, flush, close, remove, error, to_number};
  return &hooks;
}

std::optional<files::FileFailure> take_write_failure() {
  auto& state = kept();
  state.library_line.clear();
  return std::exchange(state.failure, std::nullopt);
}

void raise_write_failure() {
  if (auto failure = take_write_failure())
    throw HostError::about_file(std::move(*failure));
}

files::FileFailure open_failure(const std::string& path) {
  auto& state = kept();
  const int error = std::exchange(state.open_error, 0);
  const std::string line = std::exchange(state.library_line, std::string());
  if (error)
    return {path, "cannot be opened", error};
  return files::failure_said(path, "cannot be opened" +
                                       (line.empty() ? std::string() : " (" + line + ")"));
}

} // namespace host
