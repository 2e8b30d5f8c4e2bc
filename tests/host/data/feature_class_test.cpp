/*
 * Tests the host's shapefile feature classes by checking what lands on disk, with files written or
 * read directly through shapelib. The cases cover field edits that touch only the .dbf, the widths
 * and decimals of real-number columns, reads by id and by lists of ids, and inserts, updates and
 * deletes through cursors and sets. They also cover names found regardless of case, and creating
 * and deleting a whole set. Each fixture test starts from a three-link "Links" polyline set in UTM
 * 32N. Shapelib calls change or inspect the files behind the host's back, so each test sees the
 * files themselves.
 */
#include <gtest/gtest.h>
#include <shapefil.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "data/data_tools.h"
#include "data/field_mapping.h"
#include "data/field_objects.h"
#include "data/host_error.h"
#include "data/workspace_objects.h"
#include "fixture.h"
#include "geometry/shape_access.h"
#include "host/data_tools.h"

namespace host::test {
namespace {

namespace fs = std::filesystem;

// The count starts at -1 so that a call that fills nothing shows as -1, never as a plausible 0.
std::int32_t count(HostFeatureClass* fc, HostQueryFilter* filter = nullptr) {
  std::int32_t n = -1;
  EXPECT_EQ(fc->FeatureCount(filter, &n), com::S_OK);
  return n;
}

// A double field with length 32, precision 10 and scale 3 whose default is 0. The mapping test
// expects such a field as a column 11 wide with 3 decimals.
com::ComPtr<HostFieldEdit> cv_result() {
  auto field = create_field().as<HostFieldEdit>();
  field->SetName("CV_RESULT");
  field->SetType(field_double);
  field->SetLength(32);
  field->SetPrecision(10);
  field->SetScale(3);
  field->SetDefaultValue(std::int16_t{0});
  return field;
}

class FeatureClassTest : public ::testing::Test {
protected:
  void SetUp() override {
    write_links(folder.path(), "Links", three_links(), corvane::testing::Utm32nPrj);
  }
  TempFolder folder;
};

TEST_F(FeatureClassTest, FieldsAndValuesWriteTheDbfOnlyAndCvResultRoundTrips) {
  const auto shp = folder.path() / "Links.shp";
  const auto shp_time = fs::last_write_time(shp);
  const auto shp_size = fs::file_size(shp);
  // The pause lets a rewrite of the .shp show as a changed modification time.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));

  auto fc = open_class(folder.path(), "Links");
  ASSERT_EQ(fc->AddField(cv_result().get()), com::S_OK);
  const int index = fc->FindField("cv_result");
  // The index counts FID and Shape ahead of the dbf's NAME and CLASS.
  ASSERT_EQ(index, 4); // FID, Shape, NAME, CLASS, CV_RESULT
  // The field is read from a newly opened class, so its type, precision and scale come from the
  // file.
  const auto field = open_class(folder.path(), "Links")->Fields()->Field(index);
  EXPECT_EQ(field->Type(), field_double);
  EXPECT_EQ(field->Precision(), 10);
  EXPECT_EQ(field->Scale(), 3);
  // The new column holds its default 0 in each of the three existing rows.
  EXPECT_EQ(count(fc.get(), make_where("CV_RESULT = 0").get()), 3); // the default, in every row

  com::ComPtr<HostFeature> feature;
  ASSERT_EQ(fc->GetFeature(1, &feature), com::S_OK);
  ASSERT_EQ(feature->SetValue(index, 12.5), com::S_OK);
  ASSERT_EQ(feature->Store(), com::S_OK);

  com::ComPtr<HostFeatureCursor> cursor;
  ASSERT_EQ(fc->Update(make_where("CLASS = 3").get(), false, &cursor), com::S_OK);
  com::ComPtr<HostFeature> row;
  ASSERT_EQ(cursor->NextFeature(&row), com::S_OK);
  ASSERT_EQ(row->SetValue(index, 7), com::S_OK);
  ASSERT_EQ(cursor->UpdateFeature(row.get()), com::S_OK);
  cursor = nullptr;

  // A field object that carries only the name is enough to say which field goes.
  auto name = create_field().as<HostFieldEdit>();
  name->SetName("NAME");
  ASSERT_EQ(fc->DeleteField(name.get()), com::S_OK);

  EXPECT_EQ(fs::last_write_time(shp), shp_time);
  EXPECT_EQ(fs::file_size(shp), shp_size);
  // Two rows are above 0: feature 1 with 12.5 and the CLASS 3 row with 7.
  EXPECT_EQ(count(fc.get(), make_where("CV_RESULT > 0").get()), 2);
  ASSERT_EQ(fc->GetFeature(2, &feature), com::S_OK);
  // The index is looked up again because deleting NAME moved CV_RESULT from 4 to 3. The CLASS 3
  // row is feature 2.
  EXPECT_EQ(feature->Value(fc->FindField("CV_RESULT")).to_double(), 7.0);
}

// Each case gives a field as length, precision and scale, and the dbf column width and decimals
// expected for it.
TEST(FieldMappingTest, RealNumbersKeepDecimalsInTheWidthAskedFor) {
  const struct {
    FieldDefinition field;
    int width, decimals;
  } cases[] = {
      {{"CV_RESULT", field_double, 32, 10, 3}, 11, 3},
      {{"Distance", field_double, 10, 0, 0}, 10, 4},
      {{"TotalTime", field_double, 15, 0, 0}, 15, 6},
      {{"Tiny", field_single, 3, 0, 0}, 3, 1},
      {{"Plain", field_double, 0, 0, 0}, 19, 11},
      {{"Huge", field_double, 40, 0, 0}, 19, 11},
      {{"Scaled", field_double, 10, 0, 2}, 19, 2},
  };
  for (const auto& c : cases) {
    const auto column = to_dbf(c.field);
    EXPECT_EQ(column.width, c.width) << c.field.name;
    EXPECT_EQ(column.decimals, c.decimals) << c.field.name;
    // Only a single comes back as a single; every other real column reads back as a double.
    EXPECT_EQ(from_dbf(column).type, c.field.type == field_single ? field_single : field_double)
        << c.field.name;
  }
}

// A Distance column 10 wide takes values whose whole parts fit by giving up decimals. 123456789
// has 9 whole digits and still stores, but 12345678901 has 11 and fails.
TEST_F(FeatureClassTest, ANumberTooWideForItsDecimalsIsWrittenWithFewer) {
  auto fc = open_class(folder.path(), "Links");
  auto distance = create_field().as<HostFieldEdit>();
  distance->SetName("Distance");
  distance->SetType(field_double);
  distance->SetLength(10);
  ASSERT_EQ(fc->AddField(distance.get()), com::S_OK);
  const int index = fc->FindField("Distance");

  const double values[] = {12.5, 1234567.25, 123456789};
  for (int id = 0; id < 3; ++id) {
    com::ComPtr<HostFeature> feature;
    ASSERT_EQ(fc->GetFeature(id, &feature), com::S_OK);
    ASSERT_EQ(feature->SetValue(index, values[id]), com::S_OK);
    EXPECT_EQ(feature->Store(), com::S_OK) << values[id];
  }
  com::ComPtr<HostFeature> feature;
  ASSERT_EQ(fc->GetFeature(0, &feature), com::S_OK);
  ASSERT_EQ(feature->SetValue(index, 12345678901.0), com::S_OK);
  EXPECT_NE(feature->Store(), com::S_OK) << "a whole part wider than the field";

  // Reopening reads the values from the file. The failed store left feature 0 at 12.5.
  fc = open_class(folder.path(), "Links");
  for (int id = 0; id < 3; ++id) {
    ASSERT_EQ(fc->GetFeature(id, &feature), com::S_OK);
    EXPECT_EQ(feature->Value(index).to_double(), values[id]);
  }
}

// CLASS is the dbf's second column. The class was opened before shapelib set it to 9 in record 0,
// and the count still sees the change, so the class does not answer from what it read when it
// opened.
TEST_F(FeatureClassTest, ReadsWhatAnotherComponentWroteAfterOpening) {
  auto fc = open_class(folder.path(), "Links");
  ASSERT_EQ(count(fc.get(), make_where("CLASS = 9").get()), 0);
  DBFHandle dbf = DBFOpen((folder.path() / "Links.dbf").c_str(), "rb+");
  DBFWriteIntegerAttribute(dbf, 0, 1, 9);
  DBFClose(dbf);
  EXPECT_EQ(count(fc.get(), make_where("CLASS = 9").get()), 1);
}

TEST_F(FeatureClassTest, FeaturesByIdAndFailures) {
  auto fc = open_class(folder.path(), "Links");
  EXPECT_EQ(fc->ShapeType(), geometry_polyline);
  EXPECT_EQ(fc->AliasName(), "Links");
  EXPECT_EQ(fc->Fields()->Field(0)->Type(), field_oid);
  EXPECT_EQ(fc->Fields()->Field(1)->Type(), field_geometry);
  EXPECT_EQ(fc->FindField("missing"), -1);

  com::ComPtr<HostFeature> feature;
  ASSERT_EQ(fc->GetFeature(2, &feature), com::S_OK);
  EXPECT_EQ(feature->OID(), 2);
  EXPECT_EQ(feature->Value(2).to_string(), "Main");
  EXPECT_EQ(feature->Shape().as<HostCurve>()->Length(), 10.0);
  EXPECT_TRUE(feature->Shape()->SpatialReference().as<HostProjectedCoordinateSystem>());
  // Ids run 0 to 2 for the three links, so -1, 3 and 1000 all fail.
  for (std::int32_t bad : {-1, 3, 1000})
    EXPECT_TRUE(com::FAILED(fc->GetFeature(bad, &feature)));

  com::ComPtr<HostFeatureClass> missing;
  EXPECT_TRUE(com::FAILED(open_folder(folder.path())->OpenFeatureClass("Nothing", &missing)));
  com::ComPtr<HostWorkspace> workspace;
  auto factory = create_workspace_factory().as<HostWorkspaceFactory>();
  EXPECT_TRUE(com::FAILED(factory->OpenFromFile((folder.path() / "no").string(), 0, &workspace)));
  ASSERT_EQ(factory->OpenFromFile(folder.str(), 0, &workspace), com::S_OK);
  EXPECT_EQ(workspace->PathName(), folder.str());
}

// Features by their ids come in the order asked, repeats and all, each read from its own place:
// a record before them that cannot be read is never touched. An id the class lacks fails where
// the cursor reaches it.
TEST_F(FeatureClassTest, FeaturesOfAListOfIdsAreReadWhereTheyLie) {
  // Record 0 of the .shp is damaged, so any read that touched it would fail.
  spoil_first_record(folder.path() / "Links.shp");
  auto fc = open_class(folder.path(), "Links");
  const struct {
    std::vector<std::int32_t> ids;
    std::vector<std::int32_t> read; // before the end or the failure
    bool fails;
  } cases[] = {
      {{2, 1, 2}, {2, 1, 2}, false},
      {{}, {}, false},
      {{1, 3, 2}, {1}, true},
      {{-1}, {}, true},
      {{0}, {}, true}, // the record that cannot be read
  };
  // For {1, 3, 2}, id 1 is read, id 3 fails, and id 2 is never reached.
  for (const auto& c : cases) {
    com::ComPtr<HostFeatureCursor> cursor;
    ASSERT_EQ(fc->GetFeatures(c.ids, false, &cursor), com::S_OK);
    std::vector<std::int32_t> read;
    com::HRESULT result = com::S_OK;
    for (com::ComPtr<HostFeature> feature; (result = cursor->NextFeature(&feature)) == com::S_OK;) {
      read.push_back(feature->OID());
      // Field 2 is NAME: link 1 is "Side" and links 0 and 2 are "Main".
      EXPECT_EQ(feature->Value(2).to_string(), feature->OID() == 1 ? "Side" : "Main");
      EXPECT_EQ(feature->Shape().as<HostCurve>()->Length(), 10.0);
    }
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(com::FAILED(result), c.fails);
  }
}

// "LINKS" finds Links.shp while no other file matches, and the alias stays the file's own name.
// Once a one-link LINKS set exists, each name opens its exact match: 1 feature against 3.
TEST_F(FeatureClassTest, FileNamesAreFoundWithoutRegardToCaseButExactWins) {
  EXPECT_EQ(open_class(folder.path(), "LINKS")->AliasName(), "Links");
  write_links(folder.path(), "LINKS", {three_links()[0]});
  EXPECT_EQ(count(open_class(folder.path(), "LINKS").get()), 1);
  EXPECT_EQ(count(open_class(folder.path(), "Links").get()), 3);
}

TEST_F(FeatureClassTest, InsertSelectAndDeleteRows) {
  auto fc = open_class(folder.path(), "Links");
  com::ComPtr<HostFeatureBuffer> buffer;
  ASSERT_EQ(fc->CreateFeatureBuffer(&buffer), com::S_OK);
  auto line = make_geometry_as<HostPolyline>(Shape{geometry_polyline, {}}, nullptr);
  line->AddPath({{20, 10}, {30, 10}});
  buffer->SetShape(line.get());
  ASSERT_EQ(buffer->SetValue(2, "New"), com::S_OK);
  // CLASS, field 3, is numeric and refuses text. Field 0, the object id, cannot be set at all.
  EXPECT_TRUE(com::FAILED(buffer->SetValue(3, "not a number")));
  EXPECT_TRUE(com::FAILED(buffer->SetValue(0, 5)));

  com::ComPtr<HostFeatureCursor> inserter;
  ASSERT_EQ(fc->Insert(true, &inserter), com::S_OK);
  std::int32_t id = -1;
  ASSERT_EQ(inserter->InsertFeature(buffer.get(), &id), com::S_OK);
  // The new row takes the next id after the three existing links.
  EXPECT_EQ(id, 3);
  EXPECT_EQ(count(fc.get()), 4); // visible before any flush
  ASSERT_EQ(inserter->Flush(), com::S_OK);

  com::ComPtr<HostSelectionSet> selection;
  ASSERT_EQ(
      fc.as<HostTable>()->Select(make_where("NAME = 'Main' OR NAME = 'New'").get(), &selection),
      com::S_OK);
  // Rows 0 and 2 are "Main" and row 3 is the new one.
  EXPECT_EQ(selection->IDs(), (std::vector<std::int32_t>{0, 2, 3}));

  ASSERT_EQ(fc->DeleteSearchedRows(make_where("NAME = 'Main'").get()), com::S_OK);
  EXPECT_EQ(count(fc.get()), 2);
  com::ComPtr<HostFeature> first;
  // After the deletion the ids are renumbered by position: the former row 1 ("Side") becomes 0 and
  // the former row 3 ("New") becomes 1.
  ASSERT_EQ(fc->GetFeature(0, &first), com::S_OK);
  EXPECT_EQ(first->Value(2).to_string(), "Side");
  ASSERT_EQ(fc->GetFeature(1, &first), com::S_OK);
  EXPECT_EQ(first->Value(2).to_string(), "New");
  EXPECT_EQ(first->Shape().as<HostCurve>()->Length(), 10.0);
}

// A deletion rewrites a point set and a table alone as it does lines: the kept rows keep their
// values in order, and a point set's header box is that of the points kept (a point record
// holds no box of its own).
TEST_F(FeatureClassTest, DeletedRowsLeavePointSetsAndTablesAloneWhole) {
  // Three PointZ points with names, made with shapelib. The copy names.dbf is the same rows as a
  // table without shapes.
  const std::string base = (folder.path() / "stops").string();
  const double xs[] = {0, 5, 100}, ys[] = {0, 5, 50};
  SHPHandle shp = SHPCreate(base.c_str(), SHPT_POINTZ);
  DBFHandle dbf = DBFCreate((base + ".dbf").c_str());
  DBFAddField(dbf, "NAME", FTString, 8, 0);
  for (int k = 0; k < 3; ++k) {
    SHPObject* point = SHPCreateSimpleObject(SHPT_POINTZ, 1, &xs[k], &ys[k], nullptr);
    SHPWriteObject(shp, -1, point);
    SHPDestroyObject(point);
    DBFWriteStringAttribute(dbf, k, 0, k == 2 ? "Far" : "Near");
  }
  SHPClose(shp);
  DBFClose(dbf);
  fs::copy_file(base + ".dbf", folder.path() / "names.dbf");

  for (const bool shapes : {true, false}) {
    SCOPED_TRACE(shapes ? "point set" : "table alone");
    com::ComPtr<HostTable> table;
    if (shapes)
      table = open_class(folder.path(), "stops").as<HostTable>();
    else
      ASSERT_EQ(open_folder(folder.path())->OpenTable("names", &table), com::S_OK);
    // "Far" is row 2, the point at (100, 50).
    ASSERT_EQ(table->DeleteSearchedRows(make_where("NAME = 'Far'").get()), com::S_OK);
    const std::string left = (folder.path() / (shapes ? "stops" : "names")).string();
    DBFHandle rows = DBFOpen((left + ".dbf").c_str(), "rb");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(DBFGetRecordCount(rows), 2);
    EXPECT_STREQ(DBFReadStringAttribute(rows, 1, 0), "Near");
    DBFClose(rows);
    if (!shapes)
      continue;
    SHPHandle points = SHPOpen(left.c_str(), "rb");
    ASSERT_NE(points, nullptr);
    int records = 0;
    double low[4], high[4];
    SHPGetInfo(points, &records, nullptr, low, high);
    SHPClose(points);
    EXPECT_EQ(records, 2);
    // With (100, 50) gone, the header box shrinks to the two points left, (0, 0) and (5, 5).
    EXPECT_EQ((std::vector<double>{low[0], low[1], high[0], high[1]}),
              (std::vector<double>{0, 0, 5, 5}));
  }
}

TEST_F(FeatureClassTest, RowsInsertedThroughAnOpenCursorAreSeenBetweenInserts) {
  // As the link join does: count, insert, fetch the new row by the count, while the buffered
  // insert cursor stays open; then a second cursor appends too.
  auto fc = open_class(folder.path(), "Links");
  com::ComPtr<HostFeatureCursor> first, second;
  ASSERT_EQ(fc->Insert(true, &first), com::S_OK);
  ASSERT_EQ(fc->Insert(true, &second), com::S_OK);
  com::ComPtr<HostFeatureBuffer> buffer;
  ASSERT_EQ(fc->CreateFeatureBuffer(&buffer), com::S_OK);
  // The cursors take turns, so each insert must see the rows the other cursor added before it.
  for (int i = 0; i < 4; ++i) {
    const std::int32_t before = count(fc.get());
    buffer->SetShape(
        make_geometry(Shape{geometry_polyline, {{{0, double(i)}, {5, double(i)}}}}, nullptr).get());
    ASSERT_EQ(buffer->SetValue(3, 100 + i), com::S_OK);
    std::int32_t id = -1;
    ASSERT_EQ((i % 2 ? second : first)->InsertFeature(buffer.get(), &id), com::S_OK);
    // Each new id equals the count taken just before the insert, which is what lets the row be
    // fetched by that count.
    EXPECT_EQ(id, before);
    com::ComPtr<HostFeature> fetched;
    ASSERT_EQ(fc->GetFeature(before, &fetched), com::S_OK);
    EXPECT_EQ(fetched->Value(3).to_int32(), 100 + i);
    EXPECT_EQ(fetched->Shape().as<HostCurve>()->FromPoint()->Y(), double(i));
  }
  first = second = nullptr;
  SHPHandle shp = SHPOpen((folder.path() / "Links.shp").c_str(), "rb");
  int records = 0;
  SHPGetInfo(shp, &records, nullptr, nullptr, nullptr);
  SHPClose(shp);
  // Once both cursors are released, the file holds all seven records: the three links and the four
  // new ones.
  EXPECT_EQ(records, 7);
  EXPECT_EQ(count(fc.get(), make_where("CLASS >= 100").get()), 4);
}

TEST_F(FeatureClassTest, UpdateCursorDeletesAndReadsOnFromTheNextRow) {
  auto fc = open_class(folder.path(), "Links");
  com::ComPtr<HostFeatureCursor> cursor;
  ASSERT_EQ(fc->Update(nullptr, false, &cursor), com::S_OK);
  std::vector<std::string> seen;
  for (com::ComPtr<HostFeature> f; cursor->NextFeature(&f) == com::S_OK;) {
    seen.push_back(*f->Value(2).to_string());
    if (seen.size() == 1) {
      ASSERT_EQ(cursor->DeleteFeature(), com::S_OK);
    }
  }
  // Deleting the first row does not skip its successor: both later rows are still read.
  EXPECT_EQ(seen, (std::vector<std::string>{"Main", "Side", "Main"}));
  EXPECT_EQ(count(fc.get()), 2);
  com::ComPtr<HostFeatureCursor> search;
  ASSERT_EQ(fc->Search(nullptr, false, &search), com::S_OK);
  // Only an update cursor may delete; a search cursor refuses with E_UNEXPECTED.
  EXPECT_EQ(search->DeleteFeature(), com::E_UNEXPECTED);
}

TEST_F(FeatureClassTest, DeleteSetRemovesTheGatheredFeaturesAtOnce) {
  auto fc = open_class(folder.path(), "Links");
  auto set = create_object_set().as<HostObjectSet>();
  com::ComPtr<HostFeature> a, b;
  ASSERT_EQ(fc->GetFeature(0, &a), com::S_OK);
  ASSERT_EQ(fc->GetFeature(2, &b), com::S_OK);
  set->Add(a.get());
  set->Add(b.get());
  // Features 0 and 2 both go in one call, which leaves "Side" as the only row, now id 0.
  ASSERT_EQ(a.as<HostFeatureSetDelete>()->DeleteSet(set.get()), com::S_OK) << last_error_message();
  EXPECT_EQ(count(fc.get()), 1);
  ASSERT_EQ(fc->GetFeature(0, &a), com::S_OK);
  EXPECT_EQ(a->Value(2).to_string(), "Side");
}

TEST_F(FeatureClassTest, CreatedShapefileKeepsItsPrjAndDatasetDeleteRemovesAllFiles) {
  const auto source = open_class(folder.path(), "Links");
  auto shape = make_shape_field(
      geometry_polygon, source->Fields()->Field(1)->GeometryDef()->SpatialReference().get());
  auto fields = make_fields({make_oid_field("FID"), shape, cv_result()});
  com::ComPtr<HostFeatureClass> created;
  auto workspace = open_folder(folder.path());
  ASSERT_EQ(workspace->CreateFeatureClass("Zones", fields.get(), 1, "Shape", "", &created),
            com::S_OK);
  EXPECT_TRUE(fs::exists(folder.path() / "Zones.prj"));
  // "zones" differs from the existing set only in case, so creating it fails.
  EXPECT_TRUE(
      com::FAILED(workspace->CreateFeatureClass("zones", fields.get(), 1, "Shape", "", &created)));
  const auto reopened = open_class(folder.path(), "Zones");
  EXPECT_EQ(reopened->ShapeType(), geometry_polygon);
  EXPECT_TRUE(reopened->Fields()->Field(1)->GeometryDef()->SpatialReference()->IsEqual(
      source->Fields()->Field(1)->GeometryDef()->SpatialReference().get()));
  // The CV_RESULT scale of 3 survives the round trip through the file.
  EXPECT_EQ(reopened->Fields()->Field(2)->Scale(), 3);

  // Deleting the set removes its .shp, .shx, .dbf and .prj, while the other set in the folder
  // stays.
  ASSERT_EQ(reopened.as<HostDataset>()->Delete(), com::S_OK);
  for (const char* ext : {".shp", ".shx", ".dbf", ".prj"})
    EXPECT_FALSE(fs::exists(folder.path() / (std::string("Zones") + ext))) << ext;
  EXPECT_TRUE(fs::exists(folder.path() / "Links.shp"));
}

} // namespace
} // namespace host::test
