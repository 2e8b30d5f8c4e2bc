/*
 * Builds a dBASE table of synthetic network rows once under the build folder's bench-data and
 * returns its path, reusing whatever file of that name is already there.
 */
#include "network_table.h"

#include <shapefil.h>

namespace tamix::bench {

std::filesystem::path network_table(const std::string& folder_name, const std::string& file_name,
                                          int rows, int classes) {
  const auto folder = std::filesystem::path(CORVANE_BINARY_DIR) / "bench-data" / folder_name;
  std::filesystem::create_directories(folder);
  const auto file = folder / file_name;
  // An existing file is returned as it is, whatever its rows or classes, so a table of another
  // size needs another file name.
  if (std::filesystem::exists(file))
    return file;
  // Made under another name, so that a run stopped half-way leaves no table taken for whole.
  const auto building = folder / "building.dbf";
  DBFHandle table = DBFCreate(building.c_str());
  DBFAddField(table, "ID", FTInteger, 10, 0);
  DBFAddField(table, "NAME", FTString, 30, 0);
  DBFAddField(table, "CLASS", FTInteger, 4, 0);
  DBFAddField(table, "CV_RESULT", FTDouble, 11, 3);
  for (int row = 0; row < rows; ++row) {
    // Row r gets ID r, the same name, class r % classes (so classes must be above zero) and a
    // result of 1.25 + r % 100; row 205 gets result 6.25.
    DBFWriteIntegerAttribute(table, row, 0, row);
    DBFWriteStringAttribute(table, row, 1, "Kungsportsavenyen");
    DBFWriteIntegerAttribute(table, row, 2, row % classes);
    DBFWriteDoubleAttribute(table, row, 3, 1.25 + row % 100);
  }
  DBFClose(table);
  std::filesystem::rename(building, file);
  return file;
}

} // namespace tamix::bench
