#pragma once

#include <optional>
#include <utility>

#include "files/file_error.h"

namespace corvane {

// What one change of a settings list (a closure, a temporary speed) did to the file as it was:
// written; nothing to write (the road closed already, or no row to take out); refused, the list
// holding all the rows it can; or not written, the file left as it was, with why not.
class ListChange {
public:
  enum Kind { written, unchanged, full, failed };

  ListChange(Kind kind) : kind_(kind) {}
  explicit ListChange(files::FileFailure failure) : kind_(failed), failure_(std::move(failure)) {}
  // Written, or failed with the failure of the write.
  static ListChange of_write(std::optional<files::FileFailure> failure) {
    return failure ? ListChange(std::move(*failure)) : ListChange(written);
  }

  Kind kind() const { return kind_; }
  // Why the file was not written, with `failed`.
  const std::optional<files::FileFailure>& failure() const { return failure_; }

  friend bool operator==(const ListChange& change, Kind kind) { return change.kind_ == kind; }
  friend bool operator==(const ListChange& a, const ListChange& b) { return a.kind_ == b.kind_; }

private:
  Kind kind_;
  std::optional<files::FileFailure> failure_;
};

} // namespace corvane
