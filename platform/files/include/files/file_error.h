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

// Where a failure's reason is.
enum class ReasonIn {
  code,           // the system's error: `code`, worded by failure_reason
  step,           // `step` says it whole ("its header counts 900 records, but the file holds 12")
  damaged_record, // `file` is a record of files being replaced that cannot be followed; `step`
                  // says why. The record, not the set, stands in the way.
};

// A failure on a file, as a value: the file (or set) as the user knows it, what could not be
// done to it, the system's error, and what is left. It is worded once, by worded().
struct FileFailure {
  std::filesystem::path file;
  std::string step; // "cannot be written", "its new copy cannot be created"
  int code = 0;     // the errno
  LeftOfSet left = LeftOfSet::not_said;
  // With partly_gone: the files of the set that are gone and those that are left.
  std::vector<std::string> gone = {};
  std::vector<std::string> kept = {};
  ReasonIn reason = ReasonIn::code;
};

// "PATH: STEP: REASON", with what is left where the failure says it:
// "/net/node: cannot be changed, and stays as it was: there is no space left on the device;
// free some space, then try again". A reason in the step: "PATH: STEP". A damaged record:
// "Route.replacing in /data/net cannot be read: STEP; remove it, then try again".
std::string worded(const FileFailure& failure);

// worded() without the file, where the user knows which file it is about: "cannot be changed,
// and stays as it was: there is no space left ...". A damaged record's: why it is damaged.
std::string worded_without_file(const FileFailure& failure);

// A failure whose step says its reason whole ("PATH: STEP"); `code` is the system's error it came
// from, if any.
FileFailure failure_said(std::filesystem::path file, std::string step, int code = 0);

// `failure` with the set `from` named `to` as the user knows it: its file, and the files it
// lists as gone or left ("IsoPoly~new.dbf" is "IsoPoly.dbf" to a user who never sees the
// scratch set the output was written under). A damaged record keeps its own name.
FileFailure renamed_set(FileFailure failure, const std::string& from, const std::string& to);

// A file that cannot be trusted or written, with a message naming it and what is wrong
// ("/data/roads.dbf: the header counts 900 records, but the file holds 12"). Each layer turns
// it into its own failure at its boundary, handing on failure() as it is.
class FileError : public std::runtime_error {
public:
  // `reason` says what is wrong whole; `code` is the system's error it came from, if any.
  FileError(const std::filesystem::path& file, const std::string& reason, int code = 0);
  explicit FileError(FileFailure failure);
  const FileFailure& failure() const { return failure_; }
  // The system's error (an errno) the failure came from; 0 when it was none.
  int code() const { return failure_.code; }
  // What is left of the set the failure concerns.
  LeftOfSet left() const { return failure_.left; }

private:
  FileFailure failure_;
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
