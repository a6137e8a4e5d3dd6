/*
 * Keeps a canvas's shapefiles in two parallel vectors, _ANAMES and _AFILES, where entry k of one
 * belongs to entry k of the other. LOOKUP turns a name into that shared position plus one, and the
 * other methods go through it. A file joins the registry only once its header has been read.
 */
#include "graphics/shapefile/shape_handle.h"

#include <cctype>

namespace {

std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Strips spaces only, not tabs, at both ends; a name made of spaces alone gives an empty string.
std::string trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

SHAPEHANDLE& SHAPEHANDLE::INIT(GRAPHICS* canvas) {
  _OCANVAS = canvas;
  return *this;
}

std::size_t SHAPEHANDLE::LOOKUP(const std::string& name) const {
  // Whole names only: ROADS finds ROADS (or roads), never ROADS2.
  const std::string key = upper(name);
  for (std::size_t k = 0; k < _ANAMES.size(); ++k)
    if (_ANAMES[k] == key) return k + 1;
  return 0;
}

SHAPEFILE* SHAPEHANDLE::FIND(const std::string& name) const {
  const std::size_t k = LOOKUP(name);
  return k == 0 ? nullptr : _AFILES[k - 1].get();
}

SHAPEHANDLE& SHAPEHANDLE::SETSHAPEFILEOBJECT(const std::string& name, const std::string& file) {
  const std::string key = upper(name);
  // A name already held just becomes current again, and the file argument is not looked at.
  if (SHAPEFILE* found = FIND(key)) {
    _OCURRENT = found;
    return *this;
  }
  auto f = std::make_unique<SHAPEFILE>();
  f->INIT(key, this, _OCANVAS, trimmed(file));
  if (f->READFILEHEADER()) {
    _OCURRENT = f.get();
    _ANAMES.push_back(key);
    _AFILES.push_back(std::move(f));
  } else {
    // A file whose header could not be read is destroyed and freed when f goes out of scope, and
    // nothing stays current.
    f->DESTROY();
    _OCURRENT = nullptr;
  }
  return *this;
}

SHAPEHANDLE& SHAPEHANDLE::SETSHAPEFILECLOSE(const std::string& name) {
  const std::size_t k = LOOKUP(name);
  if (k == 0) return *this;
  // The file is moved out before its entries are erased, so it lives until DESTROY and is freed
  // when the method returns; the current file is cleared even when it was a different one.
  std::unique_ptr<SHAPEFILE> f = std::move(_AFILES[k - 1]);
  _ANAMES.erase(_ANAMES.begin() + std::ptrdiff_t(k - 1));
  _AFILES.erase(_AFILES.begin() + std::ptrdiff_t(k - 1));
  f->DESTROY();
  _OCURRENT = nullptr;
  return *this;
}

void SHAPEHANDLE::DESTROY() {
  for (auto& f : _AFILES)
    if (f) f->DESTROY();
  _AFILES.clear();
  _ANAMES.clear();
  _OCURRENT = nullptr;
  _OCANVAS = nullptr;
}
