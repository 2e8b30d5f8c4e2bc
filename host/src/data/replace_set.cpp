/*
 * Checks the rewritten temporaries of a set and only then lets them replace the old files
 * together. read_back reads the headers of the temporaries standing for each target and compares
 * the table's record count with the expected count and with the index's shape count.
 * replace_after_read_back runs that check, removes stale indexes, and calls
 * files::replace_together. Each FileError or filesystem_error becomes a HostError whose path is
 * mapped back from a temporary to the file it replaces.
 */
#include "data/replace_set.h"

#include "data/host_error.h"
#include "files/dbf_header.h"
#include "files/file_error.h"
#include "files/replace_together.h"
#include "files/shape_index.h"

namespace host {

namespace fs = std::filesystem;

namespace {

fs::path temporary_of(const fs::path& target) {
  // The temporary belongs to the file the target resolves to through replaced_file, not to the
  // target path itself.
  return files::temporary_path(files::replaced_file(target));
}

void read_back(const ReadBack& set) {
  const fs::path dbf = temporary_of(set.dbf);
  const std::uint64_t rows = files::read_dbf_header(dbf).record_count;
  // With no expected count the table is not compared; with records 10 and a table of 9 rows, the
  // error names the table's temporary.
  if (set.records && rows != *set.records)
    throw files::FileError(dbf, "the rewritten table holds " + std::to_string(rows) +
                                    " records where " + std::to_string(*set.records) +
                                    " were written");
  // A table alone is checked no further; a set with a ".shp" must also carry its ".shx".
  if (!set.shp)
    return;
  const fs::path shx = temporary_of(*set.shx);
  const std::uint64_t shapes = files::check_shape_index(temporary_of(*set.shp), shx);
  // The index is compared with the table only when the rewrite knew its count.
  if (set.records && shapes != rows)
    throw files::FileError(shx, "the rewritten index lists " + std::to_string(shapes) +
                                    " shapes beside a table of " + std::to_string(rows) +
                                    " records");
}

} // namespace

files::FileFailure
as_the_user_knows(files::FileFailure failure,
                  const std::vector<std::unique_ptr<files::ReplacingFile>>& written) {
  // Each temporary is compared with the failing path; a match renames the failure to its target,
  // and any other path is left as it is.
  for (const auto& file : written)
    if (failure.file == files::temporary_path(file->target()))
      failure.file = file->target();
  return failure;
}

void replace_after_read_back(std::vector<std::unique_ptr<files::ReplacingFile>>& written,
                             const ReadBack& set) {
  try {
    read_back(set);
    // Before the new set is decided: an index left beside a new ".shp" would send other tools
    // to the wrong records, while one lost beside the old set is only rebuilt.
    for (const auto& file : set.stale_indexes_beside)
      files::remove_stale_indexes(file);
    files::replace_together(written, set.dropped);
  } catch (const files::FileError& error) {
    throw HostError::about_file(as_the_user_knows(error.failure(), written));
  } catch (const fs::filesystem_error& error) {
    // A filesystem_error carries only its first path and the error code, with no wording of its
    // own.
    throw HostError::about_file(files::FileFailure{error.path1(), "", error.code().value()});
  }
}

} // namespace host
