// The digest of a network layer's road-class field, which the opening and the pre-check of every
// calculation compare with the record of the build, on a table of two million links. Read
// straight from the table's records; the reference reads the same values record by record
// through shapelib, as a plain program would, and hashes them alike.
//
//   build-xxx/bin/bench_class_digest

#include "files/content_digest.h"

#include "network_table.h"

#include <benchmark/benchmark.h>
#include <shapefil.h>

#include <cstdint>
#include <filesystem>
#include <functional>

namespace files::bench {
namespace {

constexpr int rows = 2'000'000;

const std::filesystem::path& network_table() {
  static const auto path = tamix::bench::network_table("class_digest", "roads.dbf", rows, 17);
  return path;
}

void BM_ClassFieldDigest(benchmark::State& state) {
  const auto& table = network_table();
  for (auto _ : state)
    benchmark::DoNotOptimize(dbf_column_digest(table, "CLASS"));
  state.counters["rows"] = rows;
}

void BM_ClassFieldDigest_Reference(benchmark::State& state) {
  const auto& table = network_table();
  for (auto _ : state) {
    DBFHandle handle = DBFOpen(table.c_str(), "rb");
    const int field = DBFGetFieldIndex(handle, "CLASS");
    std::uint64_t digest = 0;
    for (int row = 0; row < DBFGetRecordCount(handle); ++row)
      digest = digest * 31 + std::hash<int>{}(DBFReadIntegerAttribute(handle, row, field));
    DBFClose(handle);
    benchmark::DoNotOptimize(digest);
  }
  state.counters["rows"] = rows;
}

BENCHMARK(BM_ClassFieldDigest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassFieldDigest_Reference)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace files::bench

BENCHMARK_MAIN();
