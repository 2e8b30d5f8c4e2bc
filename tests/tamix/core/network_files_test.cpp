/*
 * Tests the files a network build leaves and reading them back. The fixture builds four records,
 * the second null, with map units 7, so each test starts from written files. create_network then
 * returns, when it can read earlier files, the new link number for each old link, with 0 for a
 * link it dropped. load_network must return what build_network made, refuse missing, stale or
 * damaged files with a code and leave no file open. An attribute text file turns into one road
 * class per link.
 */
#include "error_matchers.h"
#include "fixture.h"

#include "attributes.h"
#include "network_build.h"
#include "network_files.h"
#include "shapefile_reader.h"

#include <fstream>
#include <limits>

namespace tamix::test {
namespace {

// Binary mode keeps the line endings exactly as given, so "\r\n" reaches the file unchanged.
void write_text(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Every test starts with a network built from four records, link 2 null, whose ends fall on three
// nodes.
class NetworkFiles : public ::testing::Test {
protected:
  void SetUp() override {
    write_shapefile(folder.path(), "roads",
                    {line({{0, 0}, {10, 0}}), null_shape(), line({{10, 0}, {10, 5}, {20, 5}}),
                     line({{20, 5}, {0, 0}})});
    create_network(folder.path(), "roads", 7);
  }
  TempFolder folder;
};

// A link number stored for the old network names the same road in the new one when the build
// kept every link's ends and length; a road kept under another number is found by them too.
TEST_F(NetworkFiles, ABuildTellsWhichLinksOfTheFilesItReplacedItKept) {
  // Each match list is indexed by old link number, slot 0 included, and gives the new number or 0:
  // swapping the last two roads gives {0, 1, 2, 4, 3}, and moving a bend changes link 3's length
  // from 15 to about 16.05, so it is lost.
  const std::vector<Record> roads{line({{0, 0}, {10, 0}}), null_shape(),
                                  line({{10, 0}, {10, 5}, {20, 5}}), line({{20, 5}, {0, 0}})};
  const struct {
    const char* name;
    std::vector<Record> records;
    std::vector<LinkId> matches;
    bool kept;
  } cases[] = {
      {"saved again", roads, {0, 1, 2, 3, 4}, true},
      {"one link fewer", {roads[0], roads[1], roads[2]}, {0, 1, 2, 3, 0}, false},
      {"one link more",
       {roads[0], roads[1], roads[2], roads[3], line({{0, 0}, {0, 9}})},
       {0, 1, 2, 3, 4},
       false},
      {"two links in other order",
       {roads[0], roads[1], roads[3], roads[2]},
       {0, 1, 2, 4, 3},
       false},
      {"a bend moved, same ends",
       {roads[0], roads[1], line({{10, 0}, {10, 6}, {20, 5}}), roads[3]},
       {0, 1, 2, 0, 4},
       false},
      {"the first road gone", {roads[1], roads[2], roads[3]}, {0, 0, 1, 2, 3}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_shapefile(folder.path(), "roads", roads);
    // Rebuilding from the original four roads first means every case is compared against the same
    // earlier files.
    create_network(folder.path(), "roads", 7);
    write_shapefile(folder.path(), "roads", c.records);
    const auto matches = create_network(folder.path(), "roads", 7);
    ASSERT_TRUE(matches);
    EXPECT_EQ(*matches, c.matches);
    // The kept flag needs every old link to keep its number and the counts to agree; "one link
    // more" maps each old link to itself yet is false.
    EXPECT_EQ(same_link_numbers(*matches, read_link_count(folder.path())), c.kept);
  }
  // The lengths and shapes tell alone: the link ends and the adjacency may be gone, as the
  // pseudo-node repair or a user who wants another class field leaves them.
  std::filesystem::remove(folder.path() / link_file);
  std::filesystem::remove(folder.path() / node_file);
  // The last case left three records, so the files being compared come from a three-link build,
  // and each link keeps its number.
  EXPECT_EQ(create_network(folder.path(), "roads", 7), (std::vector<LinkId>{0, 1, 2, 3}))
      << "ends and adjacency gone";
  std::filesystem::resize_file(folder.path() / coord_file,
                               std::filesystem::file_size(folder.path() / coord_file) - 1);
  std::string unreadable;
  LinkGeometry shapes = read_polyline_shapefile(folder.path() / "roads.shp");
  // build_network works in memory, so the damaged coord file is only read, and its name is
  // reported through unreadable.
  EXPECT_EQ(matching_links_in_files(folder.path(), build_network(shapes, 7), &unreadable),
            std::nullopt)
      << "a damaged shape file";
  EXPECT_EQ(unreadable, coord_file);
  std::filesystem::remove(folder.path() / coord_file);
  // With no coord file there is nothing to compare with, so no match list comes back.
  EXPECT_EQ(create_network(folder.path(), "roads", 7), std::nullopt) << "no files to compare with";
}

TEST_F(NetworkFiles, LoadGivesBackWhatTheBuildMade) {
  LinkGeometry shapes = read_polyline_shapefile(folder.path() / "roads.shp");
  Network built = build_network(shapes, 7);
  Network loaded = load_network(folder.path());
  EXPECT_EQ(loaded.graph.first_out, built.graph.first_out);
  EXPECT_EQ(loaded.graph.head, built.graph.head);
  EXPECT_EQ(loaded.graph.arc_link, built.graph.arc_link);
  EXPECT_EQ(loaded.link_metres, built.link_metres);
  EXPECT_EQ(loaded.node_points, built.node_points);
  EXPECT_EQ(loaded.geometry.first_point, built.geometry.first_point);
  EXPECT_EQ(loaded.geometry.points, built.geometry.points);
  // The map-unit code used for the build is stored and read back.
  EXPECT_EQ(loaded.map_units, 7);
  for (LinkId l = 0; l <= 4; ++l) {
    EXPECT_EQ(loaded.link_ends[l].from, built.link_ends[l].from);
    EXPECT_EQ(loaded.link_ends[l].to, built.link_ends[l].to);
  }
  // Without "attribute.bin" every link is of class 1.
  EXPECT_EQ(loaded.link_class, std::vector<std::uint8_t>(5, 1));
}

TEST_F(NetworkFiles, AttributeTextGivesRoadClasses) {
  // Both line endings, spaces around a number and a trailing blank line are accepted; the four
  // numbers give classes for links 1 to 4, and slot 0 reads 1.
  write_text(folder.path() / "Attrib.txt", "7\r\n-39\r\n4096\n  33 \r\n\r\n");
  create_attribute_file(folder.path(), "Attrib.txt");
  EXPECT_EQ(load_network(folder.path()).link_class, (std::vector<std::uint8_t>{1, 7, 7, 0, 1}));
}

TEST_F(NetworkFiles, AttributeTextMustMatchTheLinks) {
  write_text(folder.path() / "Attrib.txt", "1\n2\n3\n4\n");
  // A good four-line text is stored first, so each refused text can be checked to leave it
  // unchanged.
  create_attribute_file(folder.path(), "Attrib.txt");
  const auto kept = read_attribute_file(folder.path());
  // Four lines are needed because there are four records; the null record counts as a link too.
  const std::pair<const char*, std::string> bad[] = {
      {"too few lines", "1\n2\n3\n"},   {"too many lines", "1\n2\n3\n4\n5\n"},
      {"not a number", "1\n2\nx\n4\n"}, {"a fraction", "1\n2.5\n3\n4\n"},
      {"a blank line", "1\n\n3\n4\n"},
  };
  for (const auto& [name, text] : bad) {
    SCOPED_TRACE(name);
    write_text(folder.path() / "Attrib.txt", text);
    EXPECT_TRUE(fails_with(code::general_error,
                           [&] { create_attribute_file(folder.path(), "Attrib.txt"); }));
    EXPECT_EQ(read_attribute_file(folder.path()), kept);
  }
  EXPECT_TRUE(
      fails_with(code::load_failed, [&] { create_attribute_file(folder.path(), "Missing.txt"); }));
}

TEST_F(NetworkFiles, LoadRefusesMissingStaleAndDamagedFiles) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
    int code;
  };
  // Writes the raw bytes of value at offset in native byte order, so the argument's type sets the
  // width: int and unsigned write 4 bytes, double 8.
  auto patch = [](std::string_view file, std::streamoff offset, auto value) {
    return [=](const std::filesystem::path& f) {
      std::fstream io(f / file, std::ios::in | std::ios::out | std::ios::binary);
      io.seekp(offset);
      io.write(reinterpret_cast<const char*>(&value), sizeof value);
    };
  };
  // Offsets behind the 40-byte headers: dist.bin holds a double per link slot; coord.bin the
  // node points (slot 0 included), the shapes' first points, then the shape points.
  const Network built = load_network(folder.path());
  const std::streamoff header = 40;
  // One double in, past slot 0's length, lies link 1's length.
  const std::streamoff link_1_length = header + sizeof(double);
  // Slot 0's point is skipped, then node 1's x, to reach node 1's y.
  const std::streamoff node_1_y = header + sizeof(Point) + sizeof(double);
  // With three nodes and four links that skips four node points and six first-point offsets, slot
  // 0 and the end entry included.
  const std::streamoff shape_point_0 =
      header + std::streamoff((built.node_count() + 1) * sizeof(Point) +
                              (built.link_count() + 2) * sizeof(std::uint64_t));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Case> cases = {
      {"missing link.bin", [](auto& f) { std::filesystem::remove(f / link_file); },
       code::load_failed},
      {"missing coord.bin", [](auto& f) { std::filesystem::remove(f / coord_file); },
       code::load_failed},
      {"link.bin of another version", patch(link_file, 8, 99), code::wrong_version},
      {"node.bin of another kind", patch(node_file, 0, 0x41414141), code::wrong_version},
      {"dist.bin cut short",
       [](auto& f) {
         std::filesystem::resize_file(f / dist_file, std::filesystem::file_size(f / dist_file) - 8);
       },
       code::wrong_version},
      {"coord.bin with a byte more",
       [](auto& f) {
         std::filesystem::resize_file(f / coord_file,
                                      std::filesystem::file_size(f / coord_file) + 1);
       },
       code::wrong_version},
      {"count that overflows", patch(coord_file, 24, 0xFFFFFFFFu), code::wrong_version},
      {"arc to an unknown node", patch(node_file, 40 + 6 * 4, 77u), code::wrong_version},
      {"negative length", patch(dist_file, link_1_length, -1.0), code::wrong_version},
      {"length not a number", patch(dist_file, link_1_length, nan), code::wrong_version},
      {"infinite length", patch(dist_file, link_1_length, inf), code::wrong_version},
      {"node coordinate not a number", patch(coord_file, node_1_y, nan), code::wrong_version},
      {"infinite shape point", patch(coord_file, shape_point_0, -inf), code::wrong_version},
      {"attribute.bin of another network",
       [](auto& f) { write_attribute_file(f, std::vector<std::uint8_t>(9, 1)); },
       code::wrong_version},
  };
  // Counts this process's open descriptors by listing /proc/self/fd; the iterator's own descriptor
  // is counted both times, so the counts compare.
  auto open_files = [] {
    const std::filesystem::directory_iterator fds("/proc/self/fd");
    return std::distance(begin(fds), end(fds));
  };
  const auto open_before = open_files();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages a fresh copy, so the fixture's files stay good for the next one.
    TempFolder copy;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      std::filesystem::copy_file(entry.path(), copy.path() / entry.path().filename());
    c.damage(copy.path());
    EXPECT_TRUE(fails_with(c.code, [&] { load_network(copy.path()); }));
  }
  EXPECT_EQ(open_files(), open_before) << "a refused file was left open";
}

TEST_F(NetworkFiles, LoadReportsProgressToTheEnd) {
  std::vector<int> seen;
  load_network(folder.path(), [&](int percent) { seen.push_back(percent); });
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), 100);
}

} // namespace
} // namespace tamix::test
