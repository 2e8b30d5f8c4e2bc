/*
 * Builds and opens shapefile fixtures for the host data tests. TempFolder gives each test a
 * randomly named folder under the system temp directory and removes it when destroyed. write_links
 * writes a polyline set with shapelib, and spoil_first_record can then corrupt it. The open
 * helpers reach the set through the host workspace and throw where a class cannot be opened.
 */
#include "fixture.h"

#include <shapefil.h>

#include <fstream>
#include <random>
#include <stdexcept>

#include "data/filters.h"
#include "data/workspace_objects.h"
#include "support/whole_file.h"

namespace host::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::random_device random;
  // Two random draws joined in the name make a clash between tests running at once unlikely.
  path_ = fs::temp_directory_path() /
          ("corvane-host-data-" + std::to_string(random()) + std::to_string(random()));
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from being thrown out of the destructor.
  fs::remove_all(path_, ec);
}

void write_links(const fs::path& folder, const std::string& name, const std::vector<Link>& links,
                 std::string_view prj) {
  const auto base = (folder / name).string();
  SHPHandle shp = SHPCreate(base.c_str(), SHPT_ARC);
  DBFHandle dbf = DBFCreateEx((base + ".dbf").c_str(), "LDID/87");
  if (!shp || !dbf)
    throw std::runtime_error("cannot create the fixture " + base);
  DBFAddField(dbf, "NAME", FTString, 30, 0);
  DBFAddField(dbf, "CLASS", FTInteger, 5, 0);
  for (std::size_t i = 0; i < links.size(); ++i) {
    std::vector<double> xs, ys;
    for (const auto& p : links[i].line) {
      xs.push_back(p.x);
      ys.push_back(p.y);
    }
    SHPObject* object =
        SHPCreateSimpleObject(SHPT_ARC, static_cast<int>(xs.size()), xs.data(), ys.data(), nullptr);
    // Index -1 appends, so shape i lines up with the dbf record i written just below.
    SHPWriteObject(shp, -1, object);
    SHPDestroyObject(object);
    const int record = static_cast<int>(i);
    DBFWriteStringAttribute(dbf, record, 0, links[i].name.c_str());
    DBFWriteIntegerAttribute(dbf, record, 1, links[i].road_class);
  }
  // The handles are closed before the .prj is written, so the shapefile set is finished first.
  SHPClose(shp);
  DBFClose(dbf);
  if (!prj.empty())
    std::ofstream(base + ".prj", std::ios::binary) << prj;
}

void spoil_first_record(const fs::path& shp) {
  std::fstream file(shp, std::ios::in | std::ios::out | std::ios::binary);
  const std::int32_t parts = 0x7fffffff;
  // This is offset 144: the 100-byte file header, the 8-byte record header, the 4-byte shape type
  // and the 32-byte box, which lands on the first record's part count.
  file.seekp(100 + 8 + 4 + 32);
  file.write(reinterpret_cast<const char*>(&parts), sizeof parts);
  if (!file.good())
    throw std::runtime_error("the first record of " + shp.string() + " could not be spoilt");
}

std::vector<Link> three_links() {
  return {{{{0, 0}, {10, 0}}, "Main", 1},
          {{{10, 0}, {10, 10}}, "Side", 2},
          {{{10, 10}, {20, 10}}, "Main", 3}};
}

com::ComPtr<HostQueryFilter> make_where(const std::string& clause) {
  auto filter = create_query_filter().as<HostQueryFilter>();
  filter->SetWhereClause(clause);
  return filter;
}

com::ComPtr<HostFeatureWorkspace> open_folder(const fs::path& folder) {
  return open_workspace(folder.string()).as<HostFeatureWorkspace>();
}

com::ComPtr<HostFeatureClass> open_class(const fs::path& folder, const std::string& name) {
  com::ComPtr<HostFeatureClass> fc;
  // The helper throws rather than returning an empty pointer, so a test stops at the open that
  // failed.
  if (com::FAILED(open_folder(folder)->OpenFeatureClass(name, &fc)))
    throw std::runtime_error("cannot open " + name);
  return fc;
}

Bytes read_bytes(const std::filesystem::path& file) {
  const auto bytes = corvane::testing::whole_file(file);
  return Bytes(bytes.begin(), bytes.end());
}

} // namespace host::test
