#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "com/unknown.h"
#include "data/table_context.h"
#include "host/cursor.h"

namespace host {

enum class CursorMode { search, update, insert };

// A cursor over the rows of `table` that pass `filter` (search and update), or an insert
// cursor. It answers as HostCursor and as HostFeatureCursor. With `records` a search cursor
// reads those records, in that order, each straight from its place in the files, in
// place of every record in record order; one the table does not have fails the Next that
// reaches it (E_INVALIDARG).
com::ComPtr<com::IUnknown> make_cursor(std::shared_ptr<const TableContext> table,
                                       HostQueryFilter* filter, CursorMode mode,
                                       std::optional<std::vector<int>> records = std::nullopt);

} // namespace host
