#pragma once

// Drawing the network into a zone field in stripes of rows, on threads of their own.
//
// Drawing is most of a zone's time. Each point is changed only by the stripe that holds its
// row, and every stripe meets the lines in the order they are drawn, so the field comes out the
// same, bit for bit, whether one stripe is drawn or eight, and whether a stripe runs on a thread
// of its own or, where the system gives no thread for it, on the calling thread.

#include "zone_lattice.h"

#include <cstddef>
#include <functional>
#include <span>
#include <thread>
#include <vector>

namespace tamix {

// Who draws the stripes: at most `count` threads, each started by `start` (which may throw, as
// std::thread does when the system refuses a thread or has no memory for one).
struct ZoneWorkers {
  using Start = std::thread (*)(std::function<void()> work);
  static std::thread start_thread(std::function<void()> work) {
    return std::thread(std::move(work));
  }

  std::size_t count = 1;
  Start start = start_thread;
};

// One worker per processor of this machine.
ZoneWorkers zone_workers_of_machine();

// Stripes of rows that together cover `lattice`, in order, each a whole number of `row_multiple`
// rows (a field that keeps its points in blocks of rows gives each stripe blocks of its own): as
// many as `workers` draw at once when the lattice is large enough to pay for them, else one.
std::vector<ZoneRows> zone_stripes(const ZoneLattice& lattice, std::uint32_t row_multiple,
                                   const ZoneWorkers& workers);

// Calls `work`(k) for k from 0 to `count` (at most `workers.count`), each on a thread of its own
// (one the system gives no thread for on the calling thread), or all on the calling thread with
// one worker or one call. A failure is raised here once every call has ended.
void work_apart(std::size_t count, const ZoneWorkers& workers,
                const std::function<void(std::size_t)>& work);

// Calls `draw`(k, stripes[k]) for every stripe, work_apart.
void draw_in_stripes(std::span<const ZoneRows> stripes, const ZoneWorkers& workers,
                     const std::function<void(std::size_t, ZoneRows)>& draw);

// A segment of a line: the line's number and the place of its first point in the line. A line of
// one point has one segment, from that point to itself.
struct ZoneSegment {
  std::uint32_t line, from;
};

// How many parts `count` items are taken in on `workers`: at most one per worker, each of many
// items (one part for a few), part k the items [count * k / parts, count * (k + 1) / parts).
std::size_t zone_parts(std::size_t count, const ZoneWorkers& workers);

// The segments of lines that come near each of `stripes`, in the order of the lines: a stripe
// then passes over none of the others (most segments are far from most stripes). `line_of`(k)
// gives line k of `line_count` as a span of points; the lines are looked at in `parts` parts
// (zone_parts) on `workers`, and `each_segment`(part, a, b, rows) is called once for every
// segment near the lattice, `part` the part of its line and `rows` those near it of the whole
// lattice.
template <class LineOf, class EachSegment>
std::vector<std::vector<ZoneSegment>>
segments_near_stripes(const ZoneLattice& lattice, std::span<const ZoneRows> stripes,
                      std::size_t line_count, LineOf line_of, const ZoneWorkers& workers,
                      std::size_t parts, EachSegment each_segment) {
  std::vector<std::vector<std::vector<ZoneSegment>>> near(
      parts, std::vector<std::vector<ZoneSegment>>(stripes.size()));
  work_apart(parts, workers, [&](std::size_t part) {
    for (std::size_t k = line_count * part / parts; k < line_count * (part + 1) / parts; ++k) {
      const std::span<const Point> line = line_of(k);
      lattice.for_each_segment_near(
          line, {0, lattice.rows()}, [&](std::size_t from, std::size_t to, ZoneRows rows) {
            each_segment(part, line[from], line[to], rows);
            for (std::size_t s = 0; s < stripes.size() && stripes[s].first < rows.end; ++s)
              if (stripes[s].end > rows.first)
                near[part][s].push_back({std::uint32_t(k), std::uint32_t(from)});
          });
    }
  });
  for (std::size_t part = 1; part < parts; ++part)
    for (std::size_t s = 0; s < stripes.size(); ++s) {
      near[0][s].insert(near[0][s].end(), near[part][s].begin(), near[part][s].end());
      near[part][s] = {};
    }
  return std::move(near[0]);
}

// Calls `add`(a, b, rows) for the segments `near` gives for `stripe` (rows: those of the stripe
// near the segment, not empty), in their order.
template <class LineOf, class Add>
void draw_segments(const ZoneLattice& lattice, ZoneRows stripe, std::span<const ZoneSegment> near,
                   LineOf line_of, Add add) {
  for (const ZoneSegment& segment : near) {
    const std::span<const Point> line = line_of(segment.line);
    const Point a = line[segment.from];
    const Point b = line.size() == 1 ? a : line[segment.from + 1];
    add(segment, a, b, lattice.rows_near(a, b, stripe));
  }
}

} // namespace tamix
