/*
 * Counts a layer's links as all its features, asked for with a null filter; check_call handles a
 * failing call.
 */
#include "network_management/link_count.h"

#include "network/state/handler_end.h"

namespace corvane {

std::int32_t LinkCount(host::HostFeatureClass& features) {
  std::int32_t feature_count = 0;
  check_call(features.FeatureCount(nullptr, &feature_count), "FeatureClass.FeatureCount");
  return feature_count;
}

} // namespace corvane
