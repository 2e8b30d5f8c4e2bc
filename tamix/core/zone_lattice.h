#pragma once

// The lattice of sample points that zone polygons are drawn on.
//
// A zone is every place within the widening radius of the network reached within its limit: the
// union of discs around every reached point. Rather than uniting thousands of widened links
// (seconds on a city), the network is sampled at points half the radius apart: a field over the
// lattice keeps at each point the distance to the nearest piece of network and what the zone
// needs besides (the reach cost, zone_cost_field.h, or the nearest owner, zone_owner_field.h),
// and the zone's outline is followed cell by cell with the crossing on each cell side placed by
// linear interpolation (zone_contour.h). The network is drawn into a field in stripes of rows
// (zone_stripes.h).
//
// The lattice is the points `spacing` apart in columns and rows from an origin, over the box of
// what is drawn grown by a margin, and the windows of columns and rows an outline is looked for
// in.
//
// The margin is what makes the outlines close and come out right: a point next to one within
// the radius is never farther than two spacings beyond the radius from what is drawn, so
// distances are kept exactly up to there (the reach) and capped beyond; the border of the
// lattice lies a spacing farther still, out of reach of anything in the box, so no outline ever
// meets it.

#include "graph.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tamix {

// std::floor and std::ceil of a value within the range of long, as a long, without the call to
// the library that a build for the oldest processors of the kind makes of them: a zone takes
// them for every segment and stripe.
inline long floor_to_long(double value) {
  const long whole = long(value); // rounds toward 0
  return whole - (double(whole) > value);
}
inline long ceil_to_long(double value) {
  const long whole = long(value);
  return whole + (double(whole) < value);
}

// Rows [first, end) of points.
struct ZoneRows {
  std::uint32_t first = 0, end = 0;
};

// The point columns and rows [first, end) an outline is looked for in; empty when first == end.
struct ZoneWindow {
  std::uint32_t first_column = 0, end_column = 0, first_row = 0, end_row = 0;
  bool empty() const { return first_column >= end_column; }
  bool overlaps(const ZoneWindow& other) const;
  ZoneWindow joined(const ZoneWindow& other) const;
  // `window` with the point at `column`, `row`.
  static ZoneWindow joined(const ZoneWindow& window, std::uint32_t column, std::uint32_t row);
};

// What one point of the lattice sees of a segment near it: its offset from the segment's start,
// how far along the segment (0 at the start, 1 at the end, beyond on either side) its foot
// falls, and its squared distance to the segment.
struct NearSegment {
  double ex, ey, along, distance2;
};

class ZoneLattice {
public:
  // Points over the box from `low` to `high` grown by the margin, at most `most_points` of them
  // (a larger box gets a wider spacing than half the radius). Raises out_of_bounds for a radius
  // that is not positive.
  ZoneLattice(Point low, Point high, double radius, std::size_t most_points);

  Point origin() const { return origin_; } // the point of column 0, row 0
  double radius() const { return radius_; }
  double spacing() const { return spacing_; }
  // Distances are exact up to here and capped beyond.
  double reach() const { return reach_; }
  std::uint32_t columns() const { return columns_; }
  std::uint32_t rows() const { return rows_; }
  std::size_t point_count() const { return std::size_t(columns_) * rows_; }
  Point point(std::uint32_t column, std::uint32_t row) const {
    return {origin_.x + column * spacing_, origin_.y + row * spacing_};
  }
  // By two points on every side, within the lattice: the cells around every point of the window
  // are looked at, and the outline through them closes.
  ZoneWindow grown(ZoneWindow window) const;

  // The rows of `within` that hold a point within reach of the segment from `a` to `b` (empty:
  // first >= end). Most segments are far from most stripes, so this comes first, before anything
  // else is worked out for a segment.
  ZoneRows rows_near(Point a, Point b, ZoneRows within) const {
    const double low_y = std::min(a.y, b.y) - reach_, high_y = std::max(a.y, b.y) + reach_;
    const long first =
        std::max(long(within.first), ceil_to_long((low_y - origin_.y) / spacing_));
    const long end =
        std::min(long(within.end), floor_to_long((high_y - origin_.y) / spacing_) + 1);
    if (first >= end)
      return {};
    return {std::uint32_t(first), std::uint32_t(end)};
  }
  // Calls `add`(from, to, near) for the segments of `line` from point `from` to point `to` (a
  // line of one point: one segment from it to itself) that come near rows of `within`, `near`
  // those rows. Most segments are far from most stripes: they are passed over here.
  template <class Add>
  void for_each_segment_near(std::span<const Point> line, ZoneRows within, Add add) const {
    const auto near = [&](std::size_t from, std::size_t to) {
      const ZoneRows rows = rows_near(line[from], line[to], within);
      if (rows.first < rows.end)
        add(from, to, rows);
    };
    if (line.size() == 1)
      near(0, 0);
    for (std::size_t k = 1; k < line.size(); ++k)
      near(k - 1, k);
  }
  // Calls `visit_row`(row, y, first, end) for the rows of `rows` (as rows_near gives them) that
  // come near the segment from `a` to `b`, `y` the row's height and columns [first, end) the
  // points of the row within reach of the segment, and a few just beyond (the caller compares
  // the squared distance).
  template <class VisitRow>
  void for_each_row_near(Point a, Point b, ZoneRows rows, VisitRow visit_row) const;
  // Calls `visit`(row, column, NearSegment) for the points for_each_row_near gives, row by row
  // from left to right.
  template <class Visit>
  void for_each_point_near(Point a, Point b, ZoneRows rows, Visit visit) const;
  double column_x(std::uint32_t column) const { return origin_.x + column * spacing_; }

private:
  Point origin_;
  double radius_;
  double spacing_;
  double reach_;
  std::uint32_t columns_;
  std::uint32_t rows_;
};

// Row by row, a stretch that holds the places within `r` of the segment from `a` to `b`, found
// without a root: those places lie within the segment's box grown by `r` and within the slab of
// the places within `r` of its line, and each row meets both in one stretch. Near the segment's
// ends the stretch holds a little more (the corners of the box within the slab), which the
// caller's test of each point leaves as it was; a root per row and end cost more than those
// few points.
class SegmentBand {
public:
  SegmentBand(Point a, Point b, double r)
      : a_(a), low_(std::min(a.x, b.x) - r), high_(std::max(a.x, b.x) + r) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // The slab's stretch of a row is r * length / |dy| either side of its line: it narrows the
    // box only where that is less than the box's width (never for a level segment).
    const double across = r * std::sqrt(dx * dx + dy * dy);
    if (std::abs(dy) * (high_ - low_) > across) {
      per_y_ = dx / dy;
      half_ = across / std::abs(dy);
    }
  }
  // The stretch [low, high] of the row at height `y`; false when there is none.
  bool on_row(double y, double& low, double& high) const {
    low = low_;
    high = high_;
    if (per_y_ == per_y_) {
      const double middle = a_.x + (y - a_.y) * per_y_;
      low = std::max(low, middle - half_);
      high = std::min(high, middle + half_);
    }
    return low <= high;
  }

private:
  Point a_;
  double low_, high_;
  double per_y_ = std::numeric_limits<double>::quiet_NaN(); // NaN: the box alone
  double half_ = 0;
};

// A segment measured from the points of a lattice row by row: what every point of a row shares
// is worked out once per row (`on_row`), the rest per point (`near`).
class SegmentGauge {
public:
  SegmentGauge(Point a, Point b)
      : a_(a), dx_(b.x - a.x), dy_(b.y - a.y), length2_(dx_ * dx_ + dy_ * dy_),
        per_length2_(length2_ > 0 ? 1 / length2_ : 0) {}

  double length2() const { return length2_; }
  double per_length2() const { return per_length2_; }

  struct Row {
    double ey, ey_dy;
  };
  Row on_row(double y) const {
    const double ey = y - a_.y;
    return {ey, ey * dy_};
  }
  // How far along the segment the foot of the point `ex` from its start falls.
  template <class Number> Number along(Number ex, const Row& row) const {
    return (ex * dx_ + row.ey_dy) * per_length2_;
  }
  // The point at `x` of `row`. Squared distances decide; a root is taken only for a value that
  // is kept.
  NearSegment near(double x, const Row& row) const {
    const double ex = x - a_.x;
    return {ex, row.ey, along(ex, row), distance2(x, row)};
  }
  // Its squared distance alone, for one point (a double) or for several at once (a vector of
  // doubles, GCC's vector extension), the same bits for each as for the point alone.
  template <class Number> Number distance2(Number x, const Row& row) const {
    const Number ex = x - a_.x;
    const Number t = clamped_to_segment(along(ex, row));
    const Number fx = ex - t * dx_, fy = row.ey - t * dy_;
    return fx * fx + fy * fy;
  }

private:
  // std::clamp(along, 0.0, 1.0), spelt so that it also compares vectors of values.
  template <class Number> static Number clamped_to_segment(Number along) {
    const Number zero{}, one = zero + 1.0;
#ifdef __SSE2__
    // For two doubles the processor's minimum and maximum pick as these comparisons do (the
    // second operand where they are false), in one instruction each rather than a blend of
    // masks, which the compiler makes of the comparisons.
    if constexpr (sizeof(Number) == sizeof(__m128d))
      return _mm_min_pd(one, _mm_max_pd(zero, along));
#endif
    const Number below = zero > along ? zero : along;
    return one < below ? one : below;
  }

  Point a_;
  double dx_, dy_, length2_, per_length2_;
};

template <class VisitRow>
void ZoneLattice::for_each_row_near(Point a, Point b, ZoneRows rows, VisitRow visit_row) const {
  // A hair wider than the reach, so that rounding never leaves out a point the exact test keeps.
  const SegmentBand band(a, b, reach_ * (1 + 1e-6));
  const double per_spacing = 1 / spacing_;
  for (std::uint32_t row = rows.first; row < rows.end; ++row) {
    const double y = origin_.y + row * spacing_;
    // The columns within reach of the segment: a band, not a box, so that the caller's test of
    // each point hardly ever fails.
    double low_x = 0, high_x = 0;
    if (!band.on_row(y, low_x, high_x))
      continue;
    const double first = (low_x - origin_.x) * per_spacing,
                 last = (high_x - origin_.x) * per_spacing;
    if (last < 0 || first >= columns_)
      continue;
    const long first_column = first <= 0 ? 0 : ceil_to_long(first);
    const long end_column = std::min(long(columns_), long(last) + 1);
    if (first_column < end_column)
      visit_row(row, y, std::uint32_t(first_column), std::uint32_t(end_column));
  }
}

template <class Visit>
void ZoneLattice::for_each_point_near(Point a, Point b, ZoneRows rows, Visit visit) const {
  const SegmentGauge gauge(a, b);
  for_each_row_near(a, b, rows,
                    [&](std::uint32_t row, double y, std::uint32_t first, std::uint32_t end) {
                      const SegmentGauge::Row on_row = gauge.on_row(y);
                      for (std::uint32_t column = first; column < end; ++column)
                        visit(row, column, gauge.near(column_x(column), on_row));
                    });
}

} // namespace tamix
