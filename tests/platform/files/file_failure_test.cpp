/*
 * Tests how a FileFailure becomes a user's message through worded, FileError and
 * worded_without_file, and how renamed_set swaps a scratch stem for the user's name. A message is
 * built from the file, the step, what is left of a set of files and the system error's text. A
 * damaged record is worded as its own kind.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "files/file_error.h"

namespace files {
namespace {

// The wording expected for ENOSPC, shared by the cases below.
const std::string no_space =
    "there is no space left on the device; free some space, then try again";

// Each kind of failure is worded from its fields alone, and FileError says the same.
TEST(FileFailure, IsWordedFromItsFields) {
  // An empty step drops the step and its colon, so the path runs straight into what is left. A
  // damaged record is named by file name and folder and ends with an instruction to remove it
  // rather than a system error's text.
  const struct {
    const char* what;
    FileFailure failure;
    std::string text;
  } cases[] = {
      {"a system's error",
       {"/net/Route.dbf", "cannot be written", ENOSPC},
       "/net/Route.dbf: cannot be written: " + no_space},
      {"a set that stays as it was",
       {"/net/node", "cannot be changed", ENOSPC, LeftOfSet::old_whole},
       "/net/node: cannot be changed, and stays as it was: " + no_space},
      {"no step, what is left",
       {"/net/node", "", ENOSPC, LeftOfSet::none},
       "/net/node, and is not there now: " + no_space},
      {"a set partly gone",
       {"/net/node.dbf",
        "cannot be removed",
        ENOSPC,
        LeftOfSet::partly_gone,
        {"node.shp"},
        {"node.dbf", "node.shx"}},
       "/net/node.dbf: cannot be removed: " + no_space +
           ". Of the set, node.shp is gone and node.dbf and node.shx are left; remove them, then "
           "try again"},
      {"a reason in the step", failure_said("/net/roads.dbf", "its header counts 9 records"),
       "/net/roads.dbf: its header counts 9 records"},
      {"a damaged record",
       {"/net/Route.replacing",
        "it names no file",
        0,
        LeftOfSet::not_said,
        {},
        {},
        ReasonIn::damaged_record},
       "Route.replacing in /net cannot be read: it names no file; remove it, then try again"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(worded(c.failure), c.text);
    EXPECT_EQ(FileError(c.failure).what(), c.text);
  }
  // The same failure as the second case, without its leading path and colon.
  EXPECT_EQ(worded_without_file(cases[1].failure),
            "cannot be changed, and stays as it was: " + no_space);
  EXPECT_EQ(DamagedRecord("/net/Route.replacing", "it names no file").failure().reason,
            ReasonIn::damaged_record);
}

// A set written under a scratch name is named as the user knows it, in its file and in the
// files it lists; another set, and a damaged record, keep their names.
TEST(FileFailure, RenamedSetNamesTheFilesAsTheUserKnowsThem) {
  FileFailure partly{"/net/IsoPoly~new.dbf", "cannot be removed", ENOSPC,
                     LeftOfSet::partly_gone, {"IsoPoly~new.shp"}, {"IsoPoly~new.dbf"}};
  // The scratch stem is replaced in the path and in every name of the gone and kept lists.
  const auto renamed = renamed_set(partly, "IsoPoly~new", "IsoPoly");
  EXPECT_EQ(renamed.file, "/net/IsoPoly.dbf");
  EXPECT_EQ(renamed.gone, std::vector<std::string>{"IsoPoly.shp"});
  EXPECT_EQ(renamed.kept, std::vector<std::string>{"IsoPoly.dbf"});
  EXPECT_EQ(
      renamed_set({"/net/IsoPoly~new", "cannot be changed", ENOSPC}, "IsoPoly~new", "IsoPoly").file,
      "/net/IsoPoly");
  // A stem that only begins with the scratch name, such as IsoPoly~newer, is left as it is. A
  // damaged record keeps its scratch name too.
  EXPECT_EQ(renamed_set({"/net/IsoPoly~newer.dbf", "", ENOSPC}, "IsoPoly~new", "IsoPoly").file,
            "/net/IsoPoly~newer.dbf");
  const DamagedRecord damaged("/net/IsoPoly~new.replacing", "it names no file");
  EXPECT_EQ(renamed_set(damaged.failure(), "IsoPoly~new", "IsoPoly").file,
            "/net/IsoPoly~new.replacing");
}

} // namespace
} // namespace files
