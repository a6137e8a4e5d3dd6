// What the control classes share, and the widget of each built-in class.
#include "platform/user/controls.h"

#include <QWidget>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/qt_image.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"

namespace user::detail {

// Rebuilds the COLORREF's red, green and blue as an opaque QColor.
QColor QtColor(COLORREF c) { return QColor(gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c)); }

Colors AskColors(HWND hwnd, UINT msg) {
  Colors c;
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->parent == nullptr) return c;
  // A memory context preset with the system text and face colours is handed to the parent.
  // Afterwards the text colour is read back, which picks up whatever the parent set on it.
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  gdi::SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  gdi::SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  const LRESULT r = SendMessageA(w->parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
  c.text = QtColor(gdi::GetTextColor(dc));
  // Only a solid brush fills. A hollow brush, another style or an answer that is no brush leaves
  // fill false, so the parent shows through. Without a parent, the defaults are black text and no
  // fill.
  if (auto b = gdi::Lookup<gdi::Brush>(reinterpret_cast<gdi::HGDIOBJ>(r)); b && b->style == gdi::BS_SOLID) {
    c.fill = true;
    c.background = QtColor(b->color);
  }
  gdi::DeleteDC(dc);
  return c;
}

void PaintAndValidate(HWND hwnd) {
  PAINTSTRUCT ps;
  // The empty Begin/End pair validates the update region without drawing; the Qt update then
  // schedules the widget's own paintEvent.
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
  if (Wnd* w = Get(hwnd); w && w->client) w->client->update();
}

void NotifyParent(HWND hwnd, UINT code) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->parent == nullptr) return;
  // wParam carries the control id in its low word and the code in its high word; lParam carries
  // the control's handle.
  SendMessageA(w->parent, WM_COMMAND, MAKEWPARAM(w->id, int(code)), reinterpret_cast<LPARAM>(hwnd));
}

QImage PictureOfBitmap(gdi::HBITMAP bmp) {
  auto b = gdi::Lookup<gdi::Bitmap>(bmp);
  return b ? gdi::QtImageOf(*b) : QImage();
}

QImage PictureOfIcon(HICON icon) {
  ICONINFO ii;
  if (!GetIconInfo(icon, &ii)) return {};
  const QImage colour = PictureOfBitmap(ii.hbmColor), mask = PictureOfBitmap(ii.hbmMask);
  // Both bitmaps from GetIconInfo are deleted here once they are converted.
  gdi::DeleteObject(ii.hbmColor);
  gdi::DeleteObject(ii.hbmMask);
  QImage img = colour.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((mask.pixel(x, y) & 0xFFFFFF) != 0) img.setPixel(x, y, 0);
  return img;
}

LRESULT InputOrDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Wnd* w = Get(hwnd);
  if (w == nullptr) return 0;
  // Mouse messages from WM_MOUSEMOVE through WM_MBUTTONUP, and key down and up, go to the widget;
  // without a widget they are swallowed with 0.
  if ((msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONUP) || msg == WM_KEYDOWN || msg == WM_KEYUP) {
    if (w->native) return w->native->nativeInput(msg, wParam, lParam);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

NativeLink* MakeControlWidget(Wnd& w, QWidget* parent) {
  switch (w.cls->kind) {
    case Kind::BUTTON: return MakeButtonWidget(w, parent);
    case Kind::STATIC: return MakeStaticWidget(w, parent);
    case Kind::EDIT: return MakeEditWidget(w, parent);
    case Kind::SCROLLBAR: return MakeScrollBarWidget(parent);
    case Kind::TRACKBAR: return MakeTrackBarWidget(parent);
    case Kind::LISTBOX: return MakeListBoxWidget(parent);
    case Kind::STATUSBAR: return MakeStatusBarWidget(parent);
    case Kind::PROGRESS: return MakeProgressBarWidget(parent);
    case Kind::LISTVIEW: return MakeListViewWidget(parent);
    // Any other kind gets a plain image widget.
    default: return new ImageWidget(parent);
  }
}

}  // namespace user::detail
