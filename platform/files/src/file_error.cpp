/*
 * Turns a failure's errno code, its step and what is left of a set into the sentence a user reads.
 * known_failure gives a cause and remedy for the errors a user can mend, and strerror gives the
 * text for any other code. worded puts the file before what worded_without_file says, and
 * renamed_set moves a failure onto a set of another name. FileError builds its message once, at
 * construction, from the FileFailure it keeps.
 */
#include "files/file_error.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace files {

namespace {

// What went wrong, as the user sees it, and what they can do about it.
struct Failure {
  std::string_view cause, remedy;
};

// The errors a user can mend, with what to do; nullopt for any other.
std::optional<Failure> known_failure(int code) {
  switch (code) {
  case ENOSPC:
  case EDQUOT:
    return Failure{"there is no space left on the device", "free some space, then try again"};
  case EFBIG:
    return Failure{"the file would grow beyond what the device or the system allows",
                   "free some space or work on a copy of the network on another device, then "
                   "try again"};
  case EROFS:
    return Failure{"the device is read-only", "make it writable or work on a copy of the network "
                                              "in a folder you can write, then try again"};
  case EACCES:
  case EPERM:
    return Failure{"permission is denied", "make the folder and its files writable or work on a "
                                           "copy of the network in a folder you can write, then "
                                           "try again"};
  case EBUSY:
  case ETXTBSY:
  case EWOULDBLOCK:
    return Failure{"it is in use by another process",
                   "wait for it to finish or close it there, then try again"};
  default:
    return std::nullopt;
  }
}

} // namespace

std::string failure_cause(int code) {
  if (const auto known = known_failure(code))
    return std::string(known->cause);
  // An unknown code gets the system's text alone, with no remedy.
  return std::strerror(code);
}

std::string failure_reason(int code) {
  // For example, ENOSPC gives "there is no space left on the device; free some space, then try
  // again".
  if (const auto known = known_failure(code))
    return std::string(known->cause) + "; " + std::string(known->remedy);
  return std::strerror(code);
}

namespace {

// Joins names with ", " and puts " and " before the last: {"a.shp", "a.dbf", "a.prj"} gives
// "a.shp, a.dbf and a.prj", one name gives itself, and none gives the empty text.
std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}

} // namespace

std::string worded_without_file(const FileFailure& failure) {
  // A failure whose reason is not a code is worded by its step alone.
  if (failure.reason != ReasonIn::code)
    return failure.step;
  // A code of 0 is worded as EIO, so the text always names a cause.
  const std::string reason = failure_reason(failure.code ? failure.code : EIO);
  const std::string step = failure.step.empty() ? std::string() : failure.step + ": ";
  // Where these cases use failure.step directly and it is empty, the text starts with ", and ...".
  // worded then drops its ": " so that the clause follows the file name.
  switch (failure.left) {
  case LeftOfSet::old_whole:
    return failure.step + ", and stays as it was: " + reason;
  case LeftOfSet::empty:
    return failure.step + ", and is left empty: " + reason;
  case LeftOfSet::none:
    return failure.step + ", and is not there now: " + reason;
  // With gone {"a.dbf"} and kept {"a.shp", "a.prj"} this gives "<reason>. Of the set, a.dbf is
  // gone and a.shp and a.prj are left; remove them, then try again".
  case LeftOfSet::partly_gone:
    return step + reason + ". Of the set, " + listed(failure.gone) +
           (failure.gone.size() == 1 ? " is" : " are") + " gone and " + listed(failure.kept) +
           (failure.kept.size() == 1 ? " is" : " are") + " left; remove them, then try again";
  case LeftOfSet::not_said:
    break;
  }
  // not_said gives "step: reason", or the reason alone when there is no step.
  return step + reason;
}

std::string worded(const FileFailure& failure) {
  // The name and its folder are given apart, as in "x.replacing in /data cannot be read: ...".
  if (failure.reason == ReasonIn::damaged_record)
    return failure.file.filename().string() + " in " + failure.file.parent_path().string() +
           " cannot be read: " + failure.step + "; remove it, then try again";
  // What is left follows the step in one clause: "/net/node, and stays as it was: ..." when
  // there is no step.
  const bool left_follows = failure.reason == ReasonIn::code && failure.step.empty() &&
                            failure.left != LeftOfSet::not_said &&
                            failure.left != LeftOfSet::partly_gone;
  return failure.file.string() + (left_follows ? "" : ": ") + worded_without_file(failure);
}

FileFailure renamed_set(FileFailure failure, const std::string& from, const std::string& to) {
  const auto rename = [&](const std::string& name) {
    // Only the whole name or a name starting with from followed by "." is renamed. With from
    // "roads", "roads.shp" becomes to + ".shp", while "roadside.shp" stays as it is.
    return name == from || name.starts_with(from + ".") ? to + name.substr(from.size()) : name;
  };
  // A damaged record is named as it is: it is that file the user is to remove.
  if (failure.reason == ReasonIn::damaged_record)
    return failure;
  failure.file.replace_filename(rename(failure.file.filename().string()));
  for (auto* names : {&failure.gone, &failure.kept})
    for (auto& name : *names)
      name = rename(name);
  return failure;
}

FileFailure failure_said(std::filesystem::path file, std::string step, int code) {
  // ReasonIn::step makes worded show the step as the whole reason; the code is kept on the failure
  // but not worded.
  return {std::move(file), std::move(step), code, LeftOfSet::not_said, {}, {}, ReasonIn::step};
}

FileError::FileError(const std::filesystem::path& file, const std::string& reason, int code)
    : FileError(failure_said(file, reason, code)) {}

// The message is fixed here; changing failure_ later would not change what() returns.
FileError::FileError(FileFailure failure)
    : std::runtime_error(worded(failure)), failure_(std::move(failure)) {}

DamagedRecord::DamagedRecord(const std::filesystem::path& record, const std::string& reason)
    : FileError(
          FileFailure{record, reason, 0, LeftOfSet::not_said, {}, {}, ReasonIn::damaged_record}) {}

} // namespace files
