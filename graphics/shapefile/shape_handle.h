#pragma once
// SHAPEHANDLE: the shapefile registry of one canvas. It keeps the canvas's open shapefiles under
// names chosen by the caller (kept upper case, matched whole and without regard to case) and
// passes every call on to the file of that name; calls with a name it does not hold do nothing,
// apart from the failure values of the queries.
#include <memory>
#include <string>
#include <vector>

#include "graphics/canvas/graphics.h"
#include "graphics/shapefile/shape_file.h"

class SHAPEHANDLE : public SHAPEREGISTRY {
 public:
  const char* CLASSNAME() const override { return "SHAPEHANDLE"; }
  SHAPEHANDLE() = default;
  ~SHAPEHANDLE() override { DESTROY(); }
  SHAPEHANDLE(const SHAPEHANDLE&) = delete;
  SHAPEHANDLE& operator=(const SHAPEHANDLE&) = delete;

  std::vector<std::string> _ANAMES;
  std::vector<std::unique_ptr<SHAPEFILE>> _AFILES;
  SHAPEFILE* _OCURRENT = nullptr;
  GRAPHICS* _OCANVAS = nullptr;

  SHAPEHANDLE& INIT(GRAPHICS* canvas);
  void DESTROY() override;
  SHAPEHANDLE& SETSHAPEFILEOBJECT(const std::string& name, const std::string& file);
  SHAPEHANDLE& SETSHAPEFILECLOSE(const std::string& name);
  // The registered file of a name, or null.
  SHAPEFILE* FIND(const std::string& name) const;
  // The position (from 1) of a name, 0 when it is not registered.
  std::size_t LOOKUP(const std::string& name) const;
};
