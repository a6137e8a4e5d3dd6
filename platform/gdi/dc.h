#pragma once
// Device contexts: the drawing state of one surface (its selected pen, brush, font and bitmap,
// mapping, background, mix mode, alignment, clip region, current position and path) and the
// calls that set and read that state. The drawing calls themselves live beside it, one file per
// kind of output (lines, shapes, paths, blits, flood fill, text).
//
// Mapping: device = (logical - window origin) x viewport extent / window extent + viewport
// origin, per axis, rounded to the nearest pixel (halves away from zero). MM_TEXT keeps both
// extents at 1. The y-up surfaces of the program use MM_ANISOTROPIC with window extent (W, -H),
// viewport extent (W, H) and viewport origin (0, H - 1), so logical (x, y) is device
// (x, H - 1 - y).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/object.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/spans.h"
#include "platform/gdi/stroke.h"

namespace gdi {

// What GetDeviceCaps answers for a context.
struct DEVICECAPS {
  int technology = DT_RASDISPLAY;
  int logPixelsX = 96, logPixelsY = 96;
  int horzRes = 1920, vertRes = 1080;  // pixels of the whole device (screen, printable page)
  int bitsPixel = 32;
  int physicalWidth = 0, physicalHeight = 0, physicalOffsetX = 0, physicalOffsetY = 0;
};
// The screen: 96 pixels per inch, its size from the desktop when one is running.
DEVICECAPS ScreenCaps();

// The calls a recorder sees, one for each call that changes or draws on a context.
enum class CALLKIND {
  SELECTOBJECT, SETMAPMODE, SETWINDOWEXTEX, SETWINDOWORGEX, SETVIEWPORTEXTEX, SETVIEWPORTORGEX,
  SETBKCOLOR, SETTEXTCOLOR, SETBKMODE, SETROP2, SETTEXTALIGN, SETPOLYFILLMODE, SETSTRETCHBLTMODE,
  MOVETOEX, SAVEDC, RESTOREDC, SELECTCLIPRGN,
  RECTANGLE, ELLIPSE, ROUNDRECT, ARC, CHORD, PIE, LINETO, POLYLINE, POLYBEZIER, POLYBEZIERTO,
  POLYGON, POLYPOLYGON, SETPIXEL, EXTFLOODFILL, FILLRECT,
  BEGINPATH, ENDPATH, ABORTPATH, CLOSEFIGURE, STROKEPATH, FILLPATH, STROKEANDFILLPATH,
  TEXTOUTA, BITBLT, STRETCHBLT, PATBLT,
};
// One call made on a context, as a recorder sees it: which call, its whole-number arguments in
// the order of the call, its points, its text and the object it names (for a blit the source
// context).
struct CALL {
  CALL(CALLKIND k, std::vector<long long> a = {}, std::vector<POINT> p = {}, std::string t = {},
       HGDIOBJ o = nullptr)
      : kind(k), args(std::move(a)), points(std::move(p)), text(std::move(t)), object(o) {}
  CALLKIND kind;
  std::vector<long long> args;
  std::vector<POINT> points;
  std::string text;
  HGDIOBJ object = nullptr;
};
// Sees every call that changes or draws on the context it is attached to (a metafile context
// records them).
class Recorder {
 public:
  virtual ~Recorder() = default;
  virtual void Record(HDC dc, const CALL& call) = 0;
};

class DC {
 public:
  DWORD type = OBJ_MEMDC;
  bool deleted = false;  // out of the table (a lookup may still hold it)
  DEVICECAPS caps;
  std::shared_ptr<Bitmap> bitmap;  // null: the default one-pixel bitmap, nothing drawn
  std::shared_ptr<Pen> pen;
  std::shared_ptr<Brush> brush;
  std::shared_ptr<Font> font;
  std::shared_ptr<Palette> palette;  // null: the stock default palette
  std::optional<SpanList> clip;    // device pixels; none = the whole bitmap
  bool clipIsRect = true;          // the clip is one rectangle (its bounds suffice)

  int mapMode = MM_TEXT;
  POINT windowOrg, viewportOrg;
  SIZE windowExt{1, 1}, viewportExt{1, 1};

  COLORREF bkColor = 0xFFFFFF;
  COLORREF textColor = 0;
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  UINT textAlign = TA_LEFT | TA_TOP;
  int polyFillMode = ALTERNATE;
  int stretchMode = BLACKONWHITE;
  POINT current;  // logical

  struct PATH {
    bool open = false;   // between BeginPath and EndPath
    bool valid = false;  // a closed path waits for StrokePath / FillPath / StrokeAndFillPath
    std::vector<Figure> figures;  // device pixels
  } path;

  // While a metafile plays into the context: the picture's device pixels are carried to this
  // context's device pixels by a scale and an offset per axis, after the mapping.
  struct PLAY {
    bool on = false;
    double sx = 1, sy = 1, ox = 0, oy = 0;
  } play;

  // The states SaveDC keeps (everything but the bitmap, the capabilities and the recorder).
  struct STATE {
    std::shared_ptr<Pen> pen;
    std::shared_ptr<Brush> brush;
    std::shared_ptr<Font> font;
    std::shared_ptr<Palette> palette;
    std::optional<SpanList> clip;
    bool clipIsRect = true;
    int mapMode = MM_TEXT;
    POINT windowOrg, viewportOrg;
    SIZE windowExt{1, 1}, viewportExt{1, 1};
    COLORREF bkColor = 0, textColor = 0;
    int bkMode = OPAQUE, rop2 = R2_COPYPEN;
    UINT textAlign = 0;
    int polyFillMode = ALTERNATE, stretchMode = BLACKONWHITE;
    POINT current;
    PLAY play;
  };
  std::vector<STATE> saved;

  std::shared_ptr<Recorder> recorder;

  // Mapping.
  double scaleX() const;
  double scaleY() const;
  POINT toDevice(POINT p) const;
  PointD toDeviceD(double x, double y) const;
  POINT toLogical(POINT d) const;
  // A logical rectangle as device pixels: corners transformed, then ordered.
  RECT deviceRect(int left, int top, int right, int bottom) const;

  // Drawing target and clip; drawable() is false while only the default bitmap is selected.
  bool drawable() const { return bitmap != nullptr; }
  Target target() const;
  Clip clipArea() const;

  void record(const CALL& call);
  bool recording() const { return recorder != nullptr; }
};

std::shared_ptr<DC> LookupDC(HDC dc);
// The same without a share in it: for the length of one call on the drawing thread, where no
// context is deleted meanwhile.
DC* FindDC(HDC dc);

HDC CreateCompatibleDC(HDC dc);
// "DISPLAY": a context of the screen (it draws nowhere; it serves as the reference of memory
// contexts and bitmaps). Other drivers are not supported.
HDC CreateDCA(const char* driver, const char* device, const char* output, const void* init);
BOOL DeleteDC(HDC dc);
// Puts a context back into the state a new one starts with (stock pen, brush and font, MM_TEXT,
// no clip, no path, default colours and modes, nothing saved, no recorder), keeping its bitmap
// and capabilities: a context kept for many drawings starts each of them afresh.
void ClearState(HDC dc);
// Attaches a recorder to a context (null detaches it).
void SetRecorder(HDC dc, std::shared_ptr<Recorder> recorder);
// Sets what GetDeviceCaps answers (a printer page, a metafile's reference device).
void SetDeviceCaps(HDC dc, const DEVICECAPS& caps);
// Keeps the context's state on a stack and returns its depth; RestoreDC takes back the state of
// that depth (a positive level) or of that many saves back (a negative one) and drops those
// above it.
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int level);

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HPEN SelectObject(HDC dc, HPEN pen);
HBRUSH SelectObject(HDC dc, HBRUSH brush);
HFONT SelectObject(HDC dc, HFONT font);
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);

int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old);
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old);
BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* old);
BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* old);
BOOL GetWindowOrgEx(HDC dc, POINT* p);
BOOL GetViewportOrgEx(HDC dc, POINT* p);
BOOL GetWindowExtEx(HDC dc, SIZE* s);
BOOL GetViewportExtEx(HDC dc, SIZE* s);
BOOL LPtoDP(HDC dc, POINT* points, int count);
BOOL DPtoLP(HDC dc, POINT* points, int count);

COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetROP2(HDC dc, int rop2);
int GetROP2(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
BOOL MoveToEx(HDC dc, int x, int y, POINT* old);
BOOL GetCurrentPositionEx(HDC dc, POINT* p);

int GetDeviceCaps(HDC dc, int index);

// Clip regions are device pixels; the context keeps its own copy (null removes the clip).
int SelectClipRgn(HDC dc, HRGN region);
// The clip's bounding box (or the bitmap's) in logical coordinates.
int GetClipBox(HDC dc, RECT* box);
// Copies the context's clip into an existing region: 1 when the context has a clip, 0 when it
// has none (the region is left as it is), -1 on a bad context or region.
int GetClipRgn(HDC dc, HRGN region);

}  // namespace gdi
