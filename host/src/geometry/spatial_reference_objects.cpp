/*
 * COM objects for coordinate systems and their units, built from SrsInfo, plus a factory and a
 * projection-file object that read and write ".prj" text. make_spatial_reference picks Projected,
 * Geographic or Unknown by the info's kind; all three share ReferenceBase, which answers names,
 * codes and equality from the stored WKT. Text files are read whole in binary and written through
 * files::replace_contents, and file errors are turned into HostError.
 */
#include "geometry/spatial_reference_objects.h"

#include <fstream>
#include <sstream>

#include "com/object.h"
#include "data/host_error.h"
#include "files/file_error.h"
#include "files/replace_file.h"

namespace host {

namespace {

class Unit final : public com::ComObject<HostUnit> {
public:
  Unit(int code, std::string name, double factor)
      : code_(code), name_(std::move(name)), factor_(factor) {}
  int FactoryCode() override { return code_; }
  std::string Name() override { return name_; }
  double ConversionFactor() override { return factor_; }

private:
  int code_;
  std::string name_;
  double factor_;
};

// The members all three kinds share; `Kind` is the kind's own interface.
template <class Kind> class ReferenceBase : public com::ComObject<Kind> {
public:
  explicit ReferenceBase(SrsInfo info) : info_(std::move(info)) {}
  std::string Name() override { return info_.name; }
  int FactoryCode() override { return info_.epsg; }
  // Comparison is by WKT. Two empty texts are equal, an empty text never equals a non-empty one,
  // and two non-empty texts are left to same_srs.
  bool IsEqual(HostSpatialReference* other) override {
    if (!other)
      return false;
    const auto theirs = other->ExportToWkt();
    if (info_.wkt.empty() || theirs.empty())
      return info_.wkt.empty() && theirs.empty();
    return same_srs(info_.wkt, theirs);
  }
  std::string ExportToWkt() override { return info_.wkt; }

protected:
  // A new Unit is made on each call from the info's unit code, name and factor.
  com::ComPtr<HostUnit> unit() {
    return com::make<Unit>(info_.unit_epsg, info_.unit_name, info_.unit_factor);
  }
  SrsInfo info_;
};

class Projected final : public ReferenceBase<HostProjectedCoordinateSystem> {
public:
  using ReferenceBase::ReferenceBase;
  com::ComPtr<HostUnit> CoordinateUnit() override { return unit(); }
};

class Geographic final : public ReferenceBase<HostGeographicCoordinateSystem> {
public:
  using ReferenceBase::ReferenceBase;
  com::ComPtr<HostUnit> CoordinateUnit() override { return unit(); }
};

class Unknown final : public ReferenceBase<HostUnknownCoordinateSystem> {
public:
  Unknown() : ReferenceBase(SrsInfo{}) {}
};

class Factory final : public com::ComObject<HostSpatialReferenceFactory> {
public:
  // A ".prj" keeps its own text; any other text is turned into ESRI-style WKT.
  com::HRESULT
  CreateESRISpatialReferenceFromPRJFile(const std::string& path,
                                        com::ComPtr<HostSpatialReference>* out) override {
    if (!out)
      return com::E_POINTER;
    // Failures to read the file or parse its text come back as the HRESULT from guarded, and
    // `*out` is left unset.
    return guarded([&] { *out = make_spatial_reference(read_srs(read_text_file(path), true)); });
  }
  com::HRESULT CreateFromText(const std::string& text,
                              com::ComPtr<HostSpatialReference>* out) override {
    if (!out)
      return com::E_POINTER;
    return guarded([&] { *out = make_spatial_reference(read_srs(text, false)); });
  }
  com::HRESULT ExportESRISpatialReferenceToPRJFile(HostSpatialReference* reference,
                                                   const std::string& path) override {
    if (!reference)
      return com::E_POINTER;
    return guarded([&] {
      const auto wkt = reference->ExportToWkt();
      // A reference whose WKT is empty has nothing to write, so this case raises an error instead
      // of writing an empty file.
      if (wkt.empty())
        throw HostError("an unknown coordinate system has no \".prj\" text");
      write_text_file(path, wkt);
    });
  }
};

class ProjectionFile final : public com::ComObject<HostProjectionFile> {
public:
  com::HRESULT Read(const std::string& path) override {
    return guarded([&] {
      auto text = read_text_file(path);
      // The text is stored only after it parses, so a failed Read leaves the earlier text and
      // reference in place.
      reference_ = make_spatial_reference(read_srs(text, true));
      text_ = std::move(text);
    });
  }
  com::HRESULT Write(const std::string& path) override {
    return guarded([&] {
      if (text_.empty())
        throw HostError("no projection file was read before writing " + path);
      // Write copies the text exactly as it was read; it does not export it again from the
      // reference.
      write_text_file(path, text_);
    });
  }
  com::ComPtr<HostSpatialReference> SpatialReference() override {
    // Before any successful Read, the reference is a new Unknown instead of null.
    if (!reference_)
      return com::make<Unknown>();
    return reference_;
  }

private:
  std::string text_;
  com::ComPtr<HostSpatialReference> reference_;
};

} // namespace

com::ComPtr<HostSpatialReference> make_spatial_reference(const SrsInfo& info) {
  switch (info.kind) {
  case SrsKind::projected:
    return com::make<Projected>(info);
  case SrsKind::geographic:
    return com::make<Geographic>(info);
  case SrsKind::unknown:
    break;
  }
  // The unknown kind, and any kind the switch does not list, give an Unknown.
  return com::make<Unknown>();
}

com::ComPtr<HostSpatialReference> spatial_reference_of_prj(const std::string& path) {
  // A missing or unreadable file, or one that read_srs rejects with a HostError, gives Unknown
  // instead of an error.
  try {
    return make_spatial_reference(read_srs(read_text_file(path), true));
  } catch (const HostError&) {
    return com::make<Unknown>();
  }
}

std::string read_text_file(const std::string& path) {
  // Binary mode keeps the text's bytes as they are, without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw HostError("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_text_file(const std::string& path, const std::string& text) {
  try {
    files::replace_contents(path, text);
  } catch (const files::FileError& error) {
    // The file layer's error is rethrown as a HostError about the file, so callers need to catch
    // only one type.
    throw HostError::about_file(error.failure());
  }
}

com::ComPtr<com::IUnknown> create_spatial_reference_factory() {
  return com::make<Factory>().as<com::IUnknown>();
}
com::ComPtr<com::IUnknown> create_projection_file() {
  return com::make<ProjectionFile>().as<com::IUnknown>();
}
com::ComPtr<com::IUnknown> create_unknown_coordinate_system() {
  return com::make<Unknown>().as<com::IUnknown>();
}

} // namespace host
