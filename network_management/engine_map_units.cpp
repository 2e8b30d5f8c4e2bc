#include "network_management/engine_map_units.h"

#include <utility>

namespace corvane {

std::int32_t EngineMapUnits(std::int32_t engine_unit_code) {
  // Engine unit code -> map-unit family, by the EPSG units behind the codes.
  static constexpr std::pair<std::int32_t, std::int32_t> families[] = {
      {1, 7},   {2, 7},                                                            // metres
      {3, 3},   {5, 3},   {16, 3},  {20, 3},  {24, 3},  {27, 3}, {28, 3}, {29, 3}, // feet
      {30, 3},  {35, 3},  {4, 8},                                                  // US survey foot
      {7, 9},                                                                      // nautical mile
      {8, 12},  {13, 12}, {17, 12}, {21, 12}, {25, 12},                            // chains
      {9, 11},  {14, 11}, {18, 11}, {22, 11}, {26, 11},                            // links
      {10, 0},  {11, 1}, // mile, kilometre
      {12, 4},  {15, 4},  {19, 4},  {23, 4},  {31, 4},  {32, 4}, {33, 4}, {34, 4}, // yards
      {37, 10},                                                                    // degree
  };
  for (const auto& [code, family] : families)
    if (code == engine_unit_code)
      return family;
  return 0;
}

} // namespace corvane
