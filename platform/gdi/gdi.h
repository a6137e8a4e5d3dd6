#pragma once
// The drawing interface of the platform in one include: device contexts, GDI objects and the
// drawing calls, in namespace gdi.
#include "platform/gdi/bitmap.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/emf.h"
#include "platform/gdi/flood.h"
#include "platform/gdi/font.h"
#include "platform/gdi/object.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/path.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/region.h"
#include "platform/gdi/shapes.h"
#include "platform/gdi/text.h"
#include "platform/gdi/types.h"
