/*
 * Tests ResultField, which writes a numeric result column into a table's .dbf file in place, and
 * dbf_number_text, which formats a number as fixed-width field text. A ResultField is made from a
 * table path and field name, and its clear and write then change that column's values; every
 * refusal surfaces as a thrown Error carrying a code. code_of turns such a throw into its code, so
 * each case can compare one int. DrawnNetwork supplies a folder of network files, looked up by
 * extension, for each test.
 */
#include "result_field.h"

#include "drawn_network.h"
#include "support/whole_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace tamix {
namespace {

using test::DrawnNetwork;

// Runs the action and gives the code of the tamix Error it throws, or code::ok if it returns; any
// other exception escapes and fails the test.
int code_of(const auto& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.code();
  }
  return code::ok;
}

TEST(ResultField, RefusesWhatIsNoNumericFieldOfATable) {
  const DrawnNetwork net;
  const auto dbf = net.file(".dbf");
  {
    // The cut copy sits beside the good table so a case can name it by path.
    std::ofstream cut(net.folder() / "cut.dbf", std::ios::binary);
    cut << corvane::testing::whole_file(dbf).substr(0, 200); // header intact, records missing
  }
  struct Case {
    std::filesystem::path table;
    std::string field;
    int expected;
  };
  const Case cases[] = {
      {dbf, "CV_RESULT", code::ok},
      {dbf, "cv_result", code::ok}, // field names ignore letter case, as the host's do
      {dbf, "COST", code::field_not_found},
      {dbf, "NAME", code::field_not_numeric},
      {net.folder() / "missing.dbf", "CV_RESULT", code::output_file_failed},
      {net.file(".shp"), "CV_RESULT", code::output_file_failed},
      {net.folder() / "cut.dbf", "CV_RESULT", code::output_file_failed},
  };
  // Constructing the ResultField is the whole operation under test; the streamed names say which
  // case failed.
  for (const Case& c : cases)
    EXPECT_EQ(code_of([&] { ResultField(c.table, c.field); }), c.expected)
        << c.table.filename() << " " << c.field;
}

// A header that disagrees with its file is refused before anything is written: the table
// stays byte-identical, however the value write was asked for.
TEST(ResultField, RefusesATableWhoseHeaderLiesAndLeavesItAsItWas) {
  const DrawnNetwork net;
  const auto dbf = net.file(".dbf");
  // The field is made while the table is still good, so each refusal below must come from checks
  // that clear and write repeat, not from the constructor.
  const ResultField field(dbf, "CV_RESULT");
  const std::string good = corvane::testing::whole_file(dbf);
  const struct {
    const char* lie;
    std::size_t at;
    std::string bytes;
  } cases[] = {
      {"a record count of 0x7fffffff", 4, "\xff\xff\xff\x7f"},
      {"a header length without descriptors", 8, std::string("\x21\x00", 2)},
      {"a record length of another stride", 10, std::string("\x40\x00", 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lie);
    std::string damaged = good;
    // replace overwrites exactly bytes.size() bytes at offset at, so the damaged file keeps its
    // length.
    damaged.replace(c.at, c.bytes.size(), c.bytes);
    // The temporary stream is closed at the end of this statement, so the whole damaged file is on
    // disk before clear reads it.
    std::ofstream(dbf, std::ios::binary | std::ios::trunc) << damaged;
    const ResultValue mark[] = {{0, 1.0}};
    EXPECT_EQ(code_of([&] { field.clear(); }), code::output_file_failed);
    EXPECT_EQ(code_of([&] { field.write(mark); }), code::output_file_failed);
    EXPECT_EQ(corvane::testing::whole_file(dbf), damaged);
  }
}

TEST(ResultField, WritesInPlaceAndEveryReaderSeesItAtOnce) {
  const DrawnNetwork net;
  const auto shp_before = corvane::testing::whole_file(net.file(".shp"));
  // Pushing the .shp time two hours back makes any touch of that file show as a changed time.
  const auto old_time = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
  std::filesystem::last_write_time(net.file(".shp"), old_time);
  const auto dbf_size = std::filesystem::file_size(net.file(".dbf"));

  const ResultField field(net.file(".dbf"), "CV_RESULT");
  field.clear();
  const ResultValue marks[] = {{1, 2.5}, {4, 0.001}, {5, 12345678.9}};
  field.write(marks);

  // Six rows: clear sets all to 0, then rows 1, 4 and 5 take their marks; 12345678.9 is stored as
  // "12345678.90" in an 11-wide field with 3 decimals, which still reads back equal.
  const std::vector<double> expected = {0, 2.5, 0, 0, 0.001, 12345678.9};
  EXPECT_EQ(test::read_with_gdal(net.file(".dbf"), "CV_RESULT"), expected);
  EXPECT_EQ(test::read_with_shapelib(net.file(".dbf"), "CV_RESULT"), expected);
  // An unchanged size shows the values were overwritten where they stood, with nothing appended.
  EXPECT_EQ(std::filesystem::file_size(net.file(".dbf")), dbf_size);
  EXPECT_EQ(corvane::testing::whole_file(net.file(".shp")), shp_before);
  EXPECT_EQ(std::filesystem::last_write_time(net.file(".shp")), old_time);
}

TEST(ResultField, ARowBeyondTheTableWritesNothing) {
  const DrawnNetwork net;
  const ResultField field(net.file(".dbf"), "CV_RESULT");
  // Row 6 is past the last row (0 to 5); row 0 comes first in the list, yet it must not be written
  // either.
  const ResultValue marks[] = {{0, 1.0}, {6, 1.0}};
  EXPECT_EQ(code_of([&] { field.write(marks); }), code::out_of_bounds);
  // The column still reads the fixture's 7.5 in all six rows, so the bad row was found before any
  // value went out.
  EXPECT_EQ(test::read_with_gdal(net.file(".dbf"), "CV_RESULT"),
            std::vector<double>(6, 7.5));
}

TEST(ResultField, NumberTextFitsItsField) {
  struct Case {
    double value;
    int width, decimals;
    std::string text;
  };
  // Text is right-aligned and padded with spaces; decimals are dropped when they do not fit, as
  // 12345678.9 keeps two; a number whose integer part alone overflows the width becomes all stars,
  // as 1e12 needs 13 characters.
  const Case cases[] = {
      {0, 11, 3, "      0.000"},       {2.5, 11, 3, "      2.500"},
      {12345678.9, 11, 3, "12345678.90"}, {1e12, 11, 3, "***********"},
      {1e12, 13, 3, "1000000000000"},     {-1.25, 6, 2, " -1.25"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dbf_number_text(c.value, c.width, c.decimals), c.text) << c.value;
  // A NaN leaves the field blank, all spaces across its width.
  EXPECT_EQ(dbf_number_text(std::nan(""), 5, 1), "     ");
}

} // namespace
} // namespace tamix
