#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace files {

// What the system's error `code` (an errno) means to the user, as a clause: "there is no space
// left on the device". The causes a user can act on are named in words; any other is the
// system's own text.
std::string failure_cause(int code);

// The cause and what to do about it: "there is no space left on the device; free some space,
// then try again".
std::string failure_reason(int code);

// What stands under the name of a set (or a file) after a change of it failed.
enum class LeftOfSet {
  not_said,     // the failure says nothing of it (a read; a file of a set still being made)
  old_whole,    // the set as it was before
  empty,        // the set as it was before, without records: a run had emptied it for the change
  none,         // no set: there was none, or it had been removed before the change
  partly_gone,  // some files of the old set are gone, the others are left
};

// A failure of a call of the system's on a file, as a value: the file (or set) as the user
// knows it, what could not be done to it, the system's error, and what is left. It is worded
// once, by worded().
struct FileFailure {
  std::filesystem::path file;
  std::string step; // "cannot be written", "its new copy cannot be created"
  int code = 0;     // the errno
  LeftOfSet left = LeftOfSet::not_said;
  // With partly_gone: the files of the set that are gone and those that are left.
  std::vector<std::string> gone = {};
  std::vector<std::string> kept = {};
};

// "PATH: STEP: REASON", with what is left where the failure says it:
// "/net/node: cannot be changed, and stays as it was: there is no space left on the device;
// free some space, then try again".
std::string worded(const FileFailure& failure);

// A file that cannot be trusted or written, with a message naming it and what is wrong
// ("/data/roads.dbf: the header counts 900 records, but the file holds 12"). Each layer turns
// it into its own failure at its boundary.
class FileError : public std::runtime_error {
public:
  FileError(const std::filesystem::path& file, const std::string& reason, int code = 0);
  explicit FileError(FileFailure failure);
  // The system's error (an errno) the failure came from; 0 when it was none.
  int code() const { return code_; }
  // What is left of the set the failure concerns.
  LeftOfSet left() const { return left_; }

protected:
  struct Whole {};
  FileError(Whole, const std::string& message) : std::runtime_error(message) {}

private:
  int code_ = 0;
  LeftOfSet left_ = LeftOfSet::not_said;
};

// A record of files being replaced together that cannot be followed. It is named as the user
// sees it, and what to do, since it is the record, not the set, that stands in the way:
// "Route.replacing in /data/net cannot be read: names \"roads.shp\", which is not a file of
// its set; remove it, then try again".
class DamagedRecord : public FileError {
public:
  DamagedRecord(const std::filesystem::path& record, const std::string& reason);
};

} // namespace files
