/*
 * Builds the state that a dataset's table, row and cursor objects share, and turns a host query
 * filter into a test for that dataset's records. TableContext opens the ".dbf" (and the ".shp"
 * when there is one) on construction to learn the shape type and coordinate system, lists the
 * fields in host order, and writes rows by appending through AppendWriter or by writing single
 * records. RowFilter parses the where clause against ".dbf" columns, reads the sub-field list and
 * brings the filter geometry into the table's system. matching_records runs a RowFilter over every
 * record, using each record's stored box to skip shapes before reading them whole.
 */
#include "data/table_context.h"

#include <algorithm>

#include "data/append_writer.h"
#include "data/field_objects.h"
#include "data/host_error.h"
#include "geometry/ogr_bridge.h"
#include "geometry/shape_access.h"

namespace host {

TableContext::TableContext(Dataset dataset, com::ComPtr<HostWorkspace> workspace)
    : dataset_(std::move(dataset)), workspace_(std::move(workspace)) {
  // Opening the files checks their headers: a class whose files disagree with them is refused
  // here, before any caller reads or writes it.
  dataset_.open_dbf(false);
  if (dataset_.has_shapes()) {
    // Both values are read once here. Later calls to shape_type() and spatial_reference() use
    // these copies and do not reopen the files.
    shape_type_ = dataset_.open_shp(false).shape_type();
    reference_ = dataset_.spatial_reference();
  }
}

com::ComPtr<HostFields> TableContext::fields() const {
  std::vector<com::ComPtr<HostFieldEdit>> list;
  // The object id field is named "FID" in a feature class and "OID" in a plain table, the same
  // names OIDFieldName gives.
  list.push_back(make_oid_field(has_shapes() ? "FID" : "OID"));
  if (has_shapes())
    list.push_back(make_shape_field(shape_type_, reference_.get()));
  const auto dbf = dataset_.open_dbf(false);
  for (const auto& column : dbf.columns())
    list.push_back(make_field(from_dbf(column)));
  return make_fields(list);
}

int TableContext::append(const std::vector<com::Variant>& values, const Shape& shape) const {
  // A new AppendWriter is made for each call. The record number it returns is the new row's object
  // id, the number row() and GetRow look records up by.
  return AppendWriter(dataset_, shape_type_).append(values, shape);
}

void TableContext::store(int record, const std::vector<std::pair<int, com::Variant>>& values,
                         const Shape* shape) const {
  // The ".dbf" is opened, and the record number checked against it, only when there are column
  // values. A call with a shape alone goes straight to ShpFile::write with `record` as given.
  if (!values.empty()) {
    auto dbf = dataset_.open_dbf(true);
    if (record < 0 || record >= dbf.record_count())
      throw HostError("there is no record " + std::to_string(record) + " in " + dbf.path(),
                      com::E_INVALIDARG);
    for (const auto& [column, value] : values)
      dbf.write(record, column, value);
  }
  if (shape)
    dataset_.open_shp(true).write(record, *shape);
}

RowFilter::RowFilter(const TableContext& table, HostQueryFilter* filter) {
  // With no filter, every member keeps its default: no area, the shape fetched and
  // fetched_columns_ null, meaning all columns.
  if (!filter)
    return;
  const auto dbf = table.dataset().open_dbf(false);
  where_ = WhereClause::parse(
      filter->WhereClause(), [&](const std::string& name) -> std::optional<WhereClause::Column> {
        const int column = dbf.find(name);
        if (column < 0)
          return std::nullopt;
        const int type = from_dbf(dbf.columns()[static_cast<std::size_t>(column)]).type;
        return WhereClause::Column{column, type == field_string || type == field_date};
      });
  read_sub_fields(table, filter->SubFields());
  if (!table.has_shapes())
    return;
  // An output system equal to the table's is dropped, so a null output_ always means shapes stay
  // as stored.
  output_ = filter->OutputSpatialReference("Shape");
  if (output_ && table.spatial_reference() && output_->IsEqual(table.spatial_reference().get()))
    output_ = nullptr;

  const auto spatial = com::ComPtr<HostQueryFilter>(filter).as<HostSpatialFilter>();
  if (!spatial || !spatial->Geometry())
    return;
  if (spatial->SpatialRel() != spatial_rel_intersects)
    throw HostError("only the spatial relation \"intersects\" (1) can be searched, not " +
                        std::to_string(spatial->SpatialRel()),
                    com::E_INVALIDARG);
  // The geometry is cloned so that Project changes the copy, not the caller's filter. Projection
  // happens only when both sides have a coordinate system; otherwise coordinates are taken as they
  // are.
  auto geometry = spatial->Geometry()->Clone();
  if (table.spatial_reference() && geometry->SpatialReference()) {
    const auto projected = geometry->Project(table.spatial_reference().get());
    if (com::FAILED(projected))
      throw HostError("the filter geometry cannot be projected");
  }
  area_ = shape_of(geometry.get());
  // The box is kept so that matches and may_match can test boxes without recomputing it for each
  // record.
  area_box_ = area_->bounds();
}

void RowFilter::read_sub_fields(const TableContext& table, const std::string& names) {
  std::vector<std::string> listed;
  // Splits on commas and trims spaces around each name; empty pieces are dropped. For " A ,B", the
  // first piece ends at 3 and gives "A"; for the second, find returns npos, clipped to 5, giving
  // "B"; start becomes 6 and the loop stops. The `<=` lets a piece that ends the string be read.
  for (std::size_t start = 0; start <= names.size();) {
    const std::size_t end = std::min(names.find(',', start), names.size());
    const std::size_t first = names.find_first_not_of(' ', start);
    if (first < end)
      listed.push_back(names.substr(first, names.find_last_not_of(' ', end - 1) + 1 - first));
    start = end + 1;
  }
  // An empty list or one holding "*" keeps the defaults: the shape and every column.
  if (listed.empty() || std::ranges::find(listed, "*") != listed.end())
    return;
  const auto fields = table.fields();
  std::vector<int> columns;
  // Once names are listed, the shape is handed out only when the list names it.
  fetches_shape_ = false;
  for (const auto& name : listed) {
    const int index = fields->FindField(name);
    if (index < 0)
      throw HostError("a search asks for the field \"" + name + "\", which " +
                          table.dataset().name() + " does not have",
                      com::E_INVALIDARG);
    // Host index 1 is the shape only in a feature class. The object id (index 0) adds nothing to
    // the columns.
    if (table.has_shapes() && index == 1)
      fetches_shape_ = true;
    else if (index >= table.first_column())
      columns.push_back(index - table.first_column());
  }
  // Sorting and removing duplicates gives each column once, in column order. With first_column 2,
  // host indexes 4, 2, 4 become 2, 0, 2 and then {0, 2}.
  std::ranges::sort(columns);
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  fetched_columns_ = std::move(columns);
}

bool RowFilter::matches(const WhereClause::Values& value_of, const Shape* shape) const {
  if (area_) {
    // The cheap box test runs first; a rejected shape never reaches relate.
    if (!shape || !shape->bounds().intersects(area_box_))
      return false;
    // A box filter is answered by the box test alone for points; shapes that only share the
    // box with it are tested exactly.
    if (!(area_->type == geometry_envelope && shape->type == geometry_point) &&
        !relate(*area_, *shape, Relation::intersects))
      return false;
  }
  return where_.matches(value_of);
}

bool RowFilter::may_match(const ShpFile& shp, int record) const {
  if (!area_)
    return true;
  const auto box = shp.stored_bounds(record);
  // No stored box (point, null, short or invalid record) cannot rule a record out, so it is kept
  // and read whole.
  return !box || box->intersects(area_box_);
}

std::vector<int> matching_records(const TableContext& table, HostQueryFilter* filter) {
  const RowFilter row_filter(table, filter);
  const auto dbf = table.dataset().open_dbf(false);
  std::vector<int> records;
  // The all-rows path reads no shapes and no column values, only the record count.
  if (row_filter.selects_all()) {
    for (int r = 0; r < dbf.record_count(); ++r)
      records.push_back(r);
    return records;
  }
  std::optional<ShpFile> shp;
  if (row_filter.needs_shape())
    shp.emplace(table.dataset().open_shp(false));
  for (int r = 0; r < dbf.record_count(); ++r) {
    // The header box is checked before the shape is read, so records far from the area cost no
    // full read.
    if (shp && !row_filter.may_match(*shp, r))
      continue;
    std::optional<Shape> shape;
    if (shp)
      shape = shp->read(r);
    // Column values are read through the callback, only for the columns the where clause asks for.
    if (row_filter.matches([&](int column) { return dbf.read(r, column); },
                           shape ? &*shape : nullptr))
      records.push_back(r);
  }
  return records;
}

} // namespace host
