/*
 * Writes and reads the network folder's binary files, and matches an old build's roads to a new
 * build's links. Each reader gets a body-size function computed from its header, so a file's
 * counts are tested against its size before any array is read. load_network then cross-checks the
 * counts of the files against each other, and check_consistent tests every id and number, so the
 * returned Network can be indexed without further tests. The writers commit only after all four
 * files are written. matching_links_in_files streams the old lengths and shapes through
 * BuiltRoads, which hands out each built link at most once.
 */
#include "network_files.h"

#include "binary_file.h"
#include "error.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <tuple>

namespace tamix {

namespace {

// Bump a version whenever the layout of its file changes.
constexpr std::uint32_t link_version = 1;
constexpr std::uint32_t dist_version = 1;
constexpr std::uint32_t coord_version = 1;
constexpr std::uint32_t node_version = 1;
constexpr std::uint32_t attribute_version = 1;

constexpr char link_magic[9] = "TMXLINK_";
constexpr char dist_magic[9] = "TMXDIST_";
constexpr char coord_magic[9] = "TMXCOORD";
constexpr char node_magic[9] = "TMXNODE_";
constexpr char attribute_magic[9] = "TMXATTR_";

// Sizes computed from a header that may be garbage: counts beyond any real network give a size
// no file has, instead of an overflow that could happen to match.
constexpr std::uint64_t max_count = std::uint64_t(1) << 40;
// Counts below 2^40 pass unchanged. A larger count, which no real network has, is replaced by a
// far larger value before the body sizes multiply it.
std::uint64_t sane(std::uint64_t count) {
  return count < max_count ? count : std::numeric_limits<std::uint32_t>::max() * max_count;
}

// The bytes after the header, given to BinaryReader as the size the file must have. Slot 0 is
// stored, so 3 links take 4 LinkEnds.
std::uint64_t link_body(const FileHeader& h) {
  return (sane(h.counts[0]) + 1) * sizeof(LinkEnds);
}
std::uint64_t dist_body(const FileHeader& h) {
  return (sane(h.counts[0]) + 1) * sizeof(double);
}
// Node points with slot 0, then the shape starts with slot 0 and an end entry, then every shape
// point. For example, 2 nodes, 3 links and 10 points give 3 points, 5 offsets and 10 points.
std::uint64_t coord_body(const FileHeader& h) {
  return (sane(h.counts[0]) + 1) * sizeof(Point) + (sane(h.counts[1]) + 2) * sizeof(std::uint64_t) +
         sane(h.counts[2]) * sizeof(Point);
}
// first_out holds nodes + 2 entries (slot 0 and the end entry), and each arc adds one head and one
// signed link.
std::uint64_t node_body(const FileHeader& h) {
  return (sane(h.counts[0]) + 2) * sizeof(ArcId) +
         sane(h.counts[1]) * (sizeof(NodeId) + sizeof(SignedLink));
}
// One byte of road class per link, slot 0 included.
std::uint64_t attribute_body(const FileHeader& h) {
  return sane(h.counts[0]) + 1;
}

void check_count(const std::filesystem::path& path, const char* what, std::uint64_t found,
                 std::uint64_t expected) {
  if (found != expected)
    throw Error(code::wrong_version, path.string() + " holds " + std::to_string(found) + " " +
                                         what + ", the network has " + std::to_string(expected));
}

// Files of matching sizes can still disagree (pieces of two builds) or be damaged; an id out of
// range would later read outside the arrays, so every id is checked once here.
void check_consistent(const std::filesystem::path& folder, const Network& network) {
  const NodeId nodes = network.node_count();
  const LinkId links = network.link_count();
  auto fail = [&](std::string_view file, const std::string& what) {
    throw Error(code::wrong_version, (folder / file).string() + ": " + what);
  };
  const Graph& g = network.graph;
  // Node 0 is unused, so its range first_out[0]..first_out[1] must be empty at 0, and the last
  // entry must close the arc arrays.
  if (g.first_out[0] != 0 || g.first_out[1] != 0 || g.first_out.back() != g.arc_count())
    fail(node_file, "adjacency does not cover the arcs");
  // Starts that never decrease keep every node's arc range inside head and arc_link.
  for (NodeId v = 1; v <= nodes; ++v)
    if (g.first_out[v + 1] < g.first_out[v])
      fail(node_file, "adjacency of node " + std::to_string(v) + " is damaged");
  // Arc links are signed, so 0 names no link. link_of gives the link number whose bound is
  // checked.
  for (ArcId a = 0; a < g.arc_count(); ++a)
    if (g.head[a] == no_node || g.head[a] > nodes || g.arc_link[a] == 0 ||
        link_of(g.arc_link[a]) > links)
      fail(node_file, "arc " + std::to_string(a) + " names an unknown node or link");
  for (LinkId l = 1; l <= links; ++l) {
    const LinkEnds& ends = network.link_ends[l];
    // A link may have no nodes at all, but never just one of its two ends.
    if (ends.from > nodes || ends.to > nodes || (ends.from == no_node) != (ends.to == no_node))
      fail(link_file, "link " + std::to_string(l) + " names an unknown node");
  }
  const LinkGeometry& geometry = network.geometry;
  if (geometry.first_point[0] != 0 || geometry.first_point[1] != 0 ||
      geometry.first_point.back() != geometry.points.size())
    fail(coord_file, "shapes do not cover the points");
  for (LinkId l = 1; l <= links; ++l)
    if (geometry.first_point[l + 1] < geometry.first_point[l])
      fail(coord_file, "shape of link " + std::to_string(l) + " is damaged");
  // Costs are sums of lengths and the node index divides by the extent: a length that is not a
  // finite number of metres, or a coordinate that is not finite, would make routes and clicks
  // quietly wrong instead of refused.
  for (LinkId l = 1; l <= links; ++l)
    if (!(network.link_metres[l] >= 0) || !std::isfinite(network.link_metres[l]))
      fail(dist_file, "link " + std::to_string(l) + " has the length " +
                          std::to_string(network.link_metres[l]));
  // A coordinate that is infinite or NaN fails this test.
  auto finite = [](const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
  for (NodeId v = 1; v <= nodes; ++v)
    if (!finite(network.node_points[v]))
      fail(coord_file, "node " + std::to_string(v) + " has a coordinate that is not a number");
  for (LinkId l = 1; l <= links; ++l)
    for (std::uint64_t i = geometry.first_point[l]; i < geometry.first_point[l + 1]; ++i)
      if (!finite(geometry.points[i]))
        fail(coord_file,
             "shape of link " + std::to_string(l) + " has a coordinate that is not a number");
  // A class at or above road_class_count is refused, whether it was read from attribute.bin or
  // filled in as the default.
  for (LinkId l = 1; l <= links; ++l)
    if (network.link_class[l] >= road_class_count)
      fail(attribute_file, "link " + std::to_string(l) + " has road class " +
                               std::to_string(network.link_class[l]));
}

} // namespace

void write_network_files(const std::filesystem::path& folder, const Network& network) {
  const std::uint64_t links = network.link_count();
  const std::uint64_t nodes = network.node_count();

  // Each file gets a fresh header from make_header, so the dist file's extra value does not carry
  // over into the coord header.
  FileHeader header = make_header(link_magic, link_version);
  // counts[1] records the node count; load_network compares it with the count in node.bin.
  header.counts = {links, nodes, 0};
  BinaryWriter link(folder / link_file, header);
  link.write(network.link_ends);

  header = make_header(dist_magic, dist_version);
  // extra carries the map units, which load_network restores into network.map_units.
  header.extra = std::uint32_t(network.map_units);
  header.counts = {links, 0, 0};
  BinaryWriter dist(folder / dist_file, header);
  dist.write(network.link_metres);

  header = make_header(coord_magic, coord_version);
  // counts[2] is the total number of shape points, the length of the last array.
  header.counts = {nodes, links, network.geometry.points.size()};
  BinaryWriter coord(folder / coord_file, header);
  coord.write(network.node_points);
  coord.write(network.geometry.first_point);
  coord.write(network.geometry.points);

  header = make_header(node_magic, node_version);
  header.counts = {nodes, network.graph.arc_count(), 0};
  BinaryWriter node(folder / node_file, header);
  node.write(network.graph.first_out);
  node.write(network.graph.head);
  node.write(network.graph.arc_link);

  // Only now that every file is complete do they replace the old ones.
  link.commit();
  dist.commit();
  coord.commit();
  node.commit();
}

void write_attribute_file(const std::filesystem::path& folder,
                          const std::vector<std::uint8_t>& link_class) {
  FileHeader header = make_header(attribute_magic, attribute_version);
  // link_class must include slot 0, so the header counts one less than its size.
  header.counts = {link_class.size() - 1, 0, 0};
  BinaryWriter file(folder / attribute_file, header);
  file.write(link_class);
  file.commit();
}

std::vector<std::uint8_t> read_attribute_file(const std::filesystem::path& folder) {
  BinaryReader file(folder / attribute_file, attribute_magic, attribute_version, attribute_body);
  std::vector<std::uint8_t> link_class;
  // counts[0] + 1 classes, slot 0 included, as attribute_body expects.
  file.read(link_class, file.header().counts[0] + 1);
  return link_class;
}

namespace {

// What tells a road apart when its link number may have moved: its length and the points its
// shape starts and ends at (none for a link without shape).
struct RoadKey {
  double metres = 0;
  bool shaped = false;
  Point first{}, last{};

  // Keys compare field by field, lengths and coordinates exactly, so two roads are alike only when
  // all six values are equal.
  auto tie() const { return std::tie(metres, shaped, first.x, first.y, last.x, last.y); }
  friend bool operator<(const RoadKey& a, const RoadKey& b) { return a.tie() < b.tie(); }
  friend bool operator==(const RoadKey& a, const RoadKey& b) { return a.tie() == b.tie(); }
};

// The links of `built` by their keys, in link order within a key, each taken once.
class BuiltRoads {
public:
  explicit BuiltRoads(const Network& built) {
    const auto& geometry = built.geometry;
    for (LinkId link = 1; link <= built.link_count(); ++link) {
      const auto begin = geometry.first_point[link];
      const auto end = geometry.first_point[link + 1];
      RoadKey key{built.link_metres[link], end != begin, {}, {}};
      if (key.shaped) {
        key.first = geometry.points[begin];
        key.last = geometry.points[end - 1];
      }
      roads_.push_back({key, link});
    }
    // After sorting, equal keys sit together with their link numbers ascending, which gives take
    // its link order.
    std::sort(roads_.begin(), roads_.end(), [](const Road& a, const Road& b) {
      return a.key < b.key || (a.key == b.key && a.link < b.link);
    });
    // taken_[i] marks roads_[i] as already handed out.
    taken_.assign(roads_.size(), false);
  }
  // The first link of `key` not taken yet, taken now; 0 when there is none.
  LinkId take(const RoadKey& key) {
    // Example: built links 4 and 7 share a key. The first take of that key returns 4, the second
    // returns 7, and any later one returns 0.
    auto at =
        std::lower_bound(roads_.begin(), roads_.end(), key,
                         [](const Road& road, const RoadKey& wanted) { return road.key < wanted; });
    for (; at != roads_.end() && at->key == key; ++at) {
      const auto index = static_cast<std::size_t>(at - roads_.begin());
      if (!taken_[index]) {
        taken_[index] = true;
        return at->link;
      }
    }
    return 0;
  }

private:
  struct Road {
    RoadKey key;
    LinkId link;
  };
  std::vector<Road> roads_;
  std::vector<bool> taken_;
};

} // namespace

std::optional<std::vector<LinkId>> matching_links_in_files(const std::filesystem::path& folder,
                                                           const Network& built,
                                                           std::string* unreadable) {
  // reading names the file in use wherever an Error may be thrown, so the catch can report it
  // through unreadable.
  std::string_view reading = dist_file;
  try {
    BinaryReader lengths(folder / dist_file, dist_magic, dist_version, dist_body);
    reading = coord_file;
    BinaryReader starts(folder / coord_file, coord_magic, coord_version, coord_body);
    // A second reader on coord.bin lets the shape starts and the shape points stream side by side,
    // each from its own offset.
    BinaryReader shapes(folder / coord_file, coord_magic, coord_version, coord_body);
    const FileHeader& h = starts.header();
    const std::uint64_t links = h.counts[1];
    // Both files must describe the same number of links, or the lengths would be paired with the
    // wrong shapes.
    if (lengths.header().counts[0] != links)
      throw Error(code::wrong_version, "lengths and shapes of other link counts");
    // "coord.bin": the node points, the shape starts (links + 2), then the shape points.
    const std::uint64_t node_bytes = (h.counts[0] + 1) * sizeof(Point);
    starts.skip(node_bytes);
    // shapes skips the node points and the links + 2 shape starts to reach the first shape point.
    shapes.skip(node_bytes + (links + 2) * sizeof(std::uint64_t));
    ItemStream<double> length_items(lengths, links + 1);
    ItemStream<std::uint64_t> start_items(starts, links + 2);
    ItemStream<Point> point_items(shapes, h.counts[2]);
    reading = dist_file;
    length_items.next(); // slot 0
    reading = coord_file;
    // The start of slot 0 is discarded, and link 1's start must be 0.
    start_items.next();
    std::uint64_t begin = start_items.next();
    if (begin != 0)
      throw Error(code::wrong_version, "shapes do not start at the first point");
    BuiltRoads roads(built);
    std::vector<LinkId> matches(static_cast<std::size_t>(links) + 1, 0);
    for (std::uint64_t link = 1; link <= links; ++link) {
      // A link's shape ends where the next one starts. An end before its begin, or past the point
      // count, means the file is damaged.
      const std::uint64_t end = start_items.next();
      if (end < begin || end > h.counts[2])
        throw Error(code::wrong_version, "shape of link " + std::to_string(link) + " is damaged");
      reading = dist_file;
      // A link without points keeps the default first and last points; shaped = false tells it
      // apart from a shape at the origin.
      RoadKey key{length_items.next(), end != begin, {}, {}};
      reading = coord_file;
      // Every point is read, in order, so that the shapes stream through one buffer.
      for (std::uint64_t i = begin; i < end; ++i) {
        key.last = point_items.next();
        if (i == begin)
          key.first = key.last;
      }
      // 0 when no built link with this key is left.
      matches[link] = roads.take(key);
      begin = end;
    }
    return matches;
  } catch (const Error&) {
    if (unreadable)
      *unreadable = reading;
    return std::nullopt;
  }
}

// Every link must map to itself: with 3 built links, matches must be {unused, 1, 2, 3}.
bool same_link_numbers(const std::vector<LinkId>& matches, LinkId built_links) {
  if (matches.size() != static_cast<std::size_t>(built_links) + 1)
    return false;
  for (std::size_t link = 1; link < matches.size(); ++link)
    if (matches[link] != link)
      return false;
  return true;
}

LinkId read_link_count(const std::filesystem::path& folder) {
  BinaryReader file(folder / link_file, link_magic, link_version, link_body);
  // Only the header's first count is used; no array is read.
  return LinkId(file.header().counts[0]);
}

Network load_network(const std::filesystem::path& folder, const Progress& progress) {
  try {
    PhaseProgress phase(progress, 0, 100);
    Network network;
    // The node count link.bin was written with, checked against node.bin once that file is read.
    std::uint64_t link_nodes = 0;
    {
      BinaryReader file(folder / link_file, link_magic, link_version, link_body);
      file.read(network.link_ends, file.header().counts[0] + 1);
      link_nodes = file.header().counts[1];
    }
    const std::uint64_t links = network.link_count();
    phase.step(1, 6);
    {
      BinaryReader file(folder / node_file, node_magic, node_version, node_body);
      const FileHeader& h = file.header();
      file.read(network.graph.first_out, h.counts[0] + 2);
      file.read(network.graph.head, h.counts[1]);
      file.read(network.graph.arc_link, h.counts[1]);
    }
    const std::uint64_t nodes = network.node_count();
    check_count(folder / node_file, "nodes", nodes, link_nodes);
    phase.step(2, 6);
    {
      BinaryReader file(folder / dist_file, dist_magic, dist_version, dist_body);
      // dist.bin must hold as many links as link.bin.
      check_count(folder / dist_file, "links", file.header().counts[0], links);
      // The map units travel in the header's extra field.
      network.map_units = int(file.header().extra);
      file.read(network.link_metres, links + 1);
    }
    phase.step(3, 6);
    {
      BinaryReader file(folder / coord_file, coord_magic, coord_version, coord_body);
      const FileHeader& h = file.header();
      check_count(folder / coord_file, "nodes", h.counts[0], nodes);
      check_count(folder / coord_file, "links", h.counts[1], links);
      file.read(network.node_points, nodes + 1);
      file.read(network.geometry.first_point, links + 2);
      file.read(network.geometry.points, h.counts[2]);
    }
    phase.step(5, 6);
    if (std::filesystem::exists(folder / attribute_file)) {
      network.link_class = read_attribute_file(folder);
      // The attribute file is read on its own, so its link count is checked here.
      check_count(folder / attribute_file, "links", network.link_class.size() - 1, links);
    } else {
      // Without attribute.bin, every link, slot 0 included, gets default_road_class.
      network.link_class.assign(links + 1, default_road_class);
    }
    // Ids and numbers are checked only after every file is read; a failure raises wrong_version
    // naming the file at fault.
    check_consistent(folder, network);
    phase.finish();
    return network;
  } catch (const std::bad_alloc&) {
    throw Error(code::out_of_memory, "out of memory loading the network in " + folder.string());
  }
}

} // namespace tamix
