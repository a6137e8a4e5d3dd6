// The shapefile methods of the canvas: each passes its call on through the canvas's registry.
#include "graphics/canvas/graphics.h"
#include "graphics/shapefile/shape_handle.h"

namespace {

// The registry of a canvas, made when a method that opens, sets or queries needs it.
SHAPEHANDLE& registryOf(GRAPHICS& g) {
  // The registry is made once per canvas, when first needed, and kept in _OSHAPEHANDLE; it is
  // initialised with the canvas before it is stored, and later calls reuse it.
  if (g._OSHAPEHANDLE == nullptr) {
    auto* r = new SHAPEHANDLE();
    r->INIT(&g);
    g._OSHAPEHANDLE = r;
  }
  // The stored handle is read as a SHAPEHANDLE, the type this function makes.
  return static_cast<SHAPEHANDLE&>(*g._OSHAPEHANDLE);
}

// The registered file of a name on a canvas that has a registry, or null.
SHAPEFILE* fileOf(GRAPHICS& g, const std::string& name) {
  // Unlike registryOf this makes no registry, so on a canvas that never had one every name gives
  // null and the caller does nothing.
  return g._OSHAPEHANDLE == nullptr ? nullptr
                                    : static_cast<SHAPEHANDLE&>(*g._OSHAPEHANDLE).FIND(name);
}

// Makes the registry if it is missing, then looks the name up; the lookup can still give null.
SHAPEFILE* madeFileOf(GRAPHICS& g, const std::string& name) { return registryOf(g).FIND(name); }

}  // namespace

GRAPHICS& GRAPHICS::SETSHAPEFILEOBJECT(const std::string& name, const std::string& file) {
  registryOf(*this).SETSHAPEFILEOBJECT(name, file);
  return *this;
}

// The file path also serves as its registered name; the file is registered first, then its colour
// mode is set, then it is painted.
GRAPHICS& GRAPHICS::PAINTSHAPECANVAS(const std::string& file, bool random) {
  SETSHAPEFILEOBJECT(file, file);
  if (random) SETSHAPECOLORRANDOM(file);
  else SETSHAPECOLORTRANS(file);
  return PAINTSHAPEFIGURES(file);
}

GRAPHICS& GRAPHICS::PAINTSHAPEFIGURES(const std::string& name) {
  SHAPEFILE* f = fileOf(*this, name);
  // False when there is no registry or no file of that name, otherwise the file's own result.
  _LSHAPEPAINTED = f != nullptr && f->PAINTSHAPEFIGURES();
  return *this;
}

GRAPHICS& GRAPHICS::SETSHAPEFILECLOSE(const std::string& name) {
  // Closing on a canvas without a registry does nothing rather than making one.
  if (_OSHAPEHANDLE != nullptr) static_cast<SHAPEHANDLE&>(*_OSHAPEHANDLE).SETSHAPEFILECLOSE(name);
  return *this;
}

GRAPHICS& GRAPHICS::SETSHAPESELECTBOX(const std::string& name, double xmin, double ymin,
                                      double xmax, double ymax) {
  if (SHAPEFILE* f = madeFileOf(*this, name)) f->SETSHAPESELECTBOX(xmin, ymin, xmax, ymax);
  return *this;
}

// Unselecting, unextracting and extracting look up without making a registry; selecting, colouring
// and queries make one.
GRAPHICS& GRAPHICS::SETSHAPEUNSELECTBOX(const std::string& name) {
  if (SHAPEFILE* f = fileOf(*this, name)) f->SETSHAPEUNSELECTBOX();
  return *this;
}

GRAPHICS& GRAPHICS::SETSHAPESELECTAREA(const std::string& name, double x, double y, double width,
                                       double height) {
  if (SHAPEFILE* f = madeFileOf(*this, name)) f->SETSHAPESELECTAREA(x, y, width, height);
  return *this;
}

GRAPHICS& GRAPHICS::SETSHAPEUNSELECTAREA(const std::string& name) {
  if (SHAPEFILE* f = fileOf(*this, name)) f->SETSHAPEUNSELECTAREA();
  return *this;
}

GRAPHICS& GRAPHICS::SETSHAPECOLORNORMAL(const std::string& name) {
  if (SHAPEFILE* f = madeFileOf(*this, name)) f->SETSHAPECOLORNORMAL();
  return *this;
}

GRAPHICS& GRAPHICS::SETSHAPECOLORRANDOM(const std::string& name) {
  if (SHAPEFILE* f = madeFileOf(*this, name)) f->SETSHAPECOLORRANDOM();
  return *this;
}

GRAPHICS& GRAPHICS::SETSHAPECOLORTRANS(const std::string& name) {
  if (SHAPEFILE* f = madeFileOf(*this, name)) f->SETSHAPECOLORTRANS();
  return *this;
}

GRAPHICS& GRAPHICS::SETSHAPECOLORARRAY(const std::string& name, USUAL colours) {
  if (SHAPEFILE* f = madeFileOf(*this, name)) f->SETSHAPECOLORARRAY(colours);
  return *this;
}

GRAPHICS& GRAPHICS::SETSHAPEEXTRACTREC(const std::string& name, USUAL records, USUAL invert) {
  // Only a logic value that is true inverts; a value of any other type counts as false.
  const bool inverted = invert.type() == USUAL::TYPE::LOGIC && invert.asLogic();
  if (SHAPEFILE* f = fileOf(*this, name)) f->SETSHAPEEXTRACTREC(records, inverted);
  return *this;
}

GRAPHICS& GRAPHICS::SETSHAPEUNEXTRACTREC(const std::string& name) {
  if (SHAPEFILE* f = fileOf(*this, name)) f->SETSHAPEUNEXTRACTREC();
  return *this;
}

GRAPHICS& GRAPHICS::GETSHAPEFIGCOORDREC(const std::string& name, USUAL position, USUAL& recNo,
                                        USUAL& type, USUAL& coord) {
  // When no file is found, type is set to -1 and recNo and coord are left as the caller passed
  // them.
  if (SHAPEFILE* f = madeFileOf(*this, name)) f->GETSHAPEFIGCOORDREC(position, recNo, type, coord);
  else type = -1;
  return *this;
}

GRAPHICS& GRAPHICS::GETSHAPEFIGCOORDID(const std::string& name, USUAL recNo, USUAL& position,
                                       USUAL& type, USUAL& coord) {
  if (SHAPEFILE* f = madeFileOf(*this, name)) f->GETSHAPEFIGCOORDID(recNo, position, type, coord);
  else type = -1;
  return *this;
}

GRAPHICS& GRAPHICS::GETSHAPEFIGBOXREC(const std::string& name, USUAL position, USUAL& recNo,
                                      USUAL& type, USUAL& box, USUAL& parts) {
  if (SHAPEFILE* f = madeFileOf(*this, name))
    f->GETSHAPEFIGBOXREC(position, recNo, type, box, parts);
  else type = -1;
  return *this;
}

GRAPHICS& GRAPHICS::GETSHAPEFIGBOXID(const std::string& name, USUAL recNo, USUAL& position,
                                     USUAL& type, USUAL& box, USUAL& parts) {
  if (SHAPEFILE* f = madeFileOf(*this, name)) f->GETSHAPEFIGBOXID(recNo, position, type, box, parts);
  else type = -1;
  return *this;
}

// When no file is found, records is set to 0 and box is left untouched.
GRAPHICS& GRAPHICS::GETSHAPEFILEBOX(const std::string& name, USUAL& records, USUAL& box) {
  if (SHAPEFILE* f = madeFileOf(*this, name)) f->GETSHAPEFILEBOX(records, box);
  else records = 0;
  return *this;
}
