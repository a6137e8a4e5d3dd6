/*
 * Keeps every device context alive in one table keyed by the raw pointer that also serves as its
 * handle, and implements the calls that set and read a context's state. FindDC and LookupDC look
 * in a per-thread cache of eight recent contexts before the table, and DeleteDC removes a context
 * from both. Logical points reach device pixels through toDevice, which works in exact 128-bit
 * integers unless a metafile is playing, or through toDeviceD, which keeps fractions. Each setter
 * changes the state first and then, if a recorder is attached, passes it the call. SaveDC and
 * RestoreDC copy that state to and from a stack.
 */
#include "platform/gdi/dc.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/recent.h"
#include "platform/gdi/region.h"

namespace gdi {

namespace {

// Allocated on the heap and never deleted, so the table is still usable while the program is
// shutting down. Each entry owns its context; the key and the handle given out are the same
// address.
std::unordered_map<const DC*, std::shared_ptr<DC>>& dcs() {
  static auto* t = new std::unordered_map<const DC*, std::shared_ptr<DC>>;
  return *t;
}

// Device coordinates stay well inside 32 bits, so sums and products of a few of them never
// overflow further down.
constexpr long long DEVICE_LIMIT = 1LL << 30;

// Keeps a value within plus or minus 2^30: for example 2^31 becomes 2^30, and -5 stays -5.
long long clampDevice(__int128 v) {
  if (v > DEVICE_LIMIT) return DEVICE_LIMIT;
  if (v < -DEVICE_LIMIT) return -DEVICE_LIMIT;
  return (long long)v;
}

// num / den rounded to the nearest whole number, halves away from zero.
__int128 roundDiv(__int128 num, __int128 den) {
  // The rounding is done on magnitudes, then the sign is restored. For -7 / 2: an = 7, ad = 2, q =
  // (14 + 2) / 4 = 4, giving -4 (-3.5 rounded away from zero). For 7 / 3: (14 + 3) / 6 = 2.
  const bool neg = (num < 0) != (den < 0);
  const __int128 an = num < 0 ? -num : num, ad = den < 0 ? -den : den;
  const __int128 q = (2 * an + ad) / (2 * ad);
  return neg ? -q : q;
}

// v scaled by the extents to / from: exact without a division when the extents are of one size
// (the y-up mapping of every surface has extents of one size and opposite signs).
__int128 scaleBy(__int128 v, __int128 to, __int128 from) {
  // For the y-up mapping (to = H, from = -H) this takes the second branch and simply negates v, so
  // no rounding can move a pixel.
  if (to == from) return v;
  if (to == -from) return -v;
  return roundDiv(v * to, from);
}

template <class T>
std::shared_ptr<T> selectable(HGDIOBJ o) {
  return Lookup<T>(o);
}

}  // namespace

// The screen is queried only when the application object is a QGuiApplication. Without one, or
// with a screen of zero size, the defaults of 1920 x 1080 remain. The virtual geometry spans every
// screen of the desktop.
DEVICECAPS ScreenCaps() {
  DEVICECAPS c;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      const QRect g = s->virtualGeometry();
      if (g.width() > 0 && g.height() > 0) {
        c.horzRes = g.width();
        c.vertRes = g.height();
      }
    }
  }
  return c;
}

// Device pixels per logical unit along x: the viewport-to-window extent ratio (1 under MM_TEXT),
// times the play scale while a metafile plays.
double DC::scaleX() const {
  const double s = mapMode == MM_TEXT ? 1.0 : double(viewportExt.cx) / double(windowExt.cx);
  return play.on ? s * play.sx : s;
}
double DC::scaleY() const {
  const double s = mapMode == MM_TEXT ? 1.0 : double(viewportExt.cy) / double(windowExt.cy);
  return play.on ? s * play.sy : s;
}

namespace {

// v == v is false only for NaN, which therefore maps to 0. The value is clamped before llround so
// that llround never receives a value out of its range.
long long roundDevice(double v) {
  if (!(v == v)) return 0;
  return clampDevice(__int128(std::llround(std::clamp(v, -double(DEVICE_LIMIT), double(DEVICE_LIMIT)))));
}

}  // namespace

// Playback goes through doubles because its scale and offset are fractional. Otherwise the integer
// path is exact. Example with H = 100, window extent (100, -100), viewport extent (100, 100) and
// viewport origin (0, 99): y = 0 becomes 0 * -1 + 99 = 99, and y = 99 becomes -99 + 99 = 0.
POINT DC::toDevice(POINT p) const {
  if (play.on) {
    const PointD d = toDeviceD(p.x, p.y);
    return POINT{LONG(roundDevice(d.x)), LONG(roundDevice(d.y))};
  }
  if (mapMode == MM_TEXT) {
    return POINT{LONG(clampDevice(__int128(p.x) - windowOrg.x + viewportOrg.x)),
                 LONG(clampDevice(__int128(p.y) - windowOrg.y + viewportOrg.y))};
  }
  const __int128 x = scaleBy(__int128(p.x) - windowOrg.x, viewportExt.cx, windowExt.cx);
  const __int128 y = scaleBy(__int128(p.y) - windowOrg.y, viewportExt.cy, windowExt.cy);
  return POINT{LONG(clampDevice(x + viewportOrg.x)), LONG(clampDevice(y + viewportOrg.y))};
}

// Returns unrounded and unclamped device coordinates; path figures keep these fractional points.
PointD DC::toDeviceD(double x, double y) const {
  const double mx = mapMode == MM_TEXT ? 1.0 : double(viewportExt.cx) / double(windowExt.cx);
  const double my = mapMode == MM_TEXT ? 1.0 : double(viewportExt.cy) / double(windowExt.cy);
  PointD d{(x - windowOrg.x) * mx + viewportOrg.x, (y - windowOrg.y) * my + viewportOrg.y};
  if (play.on) d = PointD{d.x * play.sx + play.ox, d.y * play.sy + play.oy};
  return d;
}

// Undoes the steps of toDeviceD in reverse order: first the play offset and scale, then the
// viewport origin, the extent ratio and the window origin.
POINT DC::toLogical(POINT d) const {
  if (play.on) {
    const double mx = mapMode == MM_TEXT ? 1.0 : double(viewportExt.cx) / double(windowExt.cx);
    const double my = mapMode == MM_TEXT ? 1.0 : double(viewportExt.cy) / double(windowExt.cy);
    const double px = (d.x - play.ox) / play.sx, py = (d.y - play.oy) / play.sy;
    return POINT{LONG(roundDevice((px - viewportOrg.x) / mx + windowOrg.x)),
                 LONG(roundDevice((py - viewportOrg.y) / my + windowOrg.y))};
  }
  if (mapMode == MM_TEXT) {
    return POINT{LONG(clampDevice(__int128(d.x) - viewportOrg.x + windowOrg.x)),
                 LONG(clampDevice(__int128(d.y) - viewportOrg.y + windowOrg.y))};
  }
  const __int128 x = scaleBy(__int128(d.x) - viewportOrg.x, windowExt.cx, viewportExt.cx);
  const __int128 y = scaleBy(__int128(d.y) - viewportOrg.y, windowExt.cy, viewportExt.cy);
  return POINT{LONG(clampDevice(x + windowOrg.x)), LONG(clampDevice(y + windowOrg.y))};
}

// Ordering is needed because the mapping may flip an axis: under the y-up mapping, top maps below
// bottom.
RECT DC::deviceRect(int left, int top, int right, int bottom) const {
  const POINT a = toDevice({left, top}), b = toDevice({right, bottom});
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Target DC::target() const {
  if (!bitmap) return Target{};
  return bitmap->target();
}

// The box is the bitmap's bounds cut down to the clip's bounds. An empty clip gives an empty box.
// The region pointer is set only for a clip that is not one rectangle; it points into this
// context's own clip, so it stays valid only until the clip changes. Without a bitmap the result
// is an empty Clip.
Clip DC::clipArea() const {
  Clip c;
  if (!bitmap) return c;
  c.box = RECT{0, 0, bitmap->width, bitmap->height};
  if (clip) {
    const RECT b = clip->bounds();
    c.box.left = std::max(c.box.left, b.left);
    c.box.top = std::max(c.box.top, b.top);
    c.box.right = std::min(c.box.right, b.right);
    c.box.bottom = std::min(c.box.bottom, b.bottom);
    if (clip->empty()) c.box = RECT{};
    if (!clipIsRect) c.region = &*clip;
  }
  return c;
}

void DC::record(const CALL& call) {
  if (recorder) recorder->Record(this, call);
}

namespace {
// A per-thread cache of the eight most recently used contexts. It holds shares, so a context found
// here stays alive while it is cached.
thread_local detail::RECENT<DC, 8> recentDCs;
}  // namespace

// On a miss the table is searched, and a hit is then kept in the cache so that the next call on
// this handle is served from it.
DC* FindDC(HDC dc) {
  if (DC* d = recentDCs.find(dc)) return d;
  auto it = dcs().find(dc);
  if (it == dcs().end()) return nullptr;
  recentDCs.keep(dc, it->second);
  return it->second.get();
}

// Relies on FindDC having just put the handle into this thread's cache or found it there, so kept
// returns that share.
std::shared_ptr<DC> LookupDC(HDC dc) {
  return FindDC(dc) != nullptr ? recentDCs.kept(dc) : nullptr;
}

namespace {

// The settings every new context starts with: the stock pen, brush and font.
void startingObjects(DC& d) {
  // Looked up once, on first use; every context starts with shares of the same three stock
  // objects.
  static const std::shared_ptr<Pen> pen = Lookup<Pen>(GetStockObject(BLACK_PEN));
  static const std::shared_ptr<Brush> brush = Lookup<Brush>(GetStockObject(WHITE_BRUSH));
  static const std::shared_ptr<Font> font = Lookup<Font>(GetStockObject(SYSTEM_FONT));
  d.pen = pen;
  d.brush = brush;
  d.font = font;
}

// The new context's address is its handle. Table entry creation and the counter update happen
// together, once per new context.
HDC makeDC(DWORD type, const DEVICECAPS& caps) {
  auto d = std::make_shared<DC>();
  d->type = type;
  d->caps = caps;
  startingObjects(*d);
  DC* raw = d.get();
  dcs()[raw] = std::move(d);
  detail::NoteDCCreated();
  return raw;
}

}  // namespace

// A null source takes the screen's capabilities, while an unknown source handle fails. Either way
// the new context starts without a bitmap, so drawing on it does nothing until one is selected.
HDC CreateCompatibleDC(HDC dc) {
  DEVICECAPS caps = ScreenCaps();
  if (dc != nullptr) {
    auto ref = LookupDC(dc);
    if (!ref) return nullptr;
    caps = ref->caps;
  }
  return makeDC(OBJ_MEMDC, caps);
}

// The driver name must match "DISPLAY" exactly, including case.
HDC CreateDCA(const char* driver, const char*, const char*, const void*) {
  if (driver == nullptr || std::strcmp(driver, "DISPLAY") != 0) return nullptr;
  return makeDC(OBJ_DC, ScreenCaps());
}

// Clearing selectedIn lets the bitmap be selected into another context. The deleted flag lets code
// that still holds a share of this context see that it is gone.
BOOL DeleteDC(HDC dc) {
  auto it = dcs().find(dc);
  if (it == dcs().end()) return FALSE;
  if (it->second->bitmap) it->second->bitmap->selectedIn = nullptr;
  it->second->deleted = true;
  recentDCs.forget(dc);
  dcs().erase(it);
  detail::NoteDCDeleted();
  return TRUE;
}

// Everything not copied into fresh (recorder, saved states, path, clip, mapping and modes) returns
// to its default. The bitmap's selectedIn still points at this same DC object, so that link stays
// correct after the move.
void ClearState(HDC dc) {
  auto d = LookupDC(dc);
  if (!d) return;
  DC fresh;
  fresh.type = d->type;
  fresh.caps = d->caps;
  fresh.bitmap = std::move(d->bitmap);
  startingObjects(fresh);
  *d = std::move(fresh);
}

void SetRecorder(HDC dc, std::shared_ptr<Recorder> recorder) {
  if (auto d = LookupDC(dc)) d->recorder = std::move(recorder);
}

void SetDeviceCaps(HDC dc, const DEVICECAPS& caps) {
  if (auto d = LookupDC(dc)) d->caps = caps;
}

// The state is recorded before it is pushed. The returned depth is 1 after the first save. The
// path and the bitmap are not part of a saved state.
int SaveDC(HDC dc) {
  auto d = LookupDC(dc);
  if (!d) return 0;
  if (d->recording()) d->record({CALLKIND::SAVEDC});
  d->saved.push_back(DC::STATE{d->pen, d->brush, d->font, d->palette, d->clip, d->clipIsRect,
                               d->mapMode, d->windowOrg, d->viewportOrg, d->windowExt,
                               d->viewportExt, d->bkColor, d->textColor, d->bkMode, d->rop2,
                               d->textAlign, d->polyFillMode, d->stretchMode, d->current,
                               d->play});
  return int(d->saved.size());
}

BOOL RestoreDC(HDC dc, int level) {
  auto d = LookupDC(dc);
  if (!d) return FALSE;
  const long long depth = (long long)d->saved.size();
  // With three saves: level -1 gives target 3, level -3 gives target 1, and level 2 gives target
  // 2. The resize then drops the chosen state together with every state above it.
  const long long target = level < 0 ? depth + level + 1 : level;  // the depth to go back to
  if (level == 0 || target < 1 || target > depth) return FALSE;
  if (d->recording()) d->record({CALLKIND::RESTOREDC, {level}});
  const DC::STATE s = d->saved[std::size_t(target - 1)];
  d->saved.resize(std::size_t(target - 1));
  d->pen = s.pen;
  d->brush = s.brush;
  d->font = s.font;
  d->palette = s.palette;
  d->clip = s.clip;
  d->clipIsRect = s.clipIsRect;
  d->mapMode = s.mapMode;
  d->windowOrg = s.windowOrg;
  d->viewportOrg = s.viewportOrg;
  d->windowExt = s.windowExt;
  d->viewportExt = s.viewportExt;
  d->bkColor = s.bkColor;
  d->textColor = s.textColor;
  d->bkMode = s.bkMode;
  d->rop2 = s.rop2;
  d->textAlign = s.textAlign;
  d->polyFillMode = s.polyFillMode;
  d->stretchMode = s.stretchMode;
  d->current = s.current;
  d->play = s.play;
  return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DC* d = FindDC(dc);
  if (d == nullptr) return nullptr;
  // a pen or brush selected again changes nothing (a drawing pass puts back what it replaced)
  if (object != nullptr && !d->recording() &&
      ((object == d->pen.get() && !d->pen->deleted) || (object == d->brush.get() && !d->brush->deleted)))
    return object;
  // Looks the object up as a share, so it stays alive while it is selected.
  auto o = LookupObject(object);
  if (!o) return nullptr;
  HGDIOBJ old = nullptr;
  switch (o->kind) {
    case Object::KIND::PEN:
      old = d->pen.get();
      d->pen = std::static_pointer_cast<Pen>(std::move(o));
      break;
    case Object::KIND::BRUSH:
      old = d->brush.get();
      d->brush = std::static_pointer_cast<Brush>(std::move(o));
      break;
    case Object::KIND::FONT:
      old = d->font.get();
      d->font = std::static_pointer_cast<Font>(std::move(o));
      break;
    case Object::KIND::BITMAP: {
      auto b = std::static_pointer_cast<Bitmap>(o);
      // The default bitmap may be selected into any number of contexts. Any other bitmap may be
      // selected into only one context at a time, though selecting it again into its own context
      // is allowed.
      const bool isDefault = object == DefaultBitmap();
      if (d->type == OBJ_ENHMETADC) return nullptr;  // a metafile records; it has no pixels
      if (!isDefault && b->selectedIn != nullptr && b->selectedIn != d) return nullptr;
      // A context without a bitmap reports the default bitmap as the one it replaced.
      old = d->bitmap ? static_cast<HGDIOBJ>(d->bitmap.get()) : DefaultBitmap();
      // The old bitmap's link is cleared before the new one is set. Reselecting the current bitmap
      // therefore clears its link and sets it again at the next step.
      if (d->bitmap) d->bitmap->selectedIn = nullptr;
      if (isDefault) {
        d->bitmap.reset();
      } else {
        d->bitmap = b;
        b->selectedIn = d;
      }
      break;
    }
    case Object::KIND::REGION: {
      // The return that follows skips the recording below, because SelectClipRgn records the call
      // itself. The region kind is returned disguised as a handle value.
      const int kind = SelectClipRgn(dc, static_cast<HRGN>(object));
      return reinterpret_cast<HGDIOBJ>(uintptr_t(kind));
    }
    case Object::KIND::PALETTE: return nullptr;  // palettes are selected by SelectPalette
  }
  // Only pen, brush, font and bitmap selections reach this point and are recorded.
  if (d->recording()) d->record({CALLKIND::SELECTOBJECT, {}, {}, {}, object});
  return old;
}

HPEN SelectObject(HDC dc, HPEN pen) {
  return static_cast<HPEN>(SelectObject(dc, HGDIOBJ(pen)));
}
HBRUSH SelectObject(HDC dc, HBRUSH brush) {
  return static_cast<HBRUSH>(SelectObject(dc, HGDIOBJ(brush)));
}
HFONT SelectObject(HDC dc, HFONT font) {
  return static_cast<HFONT>(SelectObject(dc, HGDIOBJ(font)));
}
HBITMAP SelectObject(HDC dc, HBITMAP bitmap) {
  return static_cast<HBITMAP>(SelectObject(dc, HGDIOBJ(bitmap)));
}

// Any other type, including a palette, yields null.
HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  auto d = LookupDC(dc);
  if (!d) return nullptr;
  switch (type) {
    case OBJ_PEN: return d->pen.get();
    case OBJ_BRUSH: return d->brush.get();
    case OBJ_FONT: return d->font.get();
    case OBJ_BITMAP: return d->bitmap ? static_cast<HGDIOBJ>(d->bitmap.get()) : DefaultBitmap();
    default: return nullptr;
  }
}

// Switching to MM_ANISOTROPIC keeps the current extents, which are (1, 1) when coming from
// MM_TEXT. Switching to MM_TEXT forces both extents back to 1. A bad handle or an unsupported mode
// returns 0 and changes nothing.
int SetMapMode(HDC dc, int mode) {
  auto d = LookupDC(dc);
  if (!d || (mode != MM_TEXT && mode != MM_ANISOTROPIC)) return 0;
  const int old = d->mapMode;
  d->mapMode = mode;
  if (mode == MM_TEXT) {
    d->windowExt = SIZE{1, 1};
    d->viewportExt = SIZE{1, 1};
  }
  if (d->recording()) d->record({CALLKIND::SETMAPMODE, {mode}});
  return old;
}

int GetMapMode(HDC dc) {
  auto d = LookupDC(dc);
  return d ? d->mapMode : 0;
}

namespace {

// The old value is written out before any check, so even a rejected zero extent fills old. A zero
// extent is refused because the mapping divides by it. Under MM_TEXT an extent call reports
// success but neither stores nor records anything.
template <class V>
BOOL setPair(HDC dc, V DC::*field, int x, int y, V* old, CALLKIND kind, bool extent) {
  auto d = LookupDC(dc);
  if (!d) return FALSE;
  if (old != nullptr) *old = (*d).*field;
  if (extent) {
    if (x == 0 || y == 0) return FALSE;
    if (d->mapMode == MM_TEXT) return TRUE;  // MM_TEXT keeps its extents of 1
  }
  if constexpr (std::is_same_v<V, POINT>) {
    (*d).*field = POINT{x, y};
  } else {
    (*d).*field = SIZE{x, y};
  }
  if (d->recording()) d->record({kind, {x, y}});
  return TRUE;
}

template <class V>
BOOL getPair(HDC dc, V DC::*field, V* out) {
  auto d = LookupDC(dc);
  if (!d || out == nullptr) return FALSE;
  *out = (*d).*field;
  return TRUE;
}

}  // namespace

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old) {
  return setPair(dc, &DC::windowOrg, x, y, old, CALLKIND::SETWINDOWORGEX, false);
}
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old) {
  return setPair(dc, &DC::viewportOrg, x, y, old, CALLKIND::SETVIEWPORTORGEX, false);
}
BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* old) {
  return setPair(dc, &DC::windowExt, x, y, old, CALLKIND::SETWINDOWEXTEX, true);
}
BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* old) {
  return setPair(dc, &DC::viewportExt, x, y, old, CALLKIND::SETVIEWPORTEXTEX, true);
}
BOOL GetWindowOrgEx(HDC dc, POINT* p) { return getPair(dc, &DC::windowOrg, p); }
BOOL GetViewportOrgEx(HDC dc, POINT* p) { return getPair(dc, &DC::viewportOrg, p); }
BOOL GetWindowExtEx(HDC dc, SIZE* s) { return getPair(dc, &DC::windowExt, s); }
BOOL GetViewportExtEx(HDC dc, SIZE* s) { return getPair(dc, &DC::viewportExt, s); }

// A count of 0 succeeds and leaves the points unchanged.
BOOL LPtoDP(HDC dc, POINT* points, int count) {
  auto d = LookupDC(dc);
  if (!d || points == nullptr || count < 0) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = d->toDevice(points[i]);
  return TRUE;
}

BOOL DPtoLP(HDC dc, POINT* points, int count) {
  auto d = LookupDC(dc);
  if (!d || points == nullptr || count < 0) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = d->toLogical(points[i]);
  return TRUE;
}

namespace {

// Sets one whole-number field of the context and returns the old value (fail on a bad handle).
template <class V>
V setField(HDC dc, V DC::*field, V value, V failure, CALLKIND kind) {
  // Uses the cached pointer only, without a share. The new value is recorded as a whole number.
  DC* d = FindDC(dc);
  if (!d) return failure;
  const V old = (*d).*field;
  (*d).*field = value;
  if (d->recording()) d->record({kind, {(long long)value}});
  return old;
}

template <class V>
V getField(HDC dc, V DC::*field, V failure) {
  const DC* d = FindDC(dc);
  return d ? (*d).*field : failure;
}

}  // namespace

// Only the low 24 bits are kept, so 0x01FF0000 is stored as 0xFF0000.
COLORREF SetBkColor(HDC dc, COLORREF c) {
  return setField(dc, &DC::bkColor, c & 0xFFFFFF, CLR_INVALID, CALLKIND::SETBKCOLOR);
}
COLORREF GetBkColor(HDC dc) { return getField(dc, &DC::bkColor, CLR_INVALID); }
// An invalid mode returns 0 before the handle is even looked up.
int SetBkMode(HDC dc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return setField(dc, &DC::bkMode, mode, 0, CALLKIND::SETBKMODE);
}
int GetBkMode(HDC dc) { return getField(dc, &DC::bkMode, 0); }
int SetROP2(HDC dc, int rop2) {
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  return setField(dc, &DC::rop2, rop2, 0, CALLKIND::SETROP2);
}
int GetROP2(HDC dc) { return getField(dc, &DC::rop2, 0); }
COLORREF SetTextColor(HDC dc, COLORREF c) {
  return setField(dc, &DC::textColor, c & 0xFFFFFF, CLR_INVALID, CALLKIND::SETTEXTCOLOR);
}
COLORREF GetTextColor(HDC dc) { return getField(dc, &DC::textColor, CLR_INVALID); }
// Any alignment value is accepted as it is. All bits set is the failure value.
UINT SetTextAlign(HDC dc, UINT align) {
  return setField(dc, &DC::textAlign, align, UINT(0xFFFFFFFF), CALLKIND::SETTEXTALIGN);
}
UINT GetTextAlign(HDC dc) { return getField(dc, &DC::textAlign, UINT(0xFFFFFFFF)); }
int SetPolyFillMode(HDC dc, int mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return setField(dc, &DC::polyFillMode, mode, 0, CALLKIND::SETPOLYFILLMODE);
}
int GetPolyFillMode(HDC dc) { return getField(dc, &DC::polyFillMode, 0); }
int SetStretchBltMode(HDC dc, int mode) {
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return setField(dc, &DC::stretchMode, mode, 0, CALLKIND::SETSTRETCHBLTMODE);
}
int GetStretchBltMode(HDC dc) { return getField(dc, &DC::stretchMode, 0); }

// Inside an open path, each move starts a new figure at the unrounded device point, while current
// stays in logical units.
BOOL MoveToEx(HDC dc, int x, int y, POINT* old) {
  auto d = LookupDC(dc);
  if (!d) return FALSE;
  if (old != nullptr) *old = d->current;
  d->current = POINT{x, y};
  if (d->path.open) d->path.figures.push_back(Figure{{d->toDeviceD(x, y)}, false});
  if (d->recording()) d->record({CALLKIND::MOVETOEX, {x, y}});
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, POINT* p) { return getPair(dc, &DC::current, p); }

// Sizes are in millimetres derived from pixels and density: 1920 pixels at 96 per inch give 1920 x
// 25.4 / 96 = 508.
int GetDeviceCaps(HDC dc, int index) {
  auto d = LookupDC(dc);
  if (!d) return 0;
  const DEVICECAPS& c = d->caps;
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return c.technology;
    case HORZSIZE: return int(std::lround(c.horzRes * 25.4 / c.logPixelsX));
    case VERTSIZE: return int(std::lround(c.vertRes * 25.4 / c.logPixelsY));
    case HORZRES: return c.horzRes;
    case VERTRES: return c.vertRes;
    case BITSPIXEL: return c.bitsPixel;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return 0x0001 | 0x0800 | 0x1000;  // bit blits, stretch blits, flood fill
    case LOGPIXELSX: return c.logPixelsX;
    case LOGPIXELSY: return c.logPixelsY;
    case PHYSICALWIDTH: return c.physicalWidth;
    case PHYSICALHEIGHT: return c.physicalHeight;
    case PHYSICALOFFSETX: return c.physicalOffsetX;
    case PHYSICALOFFSETY: return c.physicalOffsetY;
    default: return 0;
  }
}

// The context stores its own copy of the region's area, so later changes to the region do not
// affect the clip. An empty clip also counts as a rectangle.
int SelectClipRgn(HDC dc, HRGN region) {
  auto d = LookupDC(dc);
  if (!d) return ERROR;
  if (region == nullptr) {
    d->clip.reset();
    d->clipIsRect = true;
    if (d->recording()) d->record({CALLKIND::SELECTCLIPRGN, {}, {}, {}, nullptr});
    return SIMPLEREGION;
  }
  auto r = Lookup<Region>(region);
  if (!r) return ERROR;
  d->clip = r->area;
  d->clipIsRect = d->clip->empty() || d->clip->isRect();
  if (d->recording()) d->record({CALLKIND::SELECTCLIPRGN, {}, {}, {}, region});
  return RegionKind(r->area);
}

// Works from clipArea, so the box is also limited to the bitmap, and a context without a bitmap
// reports NULLREGION. The corners are mapped back to logical units and ordered again, because of
// flipped axes.
int GetClipBox(HDC dc, RECT* box) {
  auto d = LookupDC(dc);
  if (!d || box == nullptr) return ERROR;
  const Clip c = d->clipArea();
  RECT b = c.box;
  if (b.left >= b.right || b.top >= b.bottom) {
    *box = RECT{};
    return NULLREGION;
  }
  const POINT a = d->toLogical({b.left, b.top}), z = d->toLogical({b.right, b.bottom});
  *box = RECT{std::min(a.x, z.x), std::min(a.y, z.y), std::max(a.x, z.x), std::max(a.y, z.y)};
  return d->clip && !d->clipIsRect ? COMPLEXREGION : SIMPLEREGION;
}

// Both handles are checked before anything is copied, so a bad region leaves the context
// untouched.
int GetClipRgn(HDC dc, HRGN region) {
  auto d = LookupDC(dc);
  auto r = Lookup<Region>(region);
  if (!d || !r) return -1;
  if (!d->clip) return 0;
  r->area = *d->clip;
  return 1;
}

}  // namespace gdi
