/*
 * Rewrites a shapefile set without its dropped records and with added ones, building the new files
 * whole in memory. SetRecords finishes any pending replacement, checks the index, and then reads
 * the ".shp", ".shx" and ".dbf" whole, refusing a table whose count disagrees with the index.
 * build copies the old headers and appends each kept record and then each added one, so shapes and
 * rows stay in step, and afterwards fixes the lengths, counts and box. rewrite_set writes the
 * result into ReplacingFiles and hands them to replace_after_read_back, which checks them before
 * the old files are replaced.
 */
#include "data/set_rewrite.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>

#include "com/hresult.h"
#include "data/host_error.h"
#include "data/record_bytes.h"
#include "data/replace_set.h"
#include "files/dbf_layout.h"
#include "files/file_error.h"
#include "files/replace_file.h"
#include "files/replace_together.h"
#include "files/shape_index.h"
#include "files/shape_layout.h"

namespace host {

namespace {

using Bytes = std::vector<unsigned char>;

using files::shape::box_at;
using files::shape::file_length_at;
using files::shape::get_big;
using files::shape::header_bytes;
using files::shape::put_big;
using files::shape::record_header_bytes;
using files::shape::shape_type_at;
// Shape type codes as stored in a record's first four bytes; points store x and y instead of a
// box.
constexpr std::int32_t null_shape = 0, point = 1, point_z = 11, point_m = 21;

Bytes read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw HostError("cannot open " + path);
  // The stream is read to its end; only badbit marks a failed read, since reaching the end is
  // expected.
  Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad())
    throw HostError("cannot read " + path);
  return bytes;
}

std::string resolved(const std::string& file) {
  // An empty path stays empty and means the set has no such file, as for a table without shapes.
  return file.empty() ? file : files::replaced_file(file).string();
}

// The box (xmin, ymin, xmax, ymax) of a shape's content; none for a null shape.
std::optional<std::array<double, 4>> box_of(const unsigned char* content, std::size_t length) {
  // Fewer than four bytes cannot hold even the type, so such content adds nothing to the box.
  if (length < 4)
    return std::nullopt;
  const auto type = read_value<std::int32_t>(content);
  if (type == null_shape)
    return std::nullopt;
  if (type == point || type == point_z || type == point_m) {
    // A point needs 4 bytes of type and two doubles, 20 in all, and its box is the point itself.
    if (length < 20)
      return std::nullopt;
    const double x = read_value<double>(content + 4), y = read_value<double>(content + 12);
    return std::array<double, 4>{x, y, x, y};
  }
  // Other types hold the type followed by four doubles ending at byte 36; their box is taken as
  // stored, not recomputed from the points.
  if (length < 36)
    return std::nullopt;
  return std::array<double, 4>{read_value<double>(content + 4), read_value<double>(content + 12),
                               read_value<double>(content + 20), read_value<double>(content + 28)};
}

// The new files, whole, in memory.
struct NewFiles {
  Bytes shp, shx, dbf;
};

NewFiles build(const SetRecords& old, const std::vector<std::uint8_t>& dropped,
               const AddedRecords& added) {
  const files::DbfHeader& table = old.table();
  NewFiles out;
  // The table starts as the old header bytes; its record count is overwritten once all rows are
  // in.
  out.dbf.assign(table.bytes.begin(), table.bytes.end());
  if (old.has_shapes()) {
    // Both new shape files start from the old ".shp" header; their lengths and boxes are set after
    // the records.
    out.shp.assign(old.shape_header(), old.shape_header() + header_bytes);
    out.shx = out.shp;
  }
  // Counts the records written; the next record is numbered number + 1.
  std::uint32_t number = 0;
  const auto add = [&](const unsigned char* content, std::size_t length, std::size_t row) {
    if (old.has_shapes()) {
      std::array<unsigned char, record_header_bytes> entry;
      // Offsets and lengths are in 16-bit words, so the offset is half the byte size of ".shp" so
      // far, before this record goes in.
      put_big(&entry[0], out.shp.size() / 2);
      put_big(&entry[4], length / 2);
      out.shx.insert(out.shx.end(), entry.begin(), entry.end());
      // The same entry is reused: the 1-based record number replaces the offset, while the content
      // length stays.
      put_big(&entry[0], number + 1);
      out.shp.insert(out.shp.end(), entry.begin(), entry.end());
      out.shp.insert(out.shp.end(), content, content + length);
    }
    ++number;
    // The row comes from the old table for added records too, with added.rows giving which old
    // row.
    const unsigned char* at = old.row(row);
    out.dbf.insert(out.dbf.end(), at, at + table.record_length);
  };
  // dropped is indexed by old record and must hold old.count() entries; a nonzero entry leaves the
  // record out.
  for (std::size_t r = 0; r < old.count(); ++r)
    if (!dropped[r]) {
      const auto [content, length] =
          old.has_shapes() ? old.shape(r) : std::pair<const unsigned char*, std::size_t>{};
      add(content, length, r);
    }
  // added.shapes[k] and added.rows[k] pair up, and added records follow all kept ones.
  for (std::size_t k = 0; k < added.rows.size(); ++k)
    add(added.shapes[k].data(), added.shapes[k].size(), added.rows[k]);
  out.dbf.push_back(files::dbf::file_end);
  // The four count bytes are copied from number as it sits in memory, counting kept and added
  // records.
  std::memcpy(&out.dbf[files::dbf::record_count_at], &number, 4);
  if (!old.has_shapes())
    return out;

  // The file lengths, and the box of what is left.
  if (out.shp.size() / 2 > 0x7FFFFFFF)
    throw HostError(old.files().shp + ": the rewritten shapes would outgrow a shapefile");
  put_big(&out.shp[file_length_at], out.shp.size() / 2);
  put_big(&out.shx[file_length_at], out.shx.size() / 2);
  constexpr double inf = std::numeric_limits<double>::infinity();
  std::array<double, 4> box{inf, inf, -inf, -inf};
  // Walks the records just written through their own length fields to gather the box.
  for (std::size_t at = header_bytes; at < out.shp.size();) {
    const std::size_t length = std::size_t(get_big(&out.shp[at + 4])) * 2;
    if (const auto shape = box_of(&out.shp[at + record_header_bytes], length))
      box = {std::min(box[0], (*shape)[0]), std::min(box[1], (*shape)[1]),
             std::max(box[2], (*shape)[2]), std::max(box[3], (*shape)[3])};
    at += record_header_bytes + length;
  }
  // With no box from any record (all null, or none kept), the box stays inverted and is written as
  // zeros.
  if (box[0] > box[2])
    box = {0, 0, 0, 0};
  // The same box goes into both headers.
  for (Bytes* file : {&out.shp, &out.shx})
    for (int k = 0; k < 4; ++k)
      std::memcpy(&(*file)[box_at + 8 * k], &box[k], 8);
  return out;
}

} // namespace

SetRecords::SetRecords(const ShapefilePaths& given)
    : given_(given), files_{resolved(given.shp), resolved(given.shx), resolved(given.dbf)} {
  // A pending replacement is finished before anything is read, so the files read are the ones that
  // were decided.
  for (const std::string* file : {&files_.shp, &files_.shx, &files_.dbf})
    if (!file->empty())
      files::finish_replacement(*file);
  std::uint64_t shapes = 0;
  if (has_shapes())
    shapes = files::check_shape_index(files_.shp, files_.shx);
  table_ = files::read_dbf_header(files_.dbf);
  if (has_shapes()) {
    shp_ = read_file(files_.shp);
    shx_ = read_file(files_.shx);
  }
  dbf_ = read_file(files_.dbf);
  // A table shorter than its header promises has shrunk since the header was read.
  if (dbf_.size() < table_.records_end())
    throw HostError(files_.dbf + " changed while it was read");
  // The table's count must equal the index's shapes, and the index bytes must hold an entry for
  // each; otherwise E_INVALIDARG names both counts.
  if (has_shapes() && (table_.record_count != shapes ||
                       shx_.size() < header_bytes + shapes * record_header_bytes))
    throw HostError(files_.dbf + " holds " + std::to_string(table_.record_count) + " records, " +
                        files_.shx + " " + std::to_string(shapes),
                    com::E_INVALIDARG);
}

std::int32_t SetRecords::shape_type() const {
  // Read from the ".shp" header; a table alone reports a null shape.
  return has_shapes() ? read_value<std::int32_t>(&shp_[shape_type_at]) : null_shape;
}

std::pair<const unsigned char*, std::size_t> SetRecords::shape(std::size_t record) const {
  // The record is not range-checked here; the constructor ensured the index holds an entry for
  // each of count() records.
  const unsigned char* entry = &shx_[header_bytes + record * record_header_bytes];
  const std::size_t offset = std::size_t(get_big(entry)) * 2;
  const std::size_t length = std::size_t(get_big(entry + 4)) * 2;
  // The index was checked against the file on disk, not against the bytes read after it.
  if (offset + record_header_bytes + length > shp_.size())
    throw HostError(files_.shp + " changed while it was read");
  return {&shp_[offset + record_header_bytes], length};
}

void rewrite_set(const SetRecords& old, const std::vector<std::uint8_t>& dropped,
                 const AddedRecords& added) {
  const NewFiles made = build(old, dropped, added);
  const ShapefilePaths& files = old.files();
  std::vector<std::unique_ptr<files::ReplacingFile>> written;
  ReadBack set;
  set.dbf = files.dbf;
  // Kept plus added: 5 records with 2 dropped and 1 added give 4.
  set.records = std::count(dropped.begin(), dropped.end(), 0) + added.rows.size();
  if (old.has_shapes()) {
    set.shp = files.shp;
    set.shx = files.shx;
  }
  try {
    // Written in ".shp", ".shx", ".dbf" order; an empty path is skipped, so a table alone writes
    // only its ".dbf".
    for (const auto& [path, bytes] :
         {std::pair{&files.shp, &made.shp}, {&files.shx, &made.shx}, {&files.dbf, &made.dbf}}) {
      if (path->empty())
        continue;
      written.push_back(std::make_unique<files::ReplacingFile>(*path));
      written.back()->write_at(0, bytes->data(), bytes->size());
    }
  } catch (const files::FileError& error) {
    // A temporary that failed is named by the file it was to replace.
    throw HostError::about_file(as_the_user_knows(error.failure(), written));
  }
  // The indexes beside the files as given and beside the files the links name.
  const auto owner = [](const ShapefilePaths& paths) {
    return paths.shp.empty() ? paths.dbf : paths.shp;
  };
  // Both the given paths and the resolved ones, which may be the same path twice.
  set.stale_indexes_beside = {owner(old.given()), owner(files)};
  replace_after_read_back(written, set);
}

} // namespace host
