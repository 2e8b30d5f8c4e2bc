#include "zone_stripes.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace tamix {
namespace {

// Beyond this many stripes they get too thin for the lines that cross several of them.
constexpr std::size_t most_stripes = 8;
// A stripe of fewer points than this is not worth a thread.
constexpr std::size_t least_points = std::size_t(1) << 14;
// Nor a part of fewer items than this (nodes, lines).
constexpr std::size_t least_part = std::size_t(1) << 12;

} // namespace

ZoneWorkers zone_workers_of_machine() {
  ZoneWorkers workers;
  workers.count = std::max(1u, std::thread::hardware_concurrency());
  return workers;
}

std::size_t zone_parts(std::size_t count, const ZoneWorkers& workers) {
  return std::clamp<std::size_t>(count / least_part, 1, std::max<std::size_t>(1, workers.count));
}

std::vector<ZoneRows> zone_stripes(const ZoneLattice& lattice, std::uint32_t row_multiple,
                                   const ZoneWorkers& workers) {
  const std::uint32_t rows = lattice.rows();
  const std::uint32_t row_groups = (rows + row_multiple - 1) / row_multiple;
  const std::size_t count = std::clamp<std::size_t>(
      std::min(workers.count, most_stripes), 1,
      std::max<std::size_t>(
          1, std::min<std::size_t>(row_groups, lattice.point_count() / least_points)));
  const auto stripe_row = [&](std::size_t stripe) {
    return std::min(rows, std::uint32_t(row_groups * stripe / count) * row_multiple);
  };
  std::vector<ZoneRows> stripes;
  for (std::size_t stripe = 0; stripe < count; ++stripe)
    stripes.push_back({stripe_row(stripe), stripe_row(stripe + 1)});
  return stripes;
}

void work_apart(std::size_t count, const ZoneWorkers& workers,
                const std::function<void(std::size_t)>& work) {
  if (count == 1 || workers.count <= 1) {
    for (std::size_t k = 0; k < count; ++k)
      work(k);
    return;
  }
  std::vector<std::exception_ptr> failures(count);
  const auto work_on = [&](std::size_t k) {
    try {
      work(k);
    } catch (...) {
      failures[k] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    // The calls are apart, so one the system gives no thread for (or no memory to start one) is
    // made here instead: the threads already started must be joined whatever happens.
    try {
      threads.push_back(workers.start([&work_on, k] { work_on(k); }));
    } catch (const std::exception&) {
      work_on(k);
    }
  }
  for (std::thread& thread : threads)
    thread.join();
  for (const std::exception_ptr& failure : failures)
    if (failure)
      std::rethrow_exception(failure);
}

void draw_in_stripes(std::span<const ZoneRows> stripes, const ZoneWorkers& workers,
                     const std::function<void(std::size_t, ZoneRows)>& draw) {
  work_apart(stripes.size(), workers, [&](std::size_t k) { draw(k, stripes[k]); });
}

} // namespace tamix
