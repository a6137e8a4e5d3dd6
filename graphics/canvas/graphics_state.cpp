/*
 * Holds the canvas's drawing state: colours, fill pattern, line, marker and shadow settings, the
 * font and the clip region. The colour setters share COLORARGUMENT, which turns a colour number or
 * a COLOR object into an RGB value and reports whether the argument was either. In black-and-white
 * mode the fill, gradient and background colours are stored as grey, while the line, text, hatch
 * and shadow colours and the raster mode keep their old values. SETSTRINGFONT stores the font
 * fields and then calls INTERNGENSTRINGFONT, which replaces the font handle using the world
 * factors and canvas size current at that moment. SETCLIPREGION's clip object is only initialised
 * and destroyed, with no draw call.
 */
#include <cmath>
#include <cstring>

#include "graphics/canvas/functions.h"
#include "graphics/canvas/graphics.h"
#include "graphics/canvas/object_clip_region.h"
#include "platform/gdi/gdi.h"
#include "platform/gui/brush.h"
#include "platform/sys/whole.h"

namespace {

// A numeric argument as a whole number (floating values by the one conversion rule).
int32_t wholeOf(const USUAL& u) {
  // A float is rounded by whole; every other type is read with asLong and cut to 32 bits.
  return u.type() == USUAL::TYPE::FLOAT ? whole(u.asFloat()) : int32_t(u.asLong());
}

}  // namespace

bool CANVASSTATE::COLORARGUMENT(const USUAL& colour, uint32_t& value) const {
  if (colour.isNumeric()) {
    // A number is first made whole, so 255.6 is converted as 256.
    value = CANVAS().CHANGENUM2RGB(wholeOf(colour));
    return true;
  }
  if (const COLOR* c = colour.objectAs<COLOR>()) {
    value = CANVAS().CHANGECOLOR2RGB(*c);
    return true;
  }
  return false;  // neither a colour number nor a colour: nothing to store
}

GRAPHICS& GRAPHICS::SETFILLCOLOR(USUAL colour) {
  uint32_t v;
  // The grey conversion happens when the colour is stored, so the stored value is already grey.
  if (COLORARGUMENT(colour, v)) _NFILLCOLOR = _LBLACKWHITE ? CHANGERGB2GRAY(v) : v;
  return *this;
}

GRAPHICS& GRAPHICS::SETGRADIENTCOLOR(USUAL colour) {
  uint32_t v;
  if (COLORARGUMENT(colour, v)) _NGRADIENTCOLOR = _LBLACKWHITE ? CHANGERGB2GRAY(v) : v;
  return *this;
}

GRAPHICS& GRAPHICS::SETBACKGROUNDCOLOR(USUAL colour) {
  uint32_t v;
  if (COLORARGUMENT(colour, v)) _NBACKGRCOLOR = v;
  // This runs even when the argument was not a colour. The current background is then made grey
  // again and still passed to the device and to the refresh context.
  if (_LBLACKWHITE) _NBACKGRCOLOR = CHANGERGB2GRAY(_NBACKGRCOLOR);
  if (_ODEVICE != nullptr) _ODEVICE->SETBACKGROUND(BRUSH(CHANGERGB2COLOR(_NBACKGRCOLOR)));
  // The refresh memory context gets the same background colour as the device, so the two stay in
  // step.
  if (_PREFRESHMEMDC != nullptr) gdi::SetBkColor(_PREFRESHMEMDC, _NBACKGRCOLOR);
  return *this;
}

GRAPHICS& GRAPHICS::SETLINECOLOR(USUAL colour) {
  uint32_t v;
  // In black-and-white mode the argument is not read at all, and the line colour keeps its
  // previous value.
  if (!_LBLACKWHITE && COLORARGUMENT(colour, v)) _NLINECOLOR = v;
  return *this;
}

GRAPHICS& GRAPHICS::SETSTRINGCOLOR(USUAL colour) {
  uint32_t v;
  if (!_LBLACKWHITE && COLORARGUMENT(colour, v)) _NTEXTCOLOR = v;
  return *this;
}

GRAPHICS& GRAPHICS::SETFILLHATCHCOLOR(USUAL colour) {
  uint32_t v;
  if (!_LBLACKWHITE && COLORARGUMENT(colour, v)) _NFILLHATCHCOL = v;
  return *this;
}

GRAPHICS& GRAPHICS::SETFILLPATTERN(const ARRAY& rows) {
  if (_AFILLPATTERN.size() != 64) return *this;  // a destroyed canvas has no pattern
  // Row i (the first the top row), entry j (the first the leftmost) goes to cell (8 - i) x 8 + j;
  // rows and entries beyond the eighth have no cell and are passed over.
  for (std::size_t i = 1; i <= rows.size() && i <= 8; ++i) {
    // The arrays are indexed from 1, as the loops show. For example, row 1 entry 1 lands in cell
    // (8 - 1) x 8 + 0 = 56, and row 8 entry 8 lands in cell 7. A cell whose entry is neither a
    // number nor a COLOR keeps its old value.
    const ARRAY row = rows[i].asArray();
    for (std::size_t j = 1; j <= row.size() && j <= 8; ++j) {
      const USUAL& entry = row[j];
      uint32_t cell;
      if (entry.isNumeric()) {
        // Pattern cells are stored in BGR order, unlike the RGB values the colour setters store.
        cell = CHANGENUM2BGR(wholeOf(entry));
      } else if (const COLOR* c = entry.objectAs<COLOR>()) {
        cell = CHANGECOLOR2BGR(*c);
      } else {
        continue;
      }
      _AFILLPATTERN[(8 - i) * 8 + j - 1] = cell;
    }
  }
  return *this;
}

GRAPHICS& GRAPHICS::SETFILLHATCH(USUAL code) {
  // The code is stored as given; no range is checked here.
  _NFILLPATTERN = wholeOf(code);
  return *this;
}

GRAPHICS& GRAPHICS::SETLINEPATTERN(USUAL style) {
  _NLINEPATTERN = wholeOf(style);
  return *this;
}

GRAPHICS& GRAPHICS::SETLINEWIDTH(USUAL width) {
  _NLINEWIDTH = wholeOf(width);
  return *this;
}

GRAPHICS& GRAPHICS::SETLINECAP(USUAL code) {
  // A non-numeric code counts as 0. Any code other than 1 or 2 gives flat ends with bevel joins.
  const int32_t c = code.isNumeric() ? wholeOf(code) : 0;
  if (c == 1) {
    _NLINECAP = int32_t(gdi::PS_GEOMETRIC | gdi::PS_ENDCAP_ROUND | gdi::PS_JOIN_ROUND);
  } else if (c == 2) {
    _NLINECAP = int32_t(gdi::PS_GEOMETRIC | gdi::PS_ENDCAP_SQUARE | gdi::PS_JOIN_BEVEL);
  } else {
    _NLINECAP = int32_t(gdi::PS_GEOMETRIC | gdi::PS_ENDCAP_FLAT | gdi::PS_JOIN_BEVEL);
  }
  return *this;
}

GRAPHICS& GRAPHICS::SETRASTERMODE(USUAL rop2) {
  // In black-and-white mode the raster mode stays as it was.
  if (!_LBLACKWHITE) _NRASTERMODE = wholeOf(rop2);
  return *this;
}

GRAPHICS& GRAPHICS::SETMARKERSIZE(USUAL points) {
  // The size is kept as a float and is not rounded.
  _FMARKERSIZE = points.asFloat();
  return *this;
}

GRAPHICS& GRAPHICS::SETMARKERSURFACE(USUAL kind) {
  _NMARKERSURF = wholeOf(kind);
  return *this;
}

GRAPHICS& GRAPHICS::SETMARKERLINEWIDTH(USUAL width) {
  _NMARKERLINEWIDTH = wholeOf(width);
  return *this;
}

GRAPHICS& GRAPHICS::SETSTRINGSHADOW(USUAL size, USUAL colour, USUAL direction) {
  _FSHADOWSIZE = size.asFloat();
  // Size and direction are stored even in black-and-white mode; only the colour is skipped there.
  _NSHADOWDIR = uint32_t(wholeOf(direction));
  uint32_t v;
  if (!_LBLACKWHITE && COLORARGUMENT(colour, v)) _NSHADOWCOLOR = v;
  return *this;
}

GRAPHICS& GRAPHICS::SETSTRINGFONT(USUAL face, USUAL width, USUAL height, USUAL design,
                                  USUAL respond, USUAL angle, USUAL quality) {
  // An argument of any other type, NIL included, leaves its field unchanged. A numeric face is
  // used as pitch and family, a string face as the face name.
  if (face.isNumeric() || face.isString()) _UFONTFACE = face;
  if (width.isNumeric()) _FFONTWIDTH = width.asFloat();
  if (height.isNumeric()) _FFONTHEIGHT = height.asFloat();
  if (design.isNumeric()) _NFONTDESIGN = uint32_t(wholeOf(design));
  if (respond.isNumeric()) _NFONTRESPOND = uint32_t(wholeOf(respond));
  if (angle.isNumeric()) _FFONTANGLE = angle.asFloat();
  if (quality.isNumeric()) _NFONTQUALITY = uint32_t(wholeOf(quality));
  // The font is rebuilt on every call, even when no field changed.
  return INTERNGENSTRINGFONT();
}

GRAPHICS& GRAPHICS::INTERNGENSTRINGFONT() {
  if (_PFONT != nullptr) {
    // The old handle is deleted first, so only one font handle is ever held in _PFONT.
    gdi::DeleteObject(_PFONT);
    _PFONT = nullptr;
  }
  const double W = _ODIM.WIDTH, H = _ODIM.HEIGHT;
  const double phi = EFFECTIVETEXTANGLE();
  // Scale factors by the respond code. A code without a rule of its own takes the sizes as
  // pixels (factors 1), so the font is always defined.
  double fx = 1.0, fy = 1.0;
  switch (_NFONTRESPOND) {
    // Example for code 0: on an 800 x 600 canvas, fx = 800 / 640 = 1.25 and fy = 600 / 480 = 1.25,
    // so a height of 12 becomes 15 pixels.
    case 1: fx = _FFACTORX; fy = _FFACTORY; break;
    case 0: fx = W / 640.0; fy = H / 480.0; break;
    case 4: fx = W / 560.0; fy = H / 560.0; break;  // 560 = (640 + 480) / 2
    case 3: fx = W / 1000.0; fy = H / 1000.0; break;
    default: break;
  }
  int32_t cw, ch;
  // Code 5 takes the sizes as points: 12 points at 96 pixels per inch gives 12 x 96 / 72 = 16
  // pixels. Code 2 takes them as pixels. Neither code uses fx or fy.
  if (_NFONTRESPOND == 5) {
    cw = whole(_FFONTWIDTH * _NPIXPROINCHX / 72.0);
    ch = whole(_FFONTHEIGHT * _NPIXPROINCHY / 72.0);
  } else if (_NFONTRESPOND == 2) {
    cw = whole(_FFONTWIDTH);
    ch = whole(_FFONTHEIGHT);
  } else if (phi != 0) {
    // a turned text keeps its proportions when the two axes are scaled differently
    const double a = (phi + 90) / (180.0 / GPI);
    // Any angle that is not 0, negative ones included, takes this branch. At phi = 90, a is pi, so
    // the sine is 0 and the cosine is -1. The width then scales by fy and the height by fx. At phi
    // = 0 it would reduce to the branch below.
    cw = whole(_FFONTWIDTH * std::sqrt(std::pow(fx * std::sin(a), 2) + std::pow(fy * std::cos(a), 2)));
    ch = whole(_FFONTHEIGHT * std::sqrt(std::pow(fy * std::sin(a), 2) + std::pow(fx * std::cos(a), 2)));
  } else {
    cw = whole(fx * _FFONTWIDTH);
    ch = whole(fy * _FFONTHEIGHT);
  }
  _NFONTPIXHEIGHT = ch;
  // The escapement is in tenths of a degree: 30 degrees gives 300. An angle of 0 or less gives 0.
  const int32_t escapement = phi > 0 ? whole(phi * 10.0) : 0;
  uint32_t d = _NFONTDESIGN;
  // The design code is read as decimal digits. For example, 1112 gives strike-out, underline and
  // italic, and leaves 2, which means weight 700. A remainder of 1 means 300; anything else means
  // 400.
  const bool strikeOut = d >= 1000;
  if (strikeOut) d -= 1000;
  const bool underline = d >= 100;
  if (underline) d -= 100;
  const bool italic = d >= 10;
  if (italic) d -= 10;
  const int weight = d == 1 ? 300 : d == 2 ? 700 : 400;
  const uint32_t q = _NFONTQUALITY;
  // Quality codes 1, 3 and 4 pass through unchanged; every other code becomes 2.
  const uint32_t quality = (q == 4 || q == 3 || q == 1) ? q : 2;
  int pitchAndFamily = 0;
  std::string faceName;
  if (_UFONTFACE.isNumeric()) {
    // Only the low byte of this number reaches the font call, through the mask below.
    pitchAndFamily = int(_UFONTFACE.asLong());
  } else if (_UFONTFACE.isString()) {
    faceName = _UFONTFACE.asString();
  }
  // A negative height asks for the character height; a height beyond the 32 bits was cut to
  // the smallest whole number, which has no negative of its own.
  const int32_t height = ch == INT32_MIN ? INT32_MAX : -ch;
  // Output precision: the platform here has TrueType fonts only (7).
  _PFONT = gdi::CreateFontA(height, cw, escapement, escapement, weight, italic, underline, strikeOut,
                            gdi::ANSI_CHARSET, gdi::OUT_TT_ONLY_PRECIS, gdi::CLIP_STROKE_PRECIS,
                            quality, gdi::DWORD(pitchAndFamily & 0xFF),
                            faceName.empty() ? nullptr : faceName.c_str());
  return *this;
}

GRAPHICS& GRAPHICS::SETCLIPREGION() {
  // Sets the clip to the whole canvas, from 0, 0, in mode 0.
  return SETCLIPREGION(0, 0, _ODIM.WIDTH, _ODIM.HEIGHT, 0);
}

GRAPHICS& GRAPHICS::SETCLIPREGION(USUAL x, USUAL y, USUAL width, USUAL height, USUAL mode,
                                  USUAL anchor) {
  OBJECTCLIPREGION clip;
  clip.INIT(this, _ODEVICE, x.asFloat(), y.asFloat(), width.asFloat(), height.asFloat(),
            mode.isNil() ? USUAL(0) : mode, anchor.isNil() ? USUAL(0) : anchor);
  // The object is destroyed right after INIT. No draw is made between the two calls.
  clip.DESTROY();
  return *this;
}
