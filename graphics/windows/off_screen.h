#pragma once
// What the off-screen surfaces (the memory bitmap and the metafile) share: their DRAW of a
// drawing object or a list, and the first steps of their PAINTNEW.
#include "graphics/canvas/graphics.h"
#include "platform/sys/usual.h"

// Draws a drawing object, or each drawing object of a list in order; other values are passed
// over.
void DRAWEACH(const USUAL& objects);
// Prepares the canvas of a fixed drawing area for a full repaint and clips it to the whole area;
// false (nothing to paint) without a canvas or for an area of 10 pixels or less either way.
bool PREPAREPAINT(GRAPHICS* canvas);
