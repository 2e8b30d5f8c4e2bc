#pragma once

#include <cstdint>
#include <vector>

#include "com/numbers.h"
#include "network/state/shared_state.h"

namespace corvane {

// The link a row of a link list names: a closed road's row is its link; a temporary speed's
// stored link number beyond 32 bits names no link.
inline std::int32_t link_number(std::int32_t link) {
  return link;
}
inline std::int32_t link_number(const TempSpeedRow& row) {
  return com::to_int32(row.Link).value_or(0);
}

// The links of `rows`, in their order: what the markers show.
template <class Row> std::vector<std::int32_t> links_of(const std::vector<Row>& rows) {
  std::vector<std::int32_t> links;
  for (const auto& row : rows)
    links.push_back(link_number(row));
  return links;
}

} // namespace corvane
