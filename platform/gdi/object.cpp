/*
 * Keeps the process-wide table of GDI objects, whose handles are the objects' own addresses. It
 * serves handle lookups, deletion, stock objects and GetObjectA queries. RegisterObject stores
 * each object as a shared pointer and counts it by kind unless it is stock. LookupObject checks a
 * per-thread cache of recent lookups before the table, and DeleteObject removes the object from
 * the cache, the table and the counts. Stock objects are built on first request and kept for the
 * rest of the run, while contexts and metafiles are only counted, through the detail hooks.
 */
#include "platform/gdi/object.h"

#include <cstring>
#include <unordered_map>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/font.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/recent.h"
#include "platform/gdi/region.h"

namespace gdi {

namespace {

struct Table {
  // Each entry owns its object; erasing the entry releases only the table's reference.
  std::unordered_map<const void*, std::shared_ptr<Object>> objects;
  LIVECOUNT live;
};

Table& table() {
  static Table* t = new Table;  // outlives every static that might still delete objects
  return *t;
}

// Picks the live count field for an object kind; it serves both the increment and the decrement.
std::size_t& counter(LIVECOUNT& c, Object::KIND k) {
  switch (k) {
    case Object::KIND::PEN: return c.pens;
    case Object::KIND::BRUSH: return c.brushes;
    case Object::KIND::FONT: return c.fonts;
    case Object::KIND::BITMAP: return c.bitmaps;
    case Object::KIND::REGION: return c.regions;
    case Object::KIND::PALETTE: return c.palettes;
  }
  return c.pens;
}

template <class T>
T* stockObject(std::shared_ptr<T> o) {
  // The flag is set before registering so that RegisterObject leaves the live counts alone.
  o->stock = true;
  return Register(std::move(o));
}

HGDIOBJ makeStock(int index) {
  auto brush = [](UINT style, COLORREF c) {
    auto b = std::make_shared<Brush>();
    b->style = style;
    b->color = c;
    return stockObject(std::move(b));
  };
  auto pen = [](UINT style, COLORREF c) {
    auto p = std::make_shared<Pen>();
    p->style = style;
    // the stock pens are zero wide: one pixel under every mapping, a scaled one too
    p->width = 0;
    p->color = c;
    return stockObject(std::move(p));
  };
  auto font = [](LONG height, LONG weight, BYTE pitch, const char* face) {
    auto f = std::make_shared<Font>();
    f->lf.lfHeight = height;
    f->lf.lfWeight = weight;
    f->lf.lfPitchAndFamily = pitch;
    std::strncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
    return stockObject(std::move(f));
  };
  switch (index) {
    case WHITE_BRUSH: return brush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH: return brush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH: return brush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH: return brush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH: return brush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH: return brush(BS_NULL, 0);
    case WHITE_PEN: return pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return pen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN: return pen(PS_NULL, 0);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    // The fixed fonts use a positive cell height of 16, and the GUI variable fonts a negative em
    // height of 11; resolve tells the two apart by the sign.
    case SYSTEM_FIXED_FONT: return font(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier New");
    case ANSI_VAR_FONT: return font(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return font(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
    case DEFAULT_GUI_FONT: return font(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg");
    case DEFAULT_PALETTE: return stockObject(MakeDefaultPalette());
    default: return nullptr;
  }
}

}  // namespace

HGDIOBJ RegisterObject(std::shared_ptr<Object> object) {
  void* raw = object.get();
  Table& t = table();
  // Stock objects are left out, so the live counts cover only objects that DeleteObject can
  // remove.
  if (!object->stock) ++counter(t.live, object->kind);
  t.objects[raw] = std::move(object);
  return raw;
}

namespace {
// This per-thread cache of recent lookups is checked before the shared table.
thread_local detail::RECENT<Object, 16> recentObjects;
}  // namespace

std::shared_ptr<Object> LookupObject(const void* handle) {
  if (handle == nullptr) return nullptr;
  if (recentObjects.find(handle) != nullptr) return recentObjects.kept(handle);
  const Table& t = table();
  auto it = t.objects.find(handle);
  if (it == t.objects.end()) return nullptr;
  recentObjects.keep(handle, it->second);
  return it->second;
}

BOOL DeleteObject(HGDIOBJ object) {
  Table& t = table();
  auto it = t.objects.find(object);
  if (it == t.objects.end()) return FALSE;
  if (it->second->stock) return TRUE;  // stock objects are never deleted
  // Holders of the shared pointer, such as a context with the object selected, can see that it was
  // deleted.
  it->second->deleted = true;
  recentObjects.forget(object);
  --counter(t.live, it->second->kind);
  // A context that still has the object selected keeps it alive until it lets it go.
  t.objects.erase(it);
  return TRUE;
}

HGDIOBJ GetStockObject(int index) {
  // Handles are kept per stock index: each is built once, returned unchanged on every later call
  // and never freed.
  static std::unordered_map<int, HGDIOBJ>* stock = new std::unordered_map<int, HGDIOBJ>;
  auto it = stock->find(index);
  if (it != stock->end()) return it->second;
  HGDIOBJ o = makeStock(index);
  // Unknown indexes give null and are not stored, so each call for them tries again.
  if (o != nullptr) (*stock)[index] = o;
  return o;
}

DWORD GetObjectType(HGDIOBJ object) {
  auto o = LookupObject(object);
  if (!o) return 0;
  switch (o->kind) {
    case Object::KIND::PEN: return static_cast<Pen&>(*o).extended ? OBJ_EXTPEN : OBJ_PEN;
    case Object::KIND::BRUSH: return OBJ_BRUSH;
    case Object::KIND::FONT: return OBJ_FONT;
    case Object::KIND::BITMAP: return OBJ_BITMAP;
    case Object::KIND::REGION: return OBJ_REGION;
    case Object::KIND::PALETTE: return OBJ_PAL;
  }
  return 0;
}

namespace {

template <class S>
int copyOut(const S& s, int size, void* buffer) {
  // A null buffer asks for the size only. A buffer that is too small gets 0, and nothing is
  // written.
  if (buffer == nullptr) return int(sizeof(S));
  if (size < int(sizeof(S))) return 0;
  std::memcpy(buffer, &s, sizeof(S));
  return int(sizeof(S));
}

}  // namespace

int GetObjectA(HGDIOBJ object, int size, void* buffer) {
  auto o = LookupObject(object);
  if (!o) return 0;
  switch (o->kind) {
    case Object::KIND::PEN: {
      const Pen& p = static_cast<const Pen&>(*o);
      if (p.extended) {
        EXTLOGPEN e;
        e.elpPenStyle = p.style;
        e.elpWidth = DWORD(p.width);
        e.elpBrushStyle = BS_SOLID;
        e.elpColor = p.color;
        return copyOut(e, size, buffer);
      }
      LOGPEN l;
      l.lopnStyle = p.style;
      l.lopnWidth = POINT{p.width, 0};
      l.lopnColor = p.color;
      return copyOut(l, size, buffer);
    }
    case Object::KIND::BRUSH: {
      const Brush& b = static_cast<const Brush&>(*o);
      LOGBRUSH l;
      l.lbStyle = b.style;
      // For a DIB pattern, lbColor carries DIB_RGB_COLORS and lbHatch the address of the brush's
      // pattern data.
      l.lbColor = b.style == BS_DIBPATTERNPT ? DIB_RGB_COLORS : b.color;
      l.lbHatch = b.style == BS_HATCHED ? uintptr_t(b.hatch)
                  : b.style == BS_DIBPATTERNPT ? reinterpret_cast<uintptr_t>(b.dib.data())
                                               : 0;
      return copyOut(l, size, buffer);
    }
    case Object::KIND::FONT: return copyOut(static_cast<const Font&>(*o).lf, size, buffer);
    case Object::KIND::BITMAP: {
      const Bitmap& b = static_cast<const Bitmap&>(*o);
      BITMAP bm;
      bm.bmWidth = b.width;
      bm.bmHeight = b.height;
      // Row bytes are rounded up to a whole 16-bit word. A width of 10 at 1 bit gives 2 bytes; at
      // 24 bits it gives (240 + 15) / 16 * 2 = 30.
      bm.bmWidthBytes = ((b.width * b.bitsPixel + 15) / 16) * 2;
      bm.bmPlanes = 1;
      bm.bmBitsPixel = b.bitsPixel;
      return copyOut(bm, size, buffer);
    }
    // Regions have no structure to return, so the call reports 0.
    case Object::KIND::REGION: return 0;
    case Object::KIND::PALETTE: {
      const WORD n = WORD(static_cast<const Palette&>(*o).entries.size());
      // A palette answers with its entry count as a WORD.
      return copyOut(n, size, buffer);
    }
  }
  return 0;
}

// This returns a copy, so later creations and deletions do not change it.
LIVECOUNT GetLiveObjects() { return table().live; }

namespace detail {
// Contexts and metafiles are not in the table; these hooks keep their live counts in step.
void NoteDCCreated() { ++table().live.dcs; }
void NoteDCDeleted() { --table().live.dcs; }
void NoteMetafileCreated() { ++table().live.metafiles; }
void NoteMetafileDeleted() { --table().live.metafiles; }
}  // namespace detail

}  // namespace gdi
