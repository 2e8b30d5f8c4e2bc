#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "com/unknown.h"
#include "host/geometry.h"
#include "host/query_filter.h"
#include "host/workspace.h"
#include "support/coordinate_systems.h"

namespace host::test {

// A folder of its own per test, removed afterwards.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

private:
  std::filesystem::path path_;
};

// One link of a drawn network: its line and attribute values.
struct Link {
  Path line;
  std::string name;
  int road_class = 0;
};

// Writes "<name>.shp/.shx/.dbf" of polylines with the columns NAME C(30) and CLASS N(5,0),
// written raw (bytes as given), and "<name>.prj" when `prj` is not empty.
void write_links(const std::filesystem::path& folder, const std::string& name,
                 const std::vector<Link>& links, std::string_view prj = {});

// Makes the first record of a polyline ".shp" unreadable (its part count, past its record
// header, shape type and box, impossible), leaving its box and every other record as they were.
void spoil_first_record(const std::filesystem::path& shp);

// Three links: (0,0)-(10,0) "Main" 1, (10,0)-(10,10) "Side" 2, (10,10)-(20,10) "Main" 3.
std::vector<Link> three_links();

// A file's bytes, all of them.
using Bytes = std::vector<char>;
Bytes read_bytes(const std::filesystem::path& file);

// A query filter with a where clause.
com::ComPtr<HostQueryFilter> make_where(const std::string& clause);

com::ComPtr<HostFeatureWorkspace> open_folder(const std::filesystem::path& folder);
com::ComPtr<HostFeatureClass> open_class(const std::filesystem::path& folder,
                                         const std::string& name);

} // namespace host::test
