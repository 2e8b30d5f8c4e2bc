#pragma once

namespace corvane {

// What one change of a settings list (a closure, a temporary speed) did to the file as it was:
// written; nothing to write (the road closed already, or no row to take out); refused, the list
// holding all the rows it can; or not written, the file left as it was.
enum class ListChange { written, unchanged, full, failed };

} // namespace corvane
