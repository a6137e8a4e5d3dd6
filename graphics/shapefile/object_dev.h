#pragma once
// The device-coordinate drawing objects of the shapefile maps: a polygon, a group of polygons, a
// polyline and a group of polylines given as blocks of device points (x from the left, y upward,
// the canvas's device offset included), each drawn with one platform call per drawing pass and
// the canvas's current pen, fill and raster settings. The blocks belong to the caller.
//
// Polygons use the plain pen (no end caps or joins) and the fill rule of the canvas's area shapes,
// alternate fill, so the holes of a polygon record stay open; fill code 160 draws the outline
// only. Lines use the geometric line pen with the canvas's end caps and joins and never fill.
#include <cstdint>

#include "graphics/canvas/object_shape.h"
#include "platform/gdi/types.h"

// What the single objects share: a block of device points and the fill flag.
class OBJECTDEVPOINTS : public OBJECTSHAPE {
 public:
  const gdi::POINT* _PPOINTS = nullptr;
  int32_t _NPOINTS = 0;
  uint16_t _WFILL = 0;

  OBJECTDEVPOINTS& DESTROY() override;

 protected:
  // The owner and the arguments stored, then OBJECTSHAPE:INIT.
  void STORE(CANVASSTATE* owner, const gdi::POINT* points, int32_t count, uint16_t fill);
};

// What the groups share: the points, a count per part (COUNT: int for polygons, DWORD for lines
// as the platform calls take them), the number of parts and the fill flag.
template <class COUNT, class NUMBER>
class OBJECTDEVGROUP : public OBJECTSHAPE {
 public:
  const gdi::POINT* _PPOINTS = nullptr;
  const COUNT* _PCOUNTS = nullptr;
  NUMBER _NPOLYS = 0;
  uint16_t _WFILL = 0;

  OBJECTDEVGROUP& DESTROY() override {
    OBJECTSHAPE::DESTROY();
    _PPOINTS = nullptr;
    _PCOUNTS = nullptr;
    return *this;
  }

 protected:
  void STORE(CANVASSTATE* owner, const gdi::POINT* points, const COUNT* counts, NUMBER polys,
             uint16_t fill) {
    _OOWNER = owner;
    _PPOINTS = points;
    _PCOUNTS = counts;
    _NPOLYS = polys;
    _WFILL = fill;
    OBJECTSHAPE::INIT();
  }
};

class OBJECTPOLYGONDEV : public OBJECTDEVPOINTS {
 public:
  const char* CLASSNAME() const override { return "OBJECTPOLYGONDEV"; }
  OBJECTPOLYGONDEV& INIT(CANVASSTATE* owner, const gdi::POINT* points, int32_t count,
                         uint16_t fill = 0) {
    STORE(owner, points, count, fill);
    return *this;
  }
  OBJECTPOLYGONDEV& DRAW() override;
};

class OBJECTLINEDEV : public OBJECTDEVPOINTS {
 public:
  const char* CLASSNAME() const override { return "OBJECTLINEDEV"; }
  OBJECTLINEDEV& INIT(CANVASSTATE* owner, const gdi::POINT* points, int32_t count,
                      uint16_t fill = 0) {
    STORE(owner, points, count, fill);
    return *this;
  }
  OBJECTLINEDEV& DRAW() override;
};

class OBJECTPOLYGONGROUPDEV : public OBJECTDEVGROUP<int, int32_t> {
 public:
  const char* CLASSNAME() const override { return "OBJECTPOLYGONGROUPDEV"; }
  OBJECTPOLYGONGROUPDEV& INIT(CANVASSTATE* owner, const gdi::POINT* points, const int* counts,
                              int32_t polys, uint16_t fill = 0) {
    STORE(owner, points, counts, polys, fill);
    return *this;
  }
  OBJECTPOLYGONGROUPDEV& DRAW() override;
};

class OBJECTLINEGROUPDEV : public OBJECTDEVGROUP<gdi::DWORD, uint32_t> {
 public:
  const char* CLASSNAME() const override { return "OBJECTLINEGROUPDEV"; }
  OBJECTLINEGROUPDEV& INIT(CANVASSTATE* owner, const gdi::POINT* points, const gdi::DWORD* counts,
                           uint32_t polys, uint16_t fill = 0) {
    STORE(owner, points, counts, polys, fill);
    return *this;
  }
  OBJECTLINEGROUPDEV& DRAW() override;
};
