#include "zone_cost_field.h"

#include "zone_contour.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tamix {

ZoneBlockPlan::ZoneBlockPlan(const ZoneLattice& lattice)
    : lattice_(lattice), layout_(lattice), marked_(layout_.count, false) {}

void ZoneBlockPlan::add_segment(Point a, Point b, ZoneRows rows) {
  // One column more on each side than the band of any row can reach.
  const double reach = lattice_.reach() * (1 + 1e-6);
  const double origin_x = lattice_.origin().x, spacing = lattice_.spacing();
  const long first_column =
      std::max(0L, long(std::floor((std::min(a.x, b.x) - reach - origin_x) / spacing)) - 1);
  const long end_column =
      std::min(long(lattice_.columns()),
               long(std::floor((std::max(a.x, b.x) + reach - origin_x) / spacing)) + 2);
  if (first_column >= end_column)
    return;
  constexpr std::uint32_t side = ZoneBlockLayout::side;
  for (std::uint32_t row = rows.first / side; row <= (rows.end - 1) / side; ++row)
    for (long column = first_column / side; column <= (end_column - 1) / side; ++column)
      marked_[std::size_t(row) * layout_.columns + std::size_t(column)] = true;
}

void ZoneBlockPlan::join(const ZoneBlockPlan& other) {
  for (std::size_t k = 0; k < marked_.size(); ++k)
    if (other.marked_[k])
      marked_[k] = true;
}

ZoneCostField::ZoneCostField(const ZoneBlockPlan& plan)
    : lattice_(plan.lattice()), layout_(plan.layout()), block_numbers_(layout_.count, 0) {
  std::uint32_t count = 0;
  for (std::size_t k = 0; k < layout_.count; ++k)
    if (plan.marked()[k])
      block_numbers_[k] = ++count;
  Block empty;
  std::fill(std::begin(empty.nearest2), std::end(empty.nearest2),
            static_cast<float>(lattice_.reach() * lattice_.reach()));
  std::fill(std::begin(empty.reach_cost), std::end(empty.reach_cost), contour_outside);
  blocks_.assign(count, empty);
  column_xs_.resize(lattice_.columns());
  for (std::uint32_t column = 0; column < lattice_.columns(); ++column)
    column_xs_[column] = lattice_.column_x(column);
}

void ZoneCostField::add_segment(Point a, Point b, float cost_a, float cost_b, ZoneRows rows) {
  const double reach2 = lattice_.reach() * lattice_.reach();
  const double radius2 = lattice_.radius() * lattice_.radius();
  const SegmentGauge gauge(a, b);
  // A point's reach cost changes only where the segment's cheaper end undercuts it; most points
  // near a segment were reached more cheaply by the one before it, and cost nothing more here.
  const float cheaper = std::min(cost_a, cost_b);
  const bool sloped = gauge.length2() > 0 && cost_a != cost_b;
  const double rise = double(cost_b) - cost_a;
  // The lowest cost of the segment within the radius of a point: the end toward the cheaper end
  // of the stretch the radius cuts out of the segment.
  const auto reach_cost = [&](const NearSegment& near) {
    if (!sloped)
      return cheaper;
    const double across2 = std::max(0.0, near.ex * near.ex + near.ey * near.ey -
                                             near.along * near.along * gauge.length2());
    const double half = std::sqrt(std::max(0.0, radius2 - across2) * gauge.per_length2());
    const double share =
        cost_b > cost_a ? std::max(0.0, near.along - half) : std::min(1.0, near.along + half);
    return static_cast<float>(cost_a + share * rise);
  };
  constexpr std::uint32_t side = ZoneBlockLayout::side;
  lattice_.for_each_row_near(
      a, b, rows, [&](std::uint32_t row, double y, std::uint32_t first, std::uint32_t end) {
        const SegmentGauge::Row on_row = gauge.on_row(y);
        const std::uint32_t* numbers =
            block_numbers_.data() + std::size_t(row / side) * layout_.columns;
        const std::uint32_t row_in_block = row % side * side;
        // The row's points block by block: one look-up of the block for its stretch of the row.
        for (std::uint32_t column = first; column < end;) {
          const std::uint32_t stretch_end = std::min(end, (column / side + 1) * side);
          Block& block = blocks_[numbers[column / side] - 1];
          const std::uint32_t at = row_in_block + column % side;
          float* __restrict nearest2 = block.nearest2 + at;
          float* __restrict costs = block.reach_cost + at;
          const double* __restrict xs = column_xs_.data() + column;
          const std::uint32_t count = stretch_end - column;
          // Nearly every point of the band is within reach and nearly none gets a lower reach
          // cost: the rare point whose cost may change is looked at again apart.
          int undercut = 0;
          const auto keep = [&](std::uint32_t k, double d2) {
            // Whether the point is within reach is all but certain; which distance is the least
            // is not, so that is a minimum, not a branch.
            if (d2 < reach2)
              nearest2[k] = std::min(nearest2[k], static_cast<float>(d2));
            undercut |= (d2 <= radius2) & (costs[k] > cheaper);
          };
          // Two points at a time: their distances in one vector of doubles (the same bits as one
          // by one), their single-precision values in one vector of floats.
          using Pair = double __attribute__((vector_size(2 * sizeof(double))));
          using Floats = float __attribute__((vector_size(2 * sizeof(float))));
          using Flags = int __attribute__((vector_size(2 * sizeof(int))));
          std::uint32_t k = 0;
          for (; k + 1 < count; k += 2) {
            Pair x;
            std::memcpy(&x, xs + k, sizeof x);
            const Pair d2 = gauge.distance2(x, on_row);
            // keep() for both points.
            Floats kept, reached;
            std::memcpy(&kept, nearest2 + k, sizeof kept);
            std::memcpy(&reached, costs + k, sizeof reached);
            const Floats d2_kept = __builtin_convertvector(d2, Floats);
            const Flags within = __builtin_convertvector(d2 < reach2, Flags);
            const Floats least = d2_kept < kept ? d2_kept : kept;
            const Floats kept_now = within ? least : kept;
            std::memcpy(nearest2 + k, &kept_now, sizeof kept_now);
            const Flags cut = __builtin_convertvector(d2 <= radius2, Flags) & (reached > cheaper);
            undercut |= cut[0] | cut[1];
          }
          if (k < count)
            keep(k, gauge.distance2(xs[k], on_row));
          if (undercut)
            for (std::uint32_t n = 0; n < count; ++n) {
              const NearSegment near = gauge.near(xs[n], on_row);
              if (near.distance2 <= radius2 && costs[n] > cheaper)
                costs[n] = std::min(costs[n], reach_cost(near));
            }
          column = stretch_end;
        }
      });
}

void ZoneCostField::reach_costs_of_row(std::uint32_t row, std::uint32_t first, std::uint32_t end,
                                       float* values) const {
  constexpr std::uint32_t side = ZoneBlockLayout::side;
  for (std::uint32_t column = first; column < end;) {
    const std::uint32_t block_end = std::min(end, (column / side + 1) * side);
    if (const Block* b = block(column, row))
      std::copy(b->reach_cost + ZoneBlockLayout::in_block(column, row),
                b->reach_cost + ZoneBlockLayout::in_block(block_end - 1, row) + 1,
                values + (column - first));
    else
      std::fill(values + (column - first), values + (block_end - first), contour_outside);
    column = block_end;
  }
}

std::vector<ZoneWindow> ZoneCostField::windows_within(std::span<const double> limits) const {
  // Each point widens the window of the lowest limit that holds it; a window then takes in those
  // of the lower limits.
  std::vector<ZoneWindow> windows(limits.size());
  constexpr std::uint32_t side = ZoneBlockLayout::side;
  for (std::size_t k = 0; k < block_numbers_.size(); ++k) {
    if (block_numbers_[k] == 0)
      continue;
    const Block& block = blocks_[block_numbers_[k] - 1];
    const std::uint32_t first_column = std::uint32_t(k % layout_.columns) * side;
    const std::uint32_t first_row = std::uint32_t(k / layout_.columns) * side;
    for (std::uint32_t at = 0; at < ZoneBlockLayout::points; ++at) {
      const float cost = block.reach_cost[at];
      if (cost > limits.back())
        continue;
      const auto lowest = std::lower_bound(limits.begin(), limits.end(), double(cost));
      if (lowest == limits.end())
        continue;
      ZoneWindow& w = windows[std::size_t(lowest - limits.begin())];
      w = ZoneWindow::joined(w, first_column + at % side, first_row + at / side);
    }
  }
  for (std::size_t k = 1; k < windows.size(); ++k)
    if (!windows[k - 1].empty())
      windows[k] = windows[k].empty() ? windows[k - 1] : windows[k].joined(windows[k - 1]);
  for (ZoneWindow& w : windows)
    w = lattice_.grown(w);
  return windows;
}

void ZoneCostField::zones_within(std::span<const double> limits, const ZoneWorkers& workers,
                                 const std::function<void(std::size_t, geos::Rings)>& each) const {
  const std::vector<ZoneWindow> windows = windows_within(limits);
  const float radius = float(lattice_.radius());
  const auto rings_within = [&](std::size_t k) -> geos::Rings {
    if (windows[k].empty())
      return {};
    // Inside: a reach cost within the limit (as the single-precision costs hold it).
    const float level = std::nextafter(float(limits[k]), contour_outside);
    return contour(
        lattice_, windows[k], level,
        [&](std::uint32_t row, std::uint32_t first, std::uint32_t end, float* values) {
          reach_costs_of_row(row, first, end, values);
        },
        [&](std::uint32_t column, std::uint32_t row) {
          return std::sqrt(nearest2(column, row)) - radius;
        });
  };
  // A batch of limits at a time, so that the rings held at once stay few with many limits.
  const std::size_t batch = std::max<std::size_t>(1, workers.count);
  std::vector<geos::Rings> rings;
  for (std::size_t first = 0; first < limits.size(); first += batch) {
    rings.assign(std::min(batch, limits.size() - first), {});
    work_apart(rings.size(), workers, [&](std::size_t k) { rings[k] = rings_within(first + k); });
    for (std::size_t k = 0; k < rings.size(); ++k)
      each(first + k, std::move(rings[k]));
  }
}

} // namespace tamix
