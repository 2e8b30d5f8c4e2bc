/*
 * Tests read_dbf_header and dbf_column_digest on dBASE tables built byte by byte and written to a
 * fresh folder that each test removes afterwards. two_record_table is the consistent baseline.
 * Each test changes a copy of it, writes it over the same file, and checks the parsed header, the
 * refusal message, or whether the column's digest moved. A refusal must throw FileError and leave
 * the file's bytes as they were written.
 */
#include "files/dbf_header.h"

#include <gtest/gtest.h>

#include <string>

#include "common/support/test_folder.h"
#include "files/content_digest.h"
#include "files/file_error.h"
#include "platform/files/file_bytes.h"

namespace files::test {
namespace {

// A table of NAME C(6) and CLASS N(3,0) with two records and its end-of-file byte, as
// shapefile writers make it.
Bytes two_record_table() {
  // 32 header bytes, two 32-byte field descriptors and one descriptor end mark make 97 bytes,
  // which is the header length stored below; the records and the end-of-file byte are appended
  // after it.
  Bytes table(32 + 2 * 32 + 1, 0);
  table[0] = 0x03;
  // The record count sits at offset 4 over four little-endian bytes; the header length at 8 and
  // the record length at 10 take two bytes each. The record length is one deletion-flag byte plus
  // the widths 6 and 3, so 10.
  put_le(table, 4, 2, 4);
  put_le(table, 8, static_cast<std::uint32_t>(table.size()), 2);
  put_le(table, 10, 1 + 6 + 3, 2);
  // Each descriptor holds its name from its first byte in up to 11 bytes, its type letter at 11
  // and its width at 16. The rest of the name bytes stay zero from the initial fill.
  const auto field = [&](std::size_t at, const std::string& name, char type, int width) {
    std::copy(name.begin(), name.end(), table.begin() + static_cast<std::ptrdiff_t>(at));
    table[at + 11] = static_cast<unsigned char>(type);
    table[at + 16] = static_cast<unsigned char>(width);
  };
  field(32, "NAME", 'C', 6);
  field(64, "CLASS", 'N', 3);
  table[96] = 0x0D;
  // Each record is a blank deletion flag, then NAME's 6 characters and CLASS's 3, right-aligned,
  // for 10 bytes.
  for (const std::string record : {" Main    1", " Side    2"})
    table.insert(table.end(), record.begin(), record.end());
  table.push_back(0x1A);
  return table;
}

class DbfHeaderTest : public ::testing::Test {
protected:
  std::filesystem::path folder = corvane::testing::fresh_test_folder("files");
  std::filesystem::path file = folder / "roads.dbf";
  void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(DbfHeaderTest, ReadsTheFieldsOfAConsistentTableWithOrWithoutItsEndByte) {
  for (const bool end_byte : {true, false}) {
    Bytes table = two_record_table();
    if (!end_byte)
      table.pop_back();
    write_bytes(file, table);
    const DbfHeader header = read_dbf_header(file);
    EXPECT_EQ(header.record_count, 2u);
    EXPECT_EQ(header.record_length, 10u);
    EXPECT_EQ(header.bytes.size(), header.header_length);
    ASSERT_EQ(header.fields.size(), 2u);
    EXPECT_EQ(header.fields[1].name, "CLASS");
    EXPECT_EQ(header.fields[1].type, 'N');
    EXPECT_EQ(header.fields[1].offset, 7u);
    EXPECT_EQ(header.fields[1].width, 3u);
  }
}

TEST_F(DbfHeaderTest, ATextFieldWiderThan255KeepsItsHighByteWhereNumbersKeepDecimals) {
  Bytes table = two_record_table();
  table[64 + 16] = 0x2C; // CLASS becomes C(300): 0x012C
  table[64 + 17] = 0x01;
  table[64 + 11] = 'C';
  // The record length grows to 1 + 6 + 300 = 307. With the count set to 0 and the table cut back
  // to its 97 header bytes, the header stays consistent with a file that holds no records.
  put_le(table, 10, 1 + 6 + 300, 2);
  put_le(table, 4, 0, 4);
  table.resize(97);
  write_bytes(file, table);
  const DbfHeader header = read_dbf_header(file);
  EXPECT_EQ(header.fields[1].width, 300u);
  EXPECT_EQ(header.fields[1].decimals, 0u);
}

// Every lie a header can tell about its file is refused with the file's name and the reason,
// and the file is left as it was.
TEST_F(DbfHeaderTest, RefusesEveryHeaderThatDisagreesWithItsFile) {
  struct Case {
    const char* lie;
    void (*damage)(Bytes&);
    const char* reason;
  };
  // The expected numbers follow from the 97-byte header and 10-byte records. Cutting 6 bytes from
  // the 118-byte table leaves 15 record bytes, so one whole record. Appending two bytes after the
  // end mark leaves 3 bytes beyond the records.
  const Case cases[] = {
      {"a huge record count", [](Bytes& t) { put_le(t, 4, 0x7fffffff, 4); },
       "counts 2147483647 records, but the file holds only 2"},
      {"ten times the records", [](Bytes& t) { put_le(t, 4, 20, 4); },
       "counts 20 records, but the file holds only 2"},
      {"a truncated file", [](Bytes& t) { t.resize(t.size() - 6); },
       "counts 2 records, but the file holds only 1"},
      {"a header length without the descriptors", [](Bytes& t) { put_le(t, 8, 33, 2); },
       "header length of 33 bytes leaves no room for its 2 field descriptors"},
      {"a wrong record length", [](Bytes& t) { put_le(t, 10, 12, 2); },
       "record length of 12 bytes differs from the 10 bytes its fields make"},
      {"descriptors without end mark", [](Bytes& t) { t.resize(90); },
       "its field descriptors have no end mark"},
      {"bytes after the records",
       [](Bytes& t) {
         t.insert(t.end(), {'x', 'y'});
       },
       "has 3 bytes after the last of its 2 records"},
      {"a last byte that is no end mark", [](Bytes& t) { t.back() = ' '; },
       "a byte after its last record that is no end-of-file mark"},
      {"a file shorter than a header", [](Bytes& t) { t.resize(20); },
       "too short to be a dBASE table"},
      {"a header longer than the file", [](Bytes& t) { put_le(t, 8, 4000, 2); },
       "header of 4000 bytes is longer than the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lie);
    Bytes table = two_record_table();
    c.damage(table);
    write_bytes(file, table);
    try {
      read_dbf_header(file);
      ADD_FAILURE() << "accepted";
    } catch (const FileError& refused) {
      const std::string message = refused.what();
      // The message must begin with the file path and a colon, and may carry the reason anywhere
      // after it.
      EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    EXPECT_EQ(read_bytes(file), table);
  }
}

// Some writers fill the 11 bytes of a name with blanks instead of zeros: every reader of the
// house reads the same names, and the digest finds the same field with the same values.
TEST_F(DbfHeaderTest, NamesFilledWithBlanksReadAsNamesFilledWithZeros) {
  write_bytes(file, two_record_table());
  const auto zeros = dbf_column_digest(file, "CLASS");
  Bytes table = two_record_table();
  // Only zero bytes within each descriptor's 11 name bytes become blanks, so the letters of the
  // names are untouched.
  for (const std::size_t at : {32u, 64u})
    for (std::size_t k = at; k < at + 11; ++k)
      if (table[k] == 0)
        table[k] = ' ';
  write_bytes(file, table);
  const DbfHeader header = read_dbf_header(file);
  ASSERT_EQ(header.fields.size(), 2u);
  EXPECT_EQ(header.fields[0].name, "NAME");
  EXPECT_EQ(header.fields[1].name, "CLASS");
  ASSERT_TRUE(header.find("class"));
  EXPECT_EQ(header.find("class")->offset, 7u);
  EXPECT_EQ(dbf_column_digest(file, "CLASS"), zeros);
  // Trailing blanks are trimmed and a name ends at its first zero byte, yet a blank inside the
  // name stays.
  EXPECT_EQ(dbf_field_name(std::string("CV_RESULT  ", 11)), "CV_RESULT");
  EXPECT_EQ(dbf_field_name(std::string("A B\0  \0\0\0\0\0", 11)), "A B");
}

// The digest of one column follows its values, their order and count, and nothing else of the
// table: another field's values, a field added after it and the deletion of none leave it.
TEST_F(DbfHeaderTest, AColumnDigestFollowsItsValuesAlone) {
  write_bytes(file, two_record_table());
  const auto before = dbf_column_digest(file, "CLASS");
  ASSERT_TRUE(before);
  EXPECT_EQ(dbf_column_digest(file, "class"), before) << "names without regard to letter case";
  EXPECT_FALSE(dbf_column_digest(file, "SPEED")) << "no such field";

  // Records begin after the 97-byte header and are 10 bytes each, so record 1 starts at 107.
  const auto record_at = [](const Bytes&, int record) {
    return static_cast<std::size_t>(32 + 2 * 32 + 1 + record * 10);
  };
  // Offset 0 of a record is its deletion flag and offset 1 lies in NAME. Offset 9 is CLASS's last
  // digit and offset 7 its leading blank, so even a change that leaves the digit alone must move
  // the digest.
  const struct {
    const char* name;
    std::function<void(Bytes&)> change;
    bool same;
  } cases[] = {
      {"another field's value", [&](Bytes& t) { t[record_at(t, 0) + 1] = 'X'; }, true},
      {"a class value", [&](Bytes& t) { t[record_at(t, 1) + 9] = '3'; }, false},
      {"a class value's text alone", [&](Bytes& t) { t[record_at(t, 1) + 7] = '0'; }, false},
      {"a record deleted", [&](Bytes& t) { t[record_at(t, 1)] = '*'; }, false},
      {"two records exchanged",
       [&](Bytes& t) {
         std::swap_ranges(t.begin() + static_cast<std::ptrdiff_t>(record_at(t, 0)),
                          t.begin() + static_cast<std::ptrdiff_t>(record_at(t, 1)),
                          t.begin() + static_cast<std::ptrdiff_t>(record_at(t, 1)));
       },
       false},
      {"a record fewer",
       [&](Bytes& t) {
         // The count drops to 1 and the second record's bytes are erased, while the end-of-file
         // byte stays last.
         put_le(t, 4, 1, 4);
         t.erase(t.begin() + static_cast<std::ptrdiff_t>(record_at(t, 1)), t.end() - 1);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes table = two_record_table();
    c.change(table);
    write_bytes(file, table);
    EXPECT_EQ(dbf_column_digest(file, "CLASS") == before, c.same);
  }

  // A field added after the others (as "CV_RESULT" is): every record grows by its bytes.
  Bytes widened(32 + 3 * 32 + 1, 0);
  // The first 96 bytes copy the header and both descriptors, which puts the third descriptor at 96
  // and the end mark at 128. The header length becomes 129 and the record length 1 + 6 + 3 + 4 =
  // 14.
  std::copy_n(two_record_table().begin(), 32 + 2 * 32, widened.begin());
  put_le(widened, 8, static_cast<std::uint32_t>(widened.size()), 2);
  put_le(widened, 10, 1 + 6 + 3 + 4, 2);
  const std::string result = "CV_RESULT";
  std::copy(result.begin(), result.end(), widened.begin() + 96);
  widened[96 + 11] = 'N';
  widened[96 + 16] = 4;
  widened[128] = 0x0D;
  for (const std::string record : {" Main    1 2.5", " Side    2 0.0"})
    widened.insert(widened.end(), record.begin(), record.end());
  widened.push_back(0x1A);
  write_bytes(file, widened);
  EXPECT_EQ(dbf_column_digest(file, "CLASS"), before) << "a field added";

  // Ten bytes are shorter than any header, so the digest must throw FileError rather than report
  // that no such field exists.
  write_bytes(file, Bytes(10, 0));
  EXPECT_THROW(dbf_column_digest(file, "CLASS"), FileError) << "a damaged table";
}

} // namespace
} // namespace files::test
