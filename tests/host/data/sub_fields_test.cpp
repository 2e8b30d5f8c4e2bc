/*
 * Checks how a filter's SubFields list limits which values a feature carries while the cursor
 * keeps the table's full field layout. Before each test the fixture writes the three links afresh.
 * Each helper call opens the class again, so a search, an update and a later read of stored rows
 * each see the files on disk separately. cursor builds a where filter with the given list and
 * opens either a search or an update cursor on it. stored reads one row back through a newly
 * opened class.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fixture.h"
#include "geometry/shape_access.h"

namespace host::test {
namespace {

// FID, Shape, NAME, CLASS of the three links.
constexpr int name_field = 2;
constexpr int class_field = 3;

class SubFieldsTest : public ::testing::Test {
protected:
  void SetUp() override {
    write_links(folder.path(), "Links", three_links(), corvane::testing::Utm32nPrj);
  }

  // A cursor that fails to open is reported as a non-fatal failure. The caller then gets an empty
  // pointer, which is why the first test asserts the pointer before using it.
  com::ComPtr<HostFeatureCursor> cursor(const std::string& sub_fields, bool update = false,
                                        const std::string& where = "") {
    const auto filter = make_where(where);
    filter->SetSubFields(sub_fields);
    com::ComPtr<HostFeatureCursor> opened;
    const auto fc = open_class(folder.path(), "Links");
    EXPECT_EQ(update ? fc->Update(filter.get(), false, &opened)
                     : fc->Search(filter.get(), false, &opened),
              com::S_OK);
    return opened;
  }

  // Opens the class anew for each read, so values come from disk and not from the update cursor
  // that wrote them.
  com::ComPtr<HostFeature> stored(std::int32_t id) {
    com::ComPtr<HostFeature> feature;
    EXPECT_EQ(open_class(folder.path(), "Links")->GetFeature(id, &feature), com::S_OK);
    return feature;
  }

  TempFolder folder;
};

TEST_F(SubFieldsTest, ARowHoldsTheNamedFieldsAtTheirIndexesAndTheIdAlways) {
  struct Case {
    std::string sub_fields;
    bool shape;
    std::optional<std::string> name;
    std::optional<double> road_class;
  };
  // The cases show that names match without regard to case or surrounding spaces, and that a
  // repeated name counts once. An empty list or a "*" anywhere in it fetches every field.
  for (const auto& c : std::vector<Case>{
           {"*", true, "Main", 1},
           {"", true, "Main", 1},
           {"Shape", true, std::nullopt, std::nullopt},
           {" name , SHAPE", true, "Main", std::nullopt},
           {"CLASS,CLASS", false, std::nullopt, 1},
           {"FID", false, std::nullopt, std::nullopt},
           {"CLASS, *", true, "Main", 1},
       }) {
    SCOPED_TRACE("SubFields \"" + c.sub_fields + "\"");
    const auto search = cursor(c.sub_fields);
    ASSERT_TRUE(search);
    // FieldCount stays 4 whatever the list, so field indexes never shift when fewer values are
    // fetched.
    EXPECT_EQ(search->Fields()->FieldCount(), 4);
    com::ComPtr<HostFeature> feature;
    ASSERT_EQ(search->NextFeature(&feature), com::S_OK);
    // The id is filled even when the list does not name FID.
    EXPECT_EQ(feature->OID(), 0);
    EXPECT_EQ(feature->Value(0).to_int32(), 0);
    // A shape is present only when Shape or * is in the list. "CLASS,CLASS" and "FID" carry none.
    EXPECT_EQ(feature->Shape() != nullptr, c.shape);
    if (c.shape) {
      EXPECT_EQ(feature->Shape().as<HostCurve>()->Length(), 10.0);
    }
    const auto name = feature->Value(name_field);
    // An unfetched field reads as empty, which the case table writes as nullopt.
    EXPECT_EQ(name.is_empty() ? std::nullopt : name.to_string(), c.name);
    const auto road_class = feature->Value(class_field);
    EXPECT_EQ(road_class.is_empty() ? std::nullopt : road_class.to_double(), c.road_class);
  }
}

TEST_F(SubFieldsTest, TheWhereClauseSeesFieldsThatAreNotFetched) {
  // NAME is not fetched, yet the where clause on it still selects only row 1, the "Side" link.
  const auto search = cursor("Shape", false, "NAME = 'Side'");
  com::ComPtr<HostFeature> feature;
  ASSERT_EQ(search->NextFeature(&feature), com::S_OK);
  EXPECT_EQ(feature->OID(), 1);
  EXPECT_TRUE(feature->Value(name_field).is_empty());
  EXPECT_EQ(search->NextFeature(&feature), com::S_FALSE);
}

TEST_F(SubFieldsTest, AFieldTheTableDoesNotHaveFailsTheSearch) {
  // A name the table lacks and a list separated by ";" are both refused at Search with
  // E_INVALIDARG.
  for (const char* sub_fields : {"Shape,ROADS", "Shape;NAME"}) {
    const auto filter = make_where("");
    filter->SetSubFields(sub_fields);
    com::ComPtr<HostFeatureCursor> search;
    EXPECT_EQ(open_class(folder.path(), "Links")->Search(filter.get(), false, &search),
              com::E_INVALIDARG)
        << sub_fields;
  }
}

// A stored row must not write back the values it never read: the user's data would be blanked.
TEST_F(SubFieldsTest, StoreWritesWhatWasSetAndLeavesWhatWasNotFetched) {
  {
    // Only CLASS is fetched, yet NAME and the shape of row 0 must come through unchanged. The
    // enclosing braces release the cursor before the rows are read back.
    const auto update = cursor("CLASS", true);
    com::ComPtr<HostFeature> feature;
    ASSERT_EQ(update->NextFeature(&feature), com::S_OK);
    ASSERT_EQ(feature->SetValue(class_field, std::int32_t{7}), com::S_OK);
    ASSERT_EQ(update->UpdateFeature(feature.get()), com::S_OK);
    // The second row's shape is set though it was not fetched.
    ASSERT_EQ(update->NextFeature(&feature), com::S_OK);
    // Row 1 gets a shape 4 long, and its unfetched NAME "Side" and CLASS 2 must survive the store.
    feature->SetShape(make_geometry(Shape{geometry_polyline, {{{10, 0}, {10, 4}}}}, nullptr).get());
    ASSERT_EQ(update->UpdateFeature(feature.get()), com::S_OK);
  }
  const auto first = stored(0);
  EXPECT_EQ(first->Value(class_field).to_double(), 7);
  EXPECT_EQ(first->Value(name_field).to_string(), "Main");
  EXPECT_EQ(first->Shape().as<HostCurve>()->Length(), 10.0);
  const auto second = stored(1);
  EXPECT_EQ(second->Shape().as<HostCurve>()->Length(), 4.0);
  EXPECT_EQ(second->Value(name_field).to_string(), "Side");
  EXPECT_EQ(second->Value(class_field).to_double(), 2);
}

} // namespace
} // namespace host::test
