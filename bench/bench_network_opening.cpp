// The opening of a network whose files are current, through the CreateNetwork command's click,
// with and without 300 closed roads and 300 temporary speeds in its "Corvane.ini", on the
// sample and on the tiled network of 1 M links (8 x 7 copies): every listed link gets its
// marker drawn from the road layer. Goals: the sample with 300 + 300 rows at most 1.5 times
// the opening without rows; 300 + 300 rows add under 1 s on 1 M links.
//
//   build-xxx/bin/bench_network_opening
//
// BM_MarkListedLinks draws the same 600 markers alone, through one opening of the layer
// (pass:1) and with one opening of the layer per marker (pass:0);
// BM_DrawListedMarkers draws them from points found before, without reading the layer.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string_view>
#include <tuple>

#include "common/mark_link_midpoint.h"
#include "common/marker_graphic.h"
#include "host/graphics_container.h"
#include "map/document.h"
#include "network/state/shared_state.h"
#include "opened_network.h"
#include "sample_host.h"

namespace corvane::bench {
namespace {

constexpr std::int32_t listed_rows = 300;

OpenedNetwork& opening(int columns, int rows, std::int32_t listed) {
  static std::map<std::tuple<int, int, int>, OpenedNetwork> made;
  const auto key = std::tuple{columns, rows, listed};
  if (!made.contains(key)) {
    shared_state().gNetBase = nullptr; // one network loaded at a time
    made.emplace(key, make_opened_network("opening", columns, rows, listed));
  }
  return made.at(key);
}

void clear_graphics(OpenedNetwork& o) {
  com::ComPtr<host::HostMap>(&o.application->document().map())
      .as<host::HostGraphicsContainer>()
      ->DeleteAllElements();
}

// {columns, rows, closures and temporary speeds each}
void BM_OpenNetwork(benchmark::State& state) {
  auto& o = opening(int(state.range(0)), int(state.range(1)), std::int32_t(state.range(2)));
  for (auto _ : state) {
    state.PauseTiming();
    clear_graphics(o);
    shared_state().gNetBase = nullptr;
    state.ResumeTiming();
    open_network(o);
  }
  const auto& s = shared_state();
  must(said(o, "Network loaded successfully") && s.gNetworkState == NetworkLoaded, "loaded");
  must(s.gClosedLinkCount == o.listed && s.gTempSpeedCount == o.listed, "rows read");
  state.counters["links"] = o.links;
}
BENCHMARK(BM_OpenNetwork)
    ->ArgNames({"columns", "rows", "listed"})
    ->Args({1, 1, 0})
    ->Args({1, 1, listed_rows})
    ->Args({8, 7, 0})
    ->Args({8, 7, listed_rows})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// {columns, rows, one opening}: the markers of the 300 + 300 rows of the opening above alone.
void BM_MarkListedLinks(benchmark::State& state) {
  auto& o = opening(int(state.range(0)), int(state.range(1)), listed_rows);
  const bool one_pass = state.range(2) != 0;
  const auto features = open_class(o.folder, "roads");
  auto& map = o.application->document().map();
  for (auto _ : state) {
    state.PauseTiming();
    clear_graphics(o);
    state.ResumeTiming();
    if (one_pass) {
      LinkMarkers markers;
      for (std::int32_t row = 0; row < listed_rows; ++row) {
        markers.add(spread_link(row, listed_rows, o.links, 1), TempSpeedMarkerRatio,
                    MarkerTempSpeed);
        markers.add(spread_link(row, listed_rows, o.links, 0), ClosedRoadMarkerRatio,
                    MarkerClosedRoad);
      }
      markers.read(features.get());
      markers.draw(&map, MarkerTempSpeed);
      markers.draw(&map, MarkerClosedRoad);
    } else {
      const auto mark = [&](std::int32_t link, double ratio, std::string_view kind) {
        if (const auto point = LinkMarkerPoint(features.get(), link, ratio))
          AddMarkerGraphic(&map, point.get(), kind);
      };
      for (std::int32_t row = 0; row < listed_rows; ++row)
        mark(spread_link(row, listed_rows, o.links, 1), TempSpeedMarkerRatio, MarkerTempSpeed);
      for (std::int32_t row = 0; row < listed_rows; ++row)
        mark(spread_link(row, listed_rows, o.links, 0), ClosedRoadMarkerRatio, MarkerClosedRoad);
    }
  }
}
BENCHMARK(BM_MarkListedLinks)
    ->ArgNames({"columns", "rows", "pass"})
    ->Args({1, 1, 0})
    ->Args({1, 1, 1})
    ->Args({8, 7, 0})
    ->Args({8, 7, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The 600 markers of the sample's rows drawn alone, from points read before: what a marker
// costs to draw, without the pass over the layer.
void BM_DrawListedMarkers(benchmark::State& state) {
  auto& o = opening(1, 1, listed_rows);
  LinkMarkers markers;
  for (std::int32_t row = 0; row < listed_rows; ++row) {
    markers.add(spread_link(row, listed_rows, o.links, 1), TempSpeedMarkerRatio, MarkerTempSpeed);
    markers.add(spread_link(row, listed_rows, o.links, 0), ClosedRoadMarkerRatio, MarkerClosedRoad);
  }
  markers.read(open_class(o.folder, "roads").get());
  auto& map = o.application->document().map();
  for (auto _ : state) {
    state.PauseTiming();
    clear_graphics(o);
    state.ResumeTiming();
    markers.draw(&map, MarkerTempSpeed);
    markers.draw(&map, MarkerClosedRoad);
  }
  state.counters["per_marker"] =
      benchmark::Counter(double(2 * listed_rows), benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrawListedMarkers)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace corvane::bench

int main(int argc, char** argv) {
  return corvane::bench::run_benchmarks_then_remove(argc, argv, "opening");
}
