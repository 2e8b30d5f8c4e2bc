// What a click of the maintenance tools saves, on a network opened as a user opens it (its layer
// in the map, its record and settings read, the markers of its lists drawn).
//
// BM_Save300ClosuresAnd300Speeds: the 300th closed road and temporary speed put in, as the
// close-road and set-speed tools save them, and taken out again, as the open-road and
// default-speed tools do: each reads "Corvane.ini" as it is now, writes its one change (with the
// edit stamp for the speed) in one synced replacement, puts the change into its list with the
// clicked link's marker, and brings the lists up to the file. The goals: under 100 ms for the
// four saves together, and at most four times one synced rewrite of the file per file written
// (BM_SyncedRewriteOfTheSavedFile).
//
// BM_CloseRoadClick: the close-road tool's click on one link, whole (the pre-check, the pick of
// the link under the pixel, the save, the marker), on the sample and on the tiled network of
// 1 M links, at a link near the start of the layer and at one near its end: the goal is the same
// cost at any link. The link is opened again outside the clock.
//
//   build-xxx/bin/bench_settings_save

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "common/mark_link_midpoint.h"
#include "common/stamp_network_edited.h"
#include "file_contents.h"
#include "host/active_view.h"
#include "host/geometry.h"
#include "maintenance/close_link.h"
#include "maintenance/link_list.h"
#include "network/state/handler_end.h"
#include "network/state/settings_files.h"
#include "network/state/shared_state.h"
#include "opened_network.h"
#include "sample_host.h"

namespace corvane::bench {
namespace {

// The lists hold one row fewer than they can, so that a click's save puts in the last.
constexpr std::int32_t listed_rows = 299;

// The network of that size opened with its 299 + 299 rows read and marked.
OpenedNetwork& opened(int columns, int rows) {
  static std::map<std::tuple<int, int>, OpenedNetwork> made;
  const auto key = std::tuple{columns, rows};
  if (!made.contains(key)) {
    shared_state().gNetBase = nullptr; // one network loaded at a time
    auto o = make_opened_network("settings_save", columns, rows, listed_rows);
    open_network(o);
    made.emplace(key, std::move(o));
  }
  auto& o = made.at(key);
  const auto& s = shared_state();
  must(s.gNetworkState == NetworkLoaded && s.gNetworkFolder == o.folder.string() &&
           s.gClosedLinkCount == listed_rows && s.gTempSpeedCount == listed_rows,
       "the network opened with its rows");
  return o;
}

com::ComPtr<host::HostFeature> link_feature(const OpenedNetwork& o, std::int32_t link) {
  com::ComPtr<host::HostFeature> feature;
  must(open_class(o.folder, "roads")->GetFeature(link - 1, &feature) == com::S_OK && feature,
       "link " + std::to_string(link));
  return feature;
}

// Links between two listed ones, in the middle of the layer.
std::int32_t unlisted_closure(const OpenedNetwork& o) {
  return spread_link(listed_rows / 2, listed_rows, o.links, 2);
}
std::int32_t unlisted_speed(const OpenedNetwork& o) {
  return spread_link(listed_rows / 2, listed_rows, o.links, 3);
}

void BM_Save300ClosuresAnd300Speeds(benchmark::State& state) {
  auto& o = opened(1, 1);
  auto& map = o.application->document().map();
  const auto closure = unlisted_closure(o), speed = unlisted_speed(o);
  const auto closed_link = link_feature(o, closure), speed_link = link_feature(o, speed);
  auto closed = ClosedRoadList();
  auto speeds = TempSpeedList();
  for (auto _ : state) {
    must(closed.put(closure, map, *closed_link) == ListChange::written, "the closure saved");
    must(speeds.put({.Link = double(speed), .SpeedKmph = 45, .SpeedMph = 27.96174}, map,
                    *speed_link, NetworkEditedStamp()) == ListChange::written,
         "the speed saved");
    must(shared_state().gClosedLinkCount == 300 && shared_state().gTempSpeedCount == 300, "rows");
    closed.remove(map, *closed_link);
    speeds.remove(map, *speed_link);
  }
}
BENCHMARK(BM_Save300ClosuresAnd300Speeds)->Unit(benchmark::kMillisecond)->UseRealTime();

// The least a save can cost: "Corvane.ini" rewritten once with the bytes the saves leave in it,
// through the same synced temporary and rename.
void BM_SyncedRewriteOfTheSavedFile(benchmark::State& state) {
  auto& o = opened(1, 1);
  auto& map = o.application->document().map();
  const auto closure = unlisted_closure(o), speed = unlisted_speed(o);
  const auto closed_link = link_feature(o, closure), speed_link = link_feature(o, speed);
  ClosedRoadList().put(closure, map, *closed_link);
  TempSpeedList().put({.Link = double(speed), .SpeedKmph = 45, .SpeedMph = 27.96174}, map,
                      *speed_link, NetworkEditedStamp());
  const auto file = NetworkIniFile(o.folder.string());
  const auto bytes = win::read_file_contents(file);
  must(bytes.has_value(), "the saved file read");
  for (auto _ : state)
    must(win::replace_file_contents(file, *bytes), "the file rewritten");
  state.counters["bytes"] = static_cast<double>(bytes->size());
  ClosedRoadList().remove(map, *closed_link);
  TempSpeedList().remove(map, *speed_link);
}
BENCHMARK(BM_SyncedRewriteOfTheSavedFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// {columns, rows, link}: the link's middle, in a view of a few hundred metres around it, clicked.
void BM_CloseRoadClick(benchmark::State& state) {
  auto& o = opened(int(state.range(0)), int(state.range(1)));
  const auto link = std::int32_t(state.range(2));
  const auto feature = link_feature(o, link);
  auto& document = o.application->document();
  const auto view = document.ActiveView();
  const auto around = require(feature->Shape()->Envelope(), "Shape.Envelope");
  around->Expand(200, 200, false);
  must(view->SetExtent(around.get()) == com::S_OK, "the view set");
  const auto middle = LinkPointAt(feature.get(), ClosedRoadMarkerRatio);
  int x = 0, y = 0;
  must(view->ScreenDisplay()->DisplayTransformation()->FromMapPoint(middle.get(), &x, &y) ==
           com::S_OK,
       "the pixel");
  const auto tool = com::make<CloseLink>();
  must(tool->OnCreate(o.application.get()) == com::S_OK, "OnCreate");
  auto closed = ClosedRoadList();
  for (auto _ : state) {
    must(tool->OnMouseDown(1, 0, x, y) == com::S_OK, "the click");
    state.PauseTiming();
    must(closed.row_of(link) == 300, "the link closed");
    closed.remove(document.map(), *feature);
    state.ResumeTiming();
  }
  state.counters["link"] = link;
  state.counters["links"] = o.links;
}
BENCHMARK(BM_CloseRoadClick)
    ->ArgNames({"columns", "rows", "link"})
    ->Args({1, 1, 10})
    ->Args({1, 1, 18000})
    ->Args({8, 7, 10})
    ->Args({8, 7, 1030000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace corvane::bench

int main(int argc, char** argv) {
  return corvane::bench::run_benchmarks_then_remove(argc, argv, "settings_save");
}
