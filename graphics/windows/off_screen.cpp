/*
 * Gives the memory-bitmap and metafile surfaces one way to draw a value that is a single drawing
 * object or a list of them, and a shared first check before a full repaint.
 */
#include "graphics/windows/off_screen.h"

#include "platform/gui/draw_object.h"

void DRAWEACH(const USUAL& objects) {
  if (objects.isArray()) {
    const ARRAY list = objects.asArray();
    // List elements are numbered from 1 to size().
    for (std::size_t i = 1; i <= list.size(); ++i)
      if (DRAWOBJECT* o = list[i].objectAs<DRAWOBJECT>()) o->DRAW();
  } else if (DRAWOBJECT* o = objects.objectAs<DRAWOBJECT>()) {
    o->DRAW();
  }
}

bool PREPAREPAINT(GRAPHICS* canvas) {
  if (canvas == nullptr) return false;
  canvas->INTERNSETDEVPAR();
  // INTERNSETDEVPAR runs first so that _ODIM holds the current size before the 10-pixel test.
  if (canvas->_ODIM.WIDTH <= 10 || canvas->_ODIM.HEIGHT <= 10) return false;
  canvas->SETCLIPREGION(0, 0, canvas->_ODIM.WIDTH, canvas->_ODIM.HEIGHT, 0);
  return true;
}
