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

namespace tamix {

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
        std::max(long(within.first), long(std::ceil((low_y - origin_.y) / spacing_)));
    const long end =
        std::min(long(within.end), long(std::floor((high_y - origin_.y) / spacing_)) + 1);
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

// The places within `r` of the segment from `a` to `b`, row by row. They are convex, so each row
// meets them in one stretch, whose ends lie on the circles around the segment's ends or on its
// two sides parallel to it; what every row shares is worked out once.
class Capsule {
public:
  Capsule(Point a, Point b, double r) : a_(a), b_(b), r_(r), dx_(b.x - a.x) {
    const double dy = b.y - a.y;
    if (dy != 0) {
      const double length = std::sqrt(dx_ * dx_ + dy * dy);
      per_dy_ = 1 / dy;
      across_x_ = -dy / length * r;
      across_y_ = dx_ / length * r;
    }
  }
  // The stretch [low, high] of the row at height `y`; false when there is none.
  bool on_row(double y, double& low, double& high) const {
    low = std::numeric_limits<double>::infinity();
    high = -low;
    // (Called once per end and side rather than in loops over lists, which the compiler builds
    // anew on the stack for every row.)
    const auto circle = [&](Point end) {
      const double left = r_ * r_ - (y - end.y) * (y - end.y);
      if (left >= 0) {
        const double half = std::sqrt(left);
        low = std::min(low, end.x - half);
        high = std::max(high, end.x + half);
      }
    };
    circle(a_);
    circle(b_);
    const auto parallel = [&](double side) {
      const double t = (y - a_.y - side * across_y_) * per_dy_;
      if (t >= 0 && t <= 1) {
        const double x = a_.x + side * across_x_ + t * dx_;
        low = std::min(low, x);
        high = std::max(high, x);
      }
    };
    if (per_dy_ != 0) {
      parallel(-1.0);
      parallel(1.0);
    }
    return low <= high;
  }

private:
  Point a_, b_;
  double r_, dx_;
  double per_dy_ = 0, across_x_ = 0, across_y_ = 0;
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
    const Number zero{}, one = zero + 1.0;
    // std::clamp(along, 0.0, 1.0) spelt so that it also compares vectors of values.
    const Number below = along(ex, row) < zero ? zero : along(ex, row);
    const Number t = one < below ? one : below;
    const Number fx = ex - t * dx_, fy = row.ey - t * dy_;
    return fx * fx + fy * fy;
  }

private:
  Point a_;
  double dx_, dy_, length2_, per_length2_;
};

template <class VisitRow>
void ZoneLattice::for_each_row_near(Point a, Point b, ZoneRows rows, VisitRow visit_row) const {
  // A hair wider than the reach, so that rounding never leaves out a point the exact test keeps.
  const Capsule band(a, b, reach_ * (1 + 1e-6));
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
    const long whole = long(first); // rounds toward 0: the ceiling of a positive value is one up
    const long first_column = first <= 0 ? 0 : whole + (double(whole) < first);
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
