/*
 * COM objects for one dataset: a table, or a feature class when the dataset has shapes, both built
 * on a shared TableContext. ClassBase implements the dataset, class and table interfaces. Each
 * entry point that can throw runs its work inside guarded and returns the HRESULT it gives.
 * Counts, selections, deletions and searches all reach records through matching_records or
 * make_cursor. Single rows are rebuilt by record number from freshly opened files. FeatureClass
 * adds the shape type, extent, feature-typed versions of the table calls and line merging.
 * make_table_object picks between the two by whether the dataset has shapes.
 */
#include "data/table_objects.h"

#include <string>
#include <utility>

#include "com/object.h"
#include "data/append_writer.h"
#include "data/cursors.h"
#include "data/field_objects.h"
#include "data/folder_files.h"
#include "data/host_error.h"
#include "data/line_merge.h"
#include "data/rows.h"
#include "data/selection_set.h"
#include "geometry/shape_access.h"
#include "host/line_merge.h"
#include "host/workspace.h"

namespace host {

namespace {

// Everything tables and feature classes do alike.
template <class Primary, class... Extra>
class ClassBase : public com::ComObject<Primary, Extra...> {
public:
  // The context is shared and const; the rows, buffers and cursors made here receive the same
  // pointer.
  explicit ClassBase(std::shared_ptr<const TableContext> table) : table_(std::move(table)) {}

  // HostDataset
  std::string Name() override { return table_->dataset().name(); }
  com::ComPtr<HostWorkspace> Workspace() override { return table_->workspace(); }
  bool CanDelete() override { return true; }
  com::HRESULT Delete() override {
    return guarded([&] {
      const auto& data = table_->dataset();
      // Appending writers open on this ".dbf" are closed before any of the dataset's files are
      // deleted. Scratch names take their own deletion path.
      close_appending_writers(data.dbf_path());
      if (is_scratch_name(data.name()))
        delete_scratch_files(data.folder(), data.name());
      else
        delete_dataset_files(data.folder(), data.name());
    });
  }

  // HostClass / HostObjectClass
  com::ComPtr<HostFields> Fields() override {
    com::ComPtr<HostFields> fields;
    // When reading the header fails, the result stays null, and FindField turns that into -1.
    guarded([&] { fields = table_->fields(); });
    return fields;
  }
  int FindField(const std::string& name) override {
    const auto fields = Fields();
    return fields ? fields->FindField(name) : -1;
  }
  com::HRESULT AddField(HostField* field) override {
    // field_change records the failure text that FieldChangeFailure reports afterwards.
    return field_change([&] {
      const FieldDefinition definition = definition_of(field);
      auto dbf = table_->dataset().open_dbf(true);
      dbf.add_column(to_dbf(definition));
      // Existing records take the field's default value, as a new row would.
      const auto initial = field->DefaultValue();
      // With no default value, the new column is left as add_column made it, and no records are
      // rewritten.
      if (initial.is_empty())
        return;
      // The column is looked up by name after it is added, since add_column returns no index here.
      const int column = dbf.find(definition.name);
      for (int record = 0; record < dbf.record_count(); ++record)
        dbf.write(record, column, initial);
    });
  }
  com::HRESULT DeleteField(HostField* field) override {
    return field_change([&] {
      const FieldDefinition definition = definition_of(field);
      auto dbf = table_->dataset().open_dbf(true);
      const int column = dbf.find(definition.name);
      if (column < 0)
        throw HostError("there is no field \"" + definition.name + "\" to delete",
                        com::E_INVALIDARG);
      // The ".dbf" must keep at least one column, so its only remaining column cannot be deleted.
      if (dbf.columns().size() == 1)
        throw HostError("the last field of " + dbf.path() + " cannot be deleted",
                        com::E_INVALIDARG);
      dbf.delete_column(column);
    });
  }
  std::string FieldChangeFailure() override { return field_change_failure_; }
  bool HasOID() override { return true; }
  std::string OIDFieldName() override { return table_->has_shapes() ? "FID" : "OID"; }
  std::string AliasName() override { return Name(); }
  com::HRESULT AddIndex(HostIndex* index) override {
    if (!index)
      return com::E_POINTER;
    // The index is only validated. Each field it names must exist, or the call gives E_INVALIDARG;
    // a null field list passes.
    return guarded([&] {
      const auto fields = index->Fields();
      for (int i = 0; fields && i < fields->FieldCount(); ++i)
        if (FindField(fields->Field(i)->Name()) < 0)
          throw HostError("an index names the field \"" + fields->Field(i)->Name() + "\", which " +
                              Name() + " does not have",
                          com::E_INVALIDARG);
    });
  }

  // HostTable
  com::HRESULT RowCount(HostQueryFilter* filter, std::int32_t* count) override {
    if (!count)
      return com::E_POINTER;
    // The record count is narrowed to 32 bits for the host interface.
    return guarded([&] { *count = static_cast<std::int32_t>(matching(filter).size()); });
  }
  com::HRESULT GetRow(std::int32_t oid, com::ComPtr<HostRow>* out) override {
    if (!out)
      return com::E_POINTER;
    return guarded([&] { *out = row(oid); });
  }
  com::HRESULT CreateRowBuffer(com::ComPtr<HostRowBuffer>* out) override {
    if (!out)
      return com::E_POINTER;
    // The buffer shares the context, so its fields follow the ".dbf" header at the time it is
    // made.
    return guarded([&] { *out = make_row_buffer(table_); });
  }
  com::HRESULT CreateRow(com::ComPtr<HostRow>* out) override {
    if (!out)
      return com::E_POINTER;
    return guarded([&] {
      const auto buffer = make_row_buffer(table_);
      // The new row takes the content a fresh buffer holds, is appended at once, and is then read
      // back by its new record number.
      const auto content = content_of(*table_, *table_->fields(), buffer.get());
      *out = row(table_->append(content.values, content.shape));
    });
  }
  com::HRESULT Search(HostQueryFilter* filter, bool, com::ComPtr<HostCursor>* out) override {
    return open(filter, CursorMode::search, out);
  }
  com::HRESULT Update(HostQueryFilter* filter, bool, com::ComPtr<HostCursor>* out) override {
    return open(filter, CursorMode::update, out);
  }
  com::HRESULT Insert(bool, com::ComPtr<HostCursor>* out) override {
    return open(nullptr, CursorMode::insert, out);
  }
  com::HRESULT DeleteSearchedRows(HostQueryFilter* filter) override {
    // The matching record numbers are collected in full before delete_records runs, so the
    // deletion does not change the records being scanned.
    return guarded([&] { table_->dataset().delete_records(matching(filter)); });
  }
  com::HRESULT Select(HostQueryFilter* filter, com::ComPtr<HostSelectionSet>* out) override {
    if (!out)
      return com::E_POINTER;
    return guarded([&] {
      // The record numbers become the selection's object ids, widened into int32 values.
      const auto ids = matching(filter);
      *out = make_selection_set(com::ComPtr<HostTable>(static_cast<HostTable*>(this)),
                                std::vector<std::int32_t>(ids.begin(), ids.end()));
    });
  }

protected:
  template <class CursorInterface>
  com::HRESULT open(HostQueryFilter* filter, CursorMode mode, com::ComPtr<CursorInterface>* out) {
    if (!out)
      return com::E_POINTER;
    return guarded(
        [&] { *out = make_cursor(table_, filter, mode).template as<CursorInterface>(); });
  }

  // Object ids are record numbers, checked against the ".dbf" count; the shape is read and wrapped
  // in the table's coordinate system.
  com::ComPtr<HostRow> row(std::int32_t oid) {
    const auto dbf = table_->dataset().open_dbf(false);
    if (oid < 0 || oid >= dbf.record_count())
      throw HostError("there is no row " + std::to_string(oid) + " in " + Name(),
                      com::E_INVALIDARG);
    com::ComPtr<HostGeometry> shape;
    if (table_->has_shapes())
      shape = make_geometry(table_->dataset().open_shp(false).read(oid),
                            table_->spatial_reference().get());
    return make_row(table_, table_->fields(), oid, dbf.read_record(oid), std::move(shape));
  }

  std::vector<int> matching(HostQueryFilter* filter) { return matching_records(*table_, filter); }

  template <class Body> com::HRESULT field_change(Body&& body) {
    // The message is kept on failure and cleared on success, so FieldChangeFailure always
    // describes the latest AddField or DeleteField.
    const auto result = guarded(std::forward<Body>(body));
    field_change_failure_ = com::FAILED(result) ? last_error_message() : std::string();
    return result;
  }

  std::shared_ptr<const TableContext> table_;
  std::string field_change_failure_;
};

class Table final : public ClassBase<HostTable, HostObjectClass, HostDataset> {
public:
  using ClassBase::ClassBase;
};

class FeatureClass final
    : public ClassBase<HostFeatureClass, HostTable, HostDataset, HostLineMerge> {
public:
  using ClassBase::ClassBase;
  using ClassBase::Insert;
  using ClassBase::Search;
  using ClassBase::Update;

  int ShapeType() override { return table_->shape_type(); }
  std::string ShapeFieldName() override { return "Shape"; }
  int FeatureType() override { return 1; }
  com::HRESULT FeatureCount(HostQueryFilter* filter, std::int32_t* count) override {
    // Features are rows, so the count is the table's row count for the same filter.
    return RowCount(filter, count);
  }
  com::HRESULT GetFeature(std::int32_t oid, com::ComPtr<HostFeature>* out) override {
    if (!out)
      return com::E_POINTER;
    return guarded([&] { *out = row(oid).as<HostFeature>(); });
  }
  com::HRESULT GetFeatures(const std::vector<std::int32_t>& oids, bool,
                           com::ComPtr<HostFeatureCursor>* out) override {
    if (!out)
      return com::E_POINTER;
    // An explicit id list goes to make_cursor with no filter and in search mode, so the cursor
    // visits those records only.
    return guarded([&] {
      *out = make_cursor(table_, nullptr, CursorMode::search,
                         std::vector<int>(oids.begin(), oids.end()))
                 .as<HostFeatureCursor>();
    });
  }
  com::HRESULT CreateFeatureBuffer(com::ComPtr<HostFeatureBuffer>* out) override {
    if (!out)
      return com::E_POINTER;
    return guarded([&] { *out = make_row_buffer(table_).as<HostFeatureBuffer>(); });
  }
  com::HRESULT CreateFeature(com::ComPtr<HostFeature>* out) override {
    com::ComPtr<HostRow> created;
    // out is written whenever it is given, even when CreateRow failed.
    const auto hr = CreateRow(&created);
    if (out)
      *out = created.as<HostFeature>();
    return hr;
  }
  com::HRESULT Search(HostQueryFilter* filter, bool, com::ComPtr<HostFeatureCursor>* out) override {
    return open(filter, CursorMode::search, out);
  }
  com::HRESULT Update(HostQueryFilter* filter, bool, com::ComPtr<HostFeatureCursor>* out) override {
    return open(filter, CursorMode::update, out);
  }
  com::HRESULT Insert(bool, com::ComPtr<HostFeatureCursor>* out) override {
    return open(nullptr, CursorMode::insert, out);
  }
  com::ComPtr<HostEnvelope> Extent() override {
    com::ComPtr<HostEnvelope> extent;
    // A failure leaves the extent null; the box comes from the ".shp" bounds, in the table's
    // coordinate system.
    guarded([&] {
      extent =
          make_geometry_as<HostEnvelope>(make_envelope(table_->dataset().open_shp(false).bounds()),
                                         table_->spatial_reference().get());
    });
    return extent;
  }

  // HostLineMerge
  com::HRESULT MergeLines(const std::vector<std::vector<std::int32_t>>& runs,
                          std::string* why) override {
    const auto result = guarded([&] {
      const Dataset& data = table_->dataset();
      // Appending writers are closed first, then the ".shp", ".shx" and ".dbf" are located by name
      // in the dataset's folder.
      close_appending_writers(data.dbf_path());
      merge_line_records({find_in_folder(data.folder(), data.name() + ".shp").string(),
                          find_in_folder(data.folder(), data.name() + ".shx").string(),
                          data.dbf_path()},
                         runs);
    });
    if (why)
      *why = com::FAILED(result) ? last_error_message() : std::string();
    return result;
  }
};

} // namespace

com::ComPtr<HostTable> make_table_object(std::shared_ptr<const TableContext> table) {
  // The choice rests on has_shapes alone: a dataset with shapes becomes a FeatureClass, any other
  // a Table.
  if (table->has_shapes())
    return com::make<FeatureClass>(std::move(table));
  return com::make<Table>(std::move(table));
}

} // namespace host
