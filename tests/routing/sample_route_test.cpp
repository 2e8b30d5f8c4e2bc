/*
 * Checks a route the engine finds between two clicked stops against a plain Dijkstra search run
 * straight over the sample road shapefile. ReferenceRoads turns each polyline record into a
 * two-way link between its outer end points, merging ends that have exactly equal coordinates. The
 * test loads the network, clicks the two stops, and reads each stop node's coordinates back. It
 * then compares the reference distance with the total in the engine's single message and with the
 * summed lengths of the features written to "Route".
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "com/create.h"
#include "host/cursor.h"
#include "host/fields.h"
#include "host/row.h"
#include "network/state/shared_state.h"
#include "route_network.h"

namespace corvane {
namespace {

using Junction = std::pair<double, double>;

// A textbook shortest path over a road shapefile, apart from the engine: a link per record,
// junctions where end points are equal, a link's length the planar length of its shape.
class ReferenceRoads {
public:
  explicit ReferenceRoads(host::HostFeatureClass& roads) {
    com::ComPtr<host::HostFeatureCursor> cursor;
    EXPECT_EQ(roads.Search(nullptr, false, &cursor), com::S_OK);
    com::ComPtr<host::HostFeature> road;
    while (cursor->NextFeature(&road) == com::S_OK && road) {
      const auto line = road->Shape().as<host::HostPolyline>();
      if (!line || line->PathCount() == 0)
        continue;
      // A link's ends are the first point of its first path and the last point of its last path,
      // so inner path breaks are ignored.
      const auto first = line->PathAt(0).front();
      const auto last = line->PathAt(line->PathCount() - 1).back();
      const int a = junction({first.x, first.y});
      const int b = junction({last.x, last.y});
      // Links are stored in both directions with the same length, so the reference graph has no
      // one-way roads.
      links_[a].push_back({b, line->Length()});
      links_[b].push_back({a, line->Length()});
    }
  }

  // Dijkstra with lazy deletion. A node can be queued several times, and only the entry matching
  // its current cost is expanded. Both junctions are looked up before `cost` is sized, so a point
  // off every road still gets a slot; the result is then infinity.
  double shortest(Junction from, Junction to) {
    const int source = junction(from);
    const int target = junction(to);
    std::vector<double> cost(links_.size(), std::numeric_limits<double>::infinity());
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    cost[source] = 0;
    queue.push({0, source});
    while (!queue.empty()) {
      const auto [reached, node] = queue.top();
      queue.pop();
      if (reached > cost[node])
        continue;
      // The first time the target is popped, its cost is final.
      if (node == target)
        return reached;
      for (const auto& [next, length] : links_[node])
        if (reached + length < cost[next]) {
          cost[next] = reached + length;
          queue.push({cost[next], next});
        }
    }
    return cost[target];
  }

private:
  int junction(Junction at) {
    // A new point gets the next id, so the first point is 0 and the second is 1. `links_` grows in
    // step, so every id indexes it.
    const auto [place, added] = ids_.emplace(at, static_cast<int>(ids_.size()));
    if (added)
      links_.emplace_back();
    return place->second;
  }

  std::map<Junction, int> ids_;
  std::vector<std::vector<std::pair<int, double>>> links_;
};

class SampleRoute : public testing::RouteNetworkTest {
protected:
  com::ComPtr<host::HostFeatureClass> sample_roads() {
    const std::filesystem::path sample = CORVANE_SOURCE_DIR "/data/sample/gothenburg";
    for (const char* extension : {".shp", ".shx", ".dbf", ".prj"})
      std::filesystem::copy_file(sample / (std::string("roads") + extension),
                                 path("roads" + std::string(extension)));
    const auto roads = open_features("roads");
    // The result field, as the network opening adds it.
    const auto field = com::create_object<host::HostFieldEdit>(host::FieldClass);
    field->SetName("CV_RESULT");
    field->SetType(host::field_double);
    field->SetLength(32);
    field->SetPrecision(10);
    field->SetScale(3);
    EXPECT_EQ(roads->AddField(field.get()), com::S_OK);
    return roads;
  }
  Junction stop(std::int32_t row) {
    const auto node = shared_state().gStopNodes[row];
    // A stop must equal a road end exactly for `junction` to find it rather than add an unlinked
    // point.
    return {base_->GetNodeX(node), base_->GetNodeY(node)};
  }
};

TEST_F(SampleRoute, RouteAcrossTheCityIsTheTextbookShortestPath) {
  const auto roads = sample_roads();
  load_network(roads);
  click(678440.384, 6400655.559);
  click(678927.869, 6396406.794, 1);
  const double metres = ReferenceRoads(*roads).shortest(stop(0), stop(1));
  ASSERT_GT(metres, 4000) << "the stops lie " << metres << " m apart";

  ASSERT_EQ(user_->messages.size(), 1U);
  const auto& totals = user_->messages[0].text;
  // Takes the number after the first '='. A total ending "=4.321" is read as 4.321 km and compared
  // with a relative tolerance of 1e-6.
  const auto kilometres = std::stod(totals.substr(totals.find('=') + 1));
  EXPECT_NEAR(kilometres, metres / 1000, 1e-6 * metres / 1000) << totals;

  // The links written to "Route" are the path: their lengths add up to it.
  double written = 0;
  const auto route = open_features("Route");
  std::int32_t count = 0;
  ASSERT_EQ(route->FeatureCount(nullptr, &count), com::S_OK);
  for (std::int32_t id = 0; id < count; ++id) {
    com::ComPtr<host::HostFeature> link;
    ASSERT_EQ(route->GetFeature(id, &link), com::S_OK);
    written += link->Shape().as<host::HostCurve>()->Length();
  }
  EXPECT_NEAR(written, metres, 1e-6 * metres);
}

} // namespace
} // namespace corvane
