/*
 * Creates and frees the surface's GRAPHICS canvas, always setting the device type before the
 * canvas is constructed.
 */
#include "graphics/canvas/surface.h"

#include "graphics/canvas/graphics.h"
#include "platform/gdi/y_up.h"

void SURFACE::MAKEGRAPHICS(int32_t deviceType) {
  _NDEVICETYP = deviceType;
  _OGRAPHICS = new GRAPHICS(this);
}

void SURFACE::MAKEGRAPHICS(int32_t deviceType, gdi::HDC dc, int32_t width, int32_t height) {
  // The context is mapped y-up for the same width and height the canvas is then given.
  if (dc != nullptr) gdi::SetYUpMapping(dc, width, height);
  _NDEVICETYP = deviceType;
  _OGRAPHICS = new GRAPHICS(this, width, height);
}

void SURFACE::MAKEGRAPHICS(int32_t deviceType, int32_t x, int32_t y, int32_t width,
                           int32_t height) {
  _NDEVICETYP = deviceType;
  _OGRAPHICS = new GRAPHICS(this, x, y, width, height);
}

void SURFACE::FREEGRAPHICS() {
  if (_OGRAPHICS == nullptr) return;
  _OGRAPHICS->DESTROY();
  delete _OGRAPHICS;
  // Clearing the pointer makes a second call do nothing.
  _OGRAPHICS = nullptr;
}
