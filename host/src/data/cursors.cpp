/*
 * Serves a table's rows through COM cursors. Search and update cursors read the .dbf, and the .shp
 * when the table has shapes, record by record. Insert cursors append through an AppendWriter that
 * the first insert creates. A record first passes the filter's check on the shape file, then its
 * full match on values and shape, and only then becomes a row holding the fetched values and, if
 * asked for, a geometry. next_ and current_ keep the reading position between calls, and a delete
 * rewrites the set and reopens the files.
 */
#include "data/cursors.h"

#include <optional>
#include <vector>

#include "com/object.h"
#include "data/append_writer.h"
#include "data/host_error.h"
#include "data/rows.h"
#include "geometry/shape_access.h"

namespace host {

namespace {

class Cursor final : public com::ComObject<HostCursor, HostFeatureCursor> {
public:
  Cursor(std::shared_ptr<const TableContext> table, HostQueryFilter* filter, CursorMode mode,
         std::optional<std::vector<int>> records)
      : table_(std::move(table)), filter_(*table_, filter), mode_(mode), fields_(table_->fields()),
        records_(std::move(records)) {
    // Insert cursors never read, so they open no file; opening goes through Dataset::open_dbf,
    // which first closes any appending writers on the table.
    if (mode_ != CursorMode::insert)
      open_files();
  }

  com::ComPtr<HostFields> Fields() override { return fields_; }

  com::HRESULT NextRow(com::ComPtr<HostRow>* out) override {
    if (!out)
      return com::E_POINTER;
    *out = nullptr;
    if (mode_ == CursorMode::insert)
      return com::E_UNEXPECTED;
    // next() can throw, for a listed record the table lacks or a shape that cannot be projected;
    // it runs inside guarded, whose failing HRESULT is returned as it is.
    const auto hr = guarded([&] { *out = next(); });
    if (com::FAILED(hr))
      return hr;
    // S_FALSE with a null row marks the end of the records.
    return *out ? com::S_OK : com::S_FALSE;
  }
  com::HRESULT NextFeature(com::ComPtr<HostFeature>* out) override {
    if (!out)
      return com::E_POINTER;
    // A table without shapes has no features to hand out.
    if (!table_->has_shapes())
      return com::E_NOINTERFACE;
    com::ComPtr<HostRow> row;
    const auto hr = NextRow(&row);
    *out = row.as<HostFeature>();
    return hr;
  }

  com::HRESULT UpdateRow(HostRow* row) override {
    if (mode_ != CursorMode::update)
      return com::E_UNEXPECTED;
    if (!row)
      return com::E_POINTER;
    // The row writes itself back; the cursor only checks that it is an update cursor.
    return row->Store();
  }
  com::HRESULT UpdateFeature(HostFeature* feature) override { return UpdateRow(feature); }

  com::HRESULT DeleteRow() override {
    // current_ is -1 before the first row and after each delete, so a second DeleteRow without a
    // NextRow in between fails.
    if (mode_ != CursorMode::update || current_ < 0)
      return com::E_UNEXPECTED;
    return guarded([&] {
      // The files are closed before the set is rewritten and opened again after it, so later reads
      // see the shortened table.
      close_files();
      table_->dataset().delete_records({current_});
      // The records after it moved up one: read on from the same number.
      next_ = current_;
      current_ = -1;
      open_files();
    });
  }
  com::HRESULT DeleteFeature() override { return DeleteRow(); }

  com::HRESULT InsertRow(HostRowBuffer* buffer, std::int32_t* id) override {
    return insert(buffer, id);
  }
  com::HRESULT InsertFeature(HostFeatureBuffer* buffer, std::int32_t* id) override {
    return insert(buffer, id);
  }
  // Inserts are visible at once (see AppendWriter); Flush writes the headers now.
  com::HRESULT Flush() override {
    if (writer_)
      writer_->close();
    return com::S_OK;
  }

private:
  // The record to read next, none at the end.
  std::optional<int> next_record() {
    // Without a record list, next_ counts the file's own records: with 3 records it hands out 0, 1
    // and 2, then none.
    if (!records_)
      return next_ < dbf_->record_count() ? std::optional<int>(next_++) : std::nullopt;
    if (static_cast<std::size_t>(next_) == records_->size())
      return std::nullopt;
    const int record = (*records_)[static_cast<std::size_t>(next_++)];
    // A listed number is checked only when it is reached, so the rows before it are still read.
    if (record < 0 || record >= dbf_->record_count())
      throw HostError("there is no row " + std::to_string(record) + " in " +
                          table_->dataset().name(),
                      com::E_INVALIDARG);
    return record;
  }

  com::ComPtr<HostRow> next() {
    while (const auto next_one = next_record()) {
      const int record = *next_one;
      // may_match looks at the shape file alone and drops a record before any value or shape is
      // read.
      if (shp_ && !filter_.may_match(*shp_, record))
        continue;
      std::optional<Shape> shape;
      // The shape is read only when the row hands it out or the filter tests it.
      if (shp_ && (filter_.fetches_shape() || filter_.needs_shape()))
        shape = shp_->read(record);
      const auto value_of = [&](int column) { return dbf_->read(record, column); };
      if (!filter_.matches(value_of, shape ? &*shape : nullptr))
        continue;
      current_ = record;
      com::ComPtr<HostGeometry> geometry;
      if (shape && filter_.fetches_shape()) {
        geometry = make_geometry(std::move(*shape), table_->spatial_reference().get());
        // When the filter sets an output reference, the geometry is projected into it before the
        // row is made.
        if (const auto output = filter_.output_reference()) {
          if (com::FAILED(geometry->Project(output.get())))
            throw HostError("a shape of " + table_->dataset().name() +
                            " cannot be projected (record " + std::to_string(record) + ")");
        }
      }
      return make_row(table_, fields_, record, values(record), std::move(geometry));
    }
    return nullptr;
  }

  // The values of the columns the filter fetches, Empty in the others.
  std::vector<com::Variant> values(int record) const {
    const auto& fetched = filter_.fetched_columns();
    // With no fetched list, every column is read.
    if (!fetched)
      return dbf_->read_record(record);
    std::vector<com::Variant> values(dbf_->columns().size());
    for (const int column : *fetched)
      values[static_cast<std::size_t>(column)] = dbf_->read(record, column);
    return values;
  }

  com::HRESULT insert(HostRowValues* buffer, std::int32_t* id) {
    if (mode_ != CursorMode::insert)
      return com::E_UNEXPECTED;
    return guarded([&] {
      if (!writer_)
        writer_.emplace(table_->dataset(), table_->shape_type());
      const auto content = content_of(*table_, *fields_, buffer);
      const int record = writer_->append(content.values, content.shape);
      if (id)
        *id = record;
    });
  }

  void open_files() {
    dbf_.emplace(table_->dataset().open_dbf(false));
    if (table_->has_shapes())
      shp_.emplace(table_->dataset().open_shp(false));
  }
  void close_files() {
    dbf_.reset();
    shp_.reset();
  }

  std::shared_ptr<const TableContext> table_;
  RowFilter filter_;
  CursorMode mode_;
  com::ComPtr<HostFields> fields_;
  std::optional<DbfFile> dbf_;
  std::optional<ShpFile> shp_;
  std::optional<AppendWriter> writer_;
  std::optional<std::vector<int>> records_;
  // The next record, or the place in `records_` of the next one.
  int next_ = 0;
  int current_ = -1;
};

} // namespace

com::ComPtr<com::IUnknown> make_cursor(std::shared_ptr<const TableContext> table,
                                       HostQueryFilter* filter, CursorMode mode,
                                       std::optional<std::vector<int>> records) {
  return com::make<Cursor>(std::move(table), filter, mode, std::move(records)).as<com::IUnknown>();
}

} // namespace host
