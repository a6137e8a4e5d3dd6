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

class OBJECTPOLYGONDEV : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTPOLYGONDEV"; }
  const gdi::POINT* _PPOINTS = nullptr;
  int32_t _NPOINTS = 0;
  uint16_t _WFILL = 0;

  OBJECTPOLYGONDEV& DESTROY() override;
  OBJECTPOLYGONDEV& INIT(CANVASSTATE* owner, const gdi::POINT* points, int32_t count,
                         uint16_t fill = 0);
  OBJECTPOLYGONDEV& DRAW() override;
};

class OBJECTPOLYGONGROUPDEV : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTPOLYGONGROUPDEV"; }
  const gdi::POINT* _PPOINTS = nullptr;
  const int* _PCOUNTS = nullptr;
  int32_t _NPOLYS = 0;
  uint16_t _WFILL = 0;

  OBJECTPOLYGONGROUPDEV& DESTROY() override;
  OBJECTPOLYGONGROUPDEV& INIT(CANVASSTATE* owner, const gdi::POINT* points, const int* counts,
                              int32_t polys, uint16_t fill = 0);
  OBJECTPOLYGONGROUPDEV& DRAW() override;
};

class OBJECTLINEDEV : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTLINEDEV"; }
  const gdi::POINT* _PPOINTS = nullptr;
  int32_t _NPOINTS = 0;
  uint16_t _WFILL = 0;

  OBJECTLINEDEV& DESTROY() override;
  OBJECTLINEDEV& INIT(CANVASSTATE* owner, const gdi::POINT* points, int32_t count,
                      uint16_t fill = 0);
  OBJECTLINEDEV& DRAW() override;
};

class OBJECTLINEGROUPDEV : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTLINEGROUPDEV"; }
  const gdi::POINT* _PPOINTS = nullptr;
  const gdi::DWORD* _PCOUNTS = nullptr;
  uint32_t _NPOLYS = 0;
  uint16_t _WFILL = 0;

  OBJECTLINEGROUPDEV& DESTROY() override;
  OBJECTLINEGROUPDEV& INIT(CANVASSTATE* owner, const gdi::POINT* points, const gdi::DWORD* counts,
                           uint32_t polys, uint16_t fill = 0);
  OBJECTLINEGROUPDEV& DRAW() override;
};
