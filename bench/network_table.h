#pragma once

// A table like a network layer's for the benchmarks of its fields: an id, a name, a road class
// and the result field, every row holding a result of an earlier run.

#include <filesystem>
#include <string>

namespace tamix::bench {

// "bench-data/FOLDER/FILE" under the build folder, a table of `rows` rows whose road classes
// run from 0 to `classes` - 1. Made once and kept.
std::filesystem::path network_table(const std::string& folder, const std::string& file,
                                          int rows, int classes);

} // namespace tamix::bench
