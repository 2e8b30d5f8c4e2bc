/*
 * Finds where a marker stands on a link, as a fraction of the link's length: one point from a
 * single feature, or many points read through one feature cursor. LinkMarkers collects markers
 * with add; read then fills in their points, and draw and points use those points afterwards.
 * Calling draw before read draws nothing, because every point is still null until read sets it.
 */
#include "common/mark_link_midpoint.h"

#include <algorithm>
#include <numeric>

#include "common/marker_graphic.h"
#include "host/cursor.h"
#include "network/state/handler_end.h"

namespace corvane {

namespace {

constexpr int no_extension = 0;

std::int32_t feature_count(host::HostFeatureClass* network_features) {
  std::int32_t count = 0;
  check_call(network_features->FeatureCount(nullptr, &count), "FeatureClass.FeatureCount");
  return count;
}

// Feature link - 1, or null when the feature class has no such feature.
com::ComPtr<host::HostFeature> link_feature(host::HostFeatureClass* network_features,
                                            std::int32_t link) {
  // Links are numbered from 1 and features from 0, so link 1 is feature 0. A link of 0, a negative
  // link or one beyond the count gives null rather than a failing host call.
  if (link < 1 || link > feature_count(network_features))
    return nullptr;
  com::ComPtr<host::HostFeature> feature;
  check_call(network_features->GetFeature(link - 1, &feature), "FeatureClass.GetFeature");
  return require(feature, "FeatureClass.GetFeature");
}

} // namespace

com::ComPtr<host::HostPoint> LinkPointAt(host::HostFeature* link, double ratio) {
  const auto curve =
      require_as<host::HostCurve>(require(link->ShapeCopy(), "Feature.Shape"), "Shape as Curve");
  const auto point = create<host::HostPoint>(host::PointClass);
  // The point takes the curve's spatial reference before the query, so it lies in the shape's own
  // coordinates both when a marker is placed and when it is removed.
  point->SetSpatialReference(curve->SpatialReference().get());
  // With the `true` argument, ratio is taken as a share of the curve's length, so 0.5 is the
  // middle of a link whatever its length.
  check_call(curve->QueryPoint(no_extension, ratio, true, point.get()), "Curve.QueryPoint");
  return point;
}

com::ComPtr<host::HostPoint> LinkMarkerPoint(host::HostFeatureClass* network_features,
                                             std::int32_t link, double ratio) {
  const auto feature = link_feature(network_features, link);
  return feature ? LinkPointAt(feature.get(), ratio) : nullptr;
}

void LinkMarkers::add(std::int32_t link, double ratio, std::string_view kind) {
  markers_.push_back({link, ratio, kind, nullptr});
}

void LinkMarkers::read(host::HostFeatureClass* network_features) {
  if (markers_.empty())
    return;
  const std::int32_t count = feature_count(network_features);
  // The markers the layer has a link for, in link order, so that the features are read in the
  // order they lie in the files.
  std::vector<std::size_t> order(markers_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Markers whose link is out of range are left out of the order and keep a null point, which draw
  // skips and points returns as null.
  std::erase_if(order,
                [&](std::size_t at) { return markers_[at].link < 1 || markers_[at].link > count; });
  if (order.empty())
    return;
  // The stable sort keeps markers of one link in the order they were added, so that several
  // markers on one link share one feature read.
  std::ranges::stable_sort(order, {}, [&](std::size_t at) { return markers_[at].link; });

  // Each link read by its id: a marker far into a large layer costs what one near its start
  // does, and the links between them are never read.
  std::vector<std::int32_t> ids;
  // Sorted equal links lie next to each other, so ids holds each link once: links 3, 3 and 7 give
  // ids 2 and 6.
  for (const auto at : order)
    if (ids.empty() || ids.back() != markers_[at].link - 1)
      ids.push_back(markers_[at].link - 1);
  com::ComPtr<host::HostFeatureCursor> cursor;
  check_call(network_features->GetFeatures(ids, false, &cursor), "FeatureClass.GetFeatures");
  require(cursor, "FeatureClass.GetFeatures");
  // Each feature taken from the cursor serves the whole run of markers that share the next link in
  // sorted order, and then the loop moves on past that run.
  for (auto next = order.begin(); next != order.end();) {
    com::ComPtr<host::HostFeature> feature;
    const auto result = cursor->NextFeature(&feature);
    check_call(result, "FeatureCursor.NextFeature");
    // A result other than S_OK, such as the end of the cursor, counts as a missing feature and
    // ends the handler through require.
    require(result == com::S_OK ? feature : nullptr, "FeatureCursor.NextFeature");
    const auto link = markers_[*next].link;
    for (; next != order.end() && markers_[*next].link == link; ++next)
      markers_[*next].point = LinkPointAt(feature.get(), markers_[*next].ratio);
  }
}

void LinkMarkers::draw(host::HostMap* map, std::string_view kind) const {
  for (const auto& marker : markers_)
    if (marker.kind == kind && marker.point)
      AddMarkerGraphic(map, marker.point.get(), kind);
}

std::vector<com::ComPtr<host::HostPoint>> LinkMarkers::points() const {
  std::vector<com::ComPtr<host::HostPoint>> found;
  found.reserve(markers_.size());
  for (const auto& marker : markers_)
    found.push_back(marker.point);
  return found;
}

} // namespace corvane
