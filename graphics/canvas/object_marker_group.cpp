/*
 * Draws one marker at each point of a list. convert turns the points once into device positions
 * and colour changes. DRAW then replays them on up to two drawing contexts, putting in a new pen
 * wherever a point brings a colour. INIT must set the owner before DRAW or convert run, since both
 * read it without a check. DESTROY empties the point list after the base teardown.
 */
#include "graphics/canvas/object_marker_group.h"

#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/object_marker.h"
#include "platform/gdi/gdi.h"

OBJECTMARKERGROUP& OBJECTMARKERGROUP::INIT(CANVASSTATE* owner, const ARRAY& points, USUAL shiftX,
                                           USUAL shiftY) {
  _OOWNER = owner;
  _APOINTS = points;
  _FSHIFTX = shiftX.isNumeric() ? shiftX.asFloat() : 0.0;
  _FSHIFTY = shiftY.isNumeric() ? shiftY.asFloat() : 0.0;
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTMARKERGROUP& OBJECTMARKERGROUP::DESTROY() {
  OBJECTSHAPE::DESTROY();
  _APOINTS = ARRAY();
  return *this;
}

std::vector<OBJECTMARKERGROUP::MARK> OBJECTMARKERGROUP::convert() const {
  const CANVASSTATE& g = *_OOWNER;
  std::vector<MARK> marks;
  if (_APOINTS.size() == 0) return marks;
  marks.reserve(_APOINTS.size());
  for (std::size_t i = 1; i <= _APOINTS.size(); ++i) {
    // The array is 1-based: p[1] is x, p[2] is y, and p[3] is the optional colour.
    const ARRAY p = _APOINTS[i].asArray();
    MARK m;
    // An element that is not a list with two leading numbers still gives a mark, so its colour can
    // count, but it draws nothing.
    m.drawn = p.size() >= 2 && p[1].isNumeric() && p[2].isNumeric();
    if (m.drawn) {
      m.x = g.DEVICEX(p[1].asFloat() + _FSHIFTX);
      m.y = g.DEVICEY(p[2].asFloat() + _FSHIFTY);
    }
    // Only a point of exactly three values brings a colour; with four or more values, the third is
    // not read.
    if (p.size() == 3) m.setsColour = g.COLORARGUMENT(p[3], m.colour);
    // the group starts in the line colour, also when its first point has more than a colour
    if (i == 1 && !m.setsColour) {
      m.setsColour = true;
      m.colour = g._NLINECOLOR;
    }
    marks.push_back(m);
  }
  return marks;
}

OBJECTMARKERGROUP& OBJECTMARKERGROUP::DRAW() {
  const CANVASSTATE& g = *_OOWNER;
  const std::vector<MARK> marks = convert();
  if (marks.empty()) return *this;
  const int32_t kind = g._NMARKERSURF;
  const int32_t shape = kind >= 11 && kind <= 14 ? 0 : kind;  // no rays in a group
  const MARKERARMS arms = MARKERARMSOF(g, false);
  // A pass that finds no context ends the loop, so pass 2 is not tried when pass 1 has none.
  for (int pass = 1; pass <= 2; ++pass) {
    const gdi::HDC dc = SELECTDRAWDC(pass);
    if (dc == nullptr) break;
    MARKERBRUSH brush(dc, kind, g._NFILLCOLOR);
    const int oldRop = gdi::SetROP2(dc, g._NRASTERMODE);
    gdi::HPEN pen = nullptr, oldPen = nullptr;
    uint32_t colour = g._NLINECOLOR;
    for (const MARK& m : marks) {
      if (m.setsColour) {
        colour = m.colour;
        // Kind 1 keeps the context's pen; the colour then only reaches DRAWMARKERSHAPE.
        if (kind != 1) {
          // a new pen only where a point brings a colour
          const gdi::HPEN next = gdi::CreatePen(int(gdi::PS_SOLID), g._NMARKERLINEWIDTH, colour);
          const gdi::HPEN replaced = gdi::SelectObject(dc, next);
          // The first pen made in a pass keeps the context's own pen for restoring later; each
          // later pen deletes the one it replaced.
          if (pen != nullptr) {
            gdi::DeleteObject(pen);
          } else {
            oldPen = replaced;
          }
          pen = next;
        }
      }
      if (m.drawn) DRAWMARKERSHAPE(dc, shape, m.x, m.y, arms, colour);
    }
    if (pen != nullptr) {
      // The original pen goes back in before the last pen is deleted, because the pen is still
      // selected until then.
      if (oldPen != nullptr) gdi::SelectObject(dc, oldPen);
      gdi::DeleteObject(pen);
    }
    // This restores the raster mode for the next pass.
    gdi::SetROP2(dc, oldRop);
  }
  return *this;
}
