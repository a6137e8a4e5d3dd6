#include "platform/user/paint.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/qt_image.h"
#include "platform/gdi/region.h"
#include "platform/user/desktop_x11.h"
#include "platform/user/message.h"
#include "platform/user/native.h"
#include "platform/user/window.h"
#include "platform/user/wnd.h"

namespace user {

namespace detail {

namespace {

// Window device contexts handed out: the context and the window whose picture it draws into.
std::map<gdi::HDC, HWND>& windowDCs() {
  static std::map<gdi::HDC, HWND> m;
  return m;
}

QRect clientRect(const Wnd& w) {
  return w.client ? QRect(0, 0, w.client->width(), w.client->height()) : QRect();
}

QRegion regionOf(const gdi::SpanList& area) {
  QRegion r;
  for (const gdi::Span& s : area.spans()) r += QRect(s.x0, s.y, s.x1 - s.x0, 1);
  return r;
}

// The window whose picture a context of w draws into (a control that draws on its parent draws
// into the parent's), and where w's top-left corner lies in it.
Wnd* drawingTargetOf(Wnd& w, QPoint& offset) {
  offset = QPoint();
  if (DrawsOnParent(w)) {
    if (Wnd* p = Get(w.parent); p != nullptr && p->client != nullptr) {
      offset = w.outer->pos();
      return p;
    }
  }
  return &w;
}

// Points a context (a new one, or one put back to its starting state) at the window's picture.
void aimAt(gdi::HDC dc, Wnd& target, QPoint offset) {
  auto d = gdi::LookupDC(dc);
  // the context draws straight into the window's picture; the picture is not selected into it,
  // so any number of contexts of one window may draw at the same time
  d->bitmap = Image(target);
  d->type = gdi::OBJ_DC;
  if (!offset.isNull()) gdi::SetViewportOrgEx(dc, offset.x(), offset.y(), nullptr);
}

gdi::HDC makeWindowDC(Wnd& w) {
  QPoint offset;
  Wnd* target = drawingTargetOf(w, offset);
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  if (dc == nullptr) return nullptr;
  aimAt(dc, *target, offset);
  windowDCs()[dc] = target->handle;
  return dc;
}

}  // namespace

void ShowImageChange(Wnd& w) {
  if (w.client != nullptr) w.client->update();
}

namespace {
// The kept contexts a drawing runs on just now, with the window whose picture each draws into:
// a drawing that lets the application run is shown as it grows, as one on a handed-out context.
std::vector<std::pair<gdi::HDC, HWND>>& ownDrawings() {
  static std::vector<std::pair<gdi::HDC, HWND>> v;
  return v;
}
}  // namespace

void ShowHeldImageChanges() {
  for (const auto& [dc, hwnd] : windowDCs())
    if (Wnd* w = Get(hwnd)) ShowImageChange(*w);
  for (const auto& [dc, hwnd] : ownDrawings())
    if (Wnd* w = Get(hwnd)) ShowImageChange(*w);
}

namespace {
// The window whose whole picture is asked to be shown and not painted yet: a run of drawings on
// a kept context asks once, not once a drawing.
HWND showPending = nullptr;
}  // namespace

void PaintImage(NativeLink& link, QWidget* widget, QPaintEvent* e) {
  if (link.hwnd == showPending) showPending = nullptr;
  QPainter p(widget);
  Wnd* w = Get(link.hwnd);
  if (w == nullptr) {
    p.fillRect(e->rect(), widget->palette().window());
    return;
  }
  std::shared_ptr<gdi::Bitmap> img = Image(*w);
  const QRect all(0, 0, img->width, img->height);
  for (const QRect& r0 : e->region()) {
    const QRect r = r0 & all;
    if (r.isEmpty()) continue;
    p.drawImage(r.topLeft(), gdi::QtImageOf(*img, r));
  }
  const QRegion outside = e->region() - all;
  for (const QRect& r : outside) p.fillRect(r, QColor(QRgb(gdi::SwapRB(BackgroundColor(*w)))));
}

}  // namespace detail

using namespace detail;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->destroyed) return FALSE;
  const QRect all = clientRect(*w);
  QRect r = all;
  if (rect != nullptr) r = QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top) & all;
  if (r.isEmpty()) return TRUE;
  w->update += r;
  if (erase) w->updateErase = true;
  if (IsWindowVisible(hwnd)) PostPaint(*w);
  return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, gdi::HRGN region, BOOL erase) {
  if (region == nullptr) return InvalidateRect(hwnd, nullptr, erase);
  auto rg = gdi::Lookup<gdi::Region>(region);
  Wnd* w = Get(hwnd);
  if (!rg || w == nullptr || w->destroyed) return FALSE;
  const QRegion r = regionOf(rg->area) & clientRect(*w);
  if (r.isEmpty()) return TRUE;
  w->update += r;
  if (erase) w->updateErase = true;
  if (IsWindowVisible(hwnd)) PostPaint(*w);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  Wnd* w = Get(hwnd);
  if (w == nullptr) return FALSE;
  if (rect == nullptr) {
    w->update = QRegion();
    w->updateErase = false;
  } else {
    w->update -= QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
  Wnd* w = Get(hwnd);
  if (w == nullptr) return FALSE;
  const QRect b = w->update.boundingRect();
  if (rect != nullptr) *rect = RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
  return w->update.isEmpty() ? FALSE : TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, gdi::HRGN region, UINT flags) {
  if (!IsWindow(hwnd)) return FALSE;
  if (flags & RDW_INVALIDATE) {
    const BOOL erase = (flags & RDW_ERASE) ? TRUE : FALSE;
    if (region != nullptr) InvalidateRgn(hwnd, region, erase);
    else InvalidateRect(hwnd, rect, erase);
  } else if (flags & RDW_VALIDATE) {
    ValidateRect(hwnd, rect);
  }
  if (flags & RDW_ALLCHILDREN) {
    Wnd* w = Get(hwnd);
    for (HWND c : std::vector<HWND>(w->children))
      RedrawWindow(c, nullptr, nullptr, flags & ~RDW_UPDATENOW);
  }
  if (flags & RDW_UPDATENOW) UpdateWindow(hwnd);
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->destroyed) return FALSE;
  if (!w->update.isEmpty() && IsWindowVisible(hwnd)) SendMessageA(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}

gdi::HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || ps == nullptr) return nullptr;
  const QRegion update = w->update & clientRect(*w);
  const bool erase = w->updateErase;
  w->update = QRegion();
  w->updateErase = false;
  gdi::HDC dc = makeWindowDC(*w);
  if (dc == nullptr) return nullptr;
  // the context is clipped to what was invalid
  gdi::SpanList clip;
  for (const QRect& r : update) clip.addRect(RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
  clip.normalize();
  if (DrawsOnParent(*w)) clip.offset(w->outer->x(), w->outer->y());
  auto rg = std::make_shared<gdi::Region>();
  rg->area = clip;
  gdi::HRGN h = gdi::Register(std::move(rg));
  gdi::SelectClipRgn(dc, h);
  gdi::DeleteObject(h);
  const QRect b = update.boundingRect();
  ps->hdc = dc;
  ps->rcPaint = RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
  ps->fErase = TRUE;
  if (erase && !update.isEmpty())
    ps->fErase = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0 ? FALSE : TRUE;
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (ps == nullptr) return FALSE;
  ReleaseDC(hwnd, ps->hdc);
  return TRUE;
}

gdi::HDC GetDC(HWND hwnd) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->destroyed) return nullptr;
  return makeWindowDC(*w);
}

gdi::HDC GetWindowDC(HWND hwnd) { return GetDC(hwnd); }

int ReleaseDC(HWND, gdi::HDC dc) {
  auto it = windowDCs().find(dc);
  if (it == windowDCs().end()) return 0;
  const HWND target = it->second;
  windowDCs().erase(it);
  gdi::DeleteDC(dc);
  if (Wnd* w = Get(target)) ShowImageChange(*w);
  return 1;
}

gdi::HDC GetOwnDC(HWND hwnd, gdi::HDC kept) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->destroyed) return nullptr;
  QPoint offset;
  Wnd* target = drawingTargetOf(*w, offset);
  if (kept != nullptr && gdi::LookupDC(kept)) {
    gdi::ClearState(kept);
  } else {
    kept = gdi::CreateCompatibleDC(nullptr);
    if (kept == nullptr) return nullptr;
  }
  aimAt(kept, *target, offset);
  ownDrawings().emplace_back(kept, target->handle);
  return kept;
}

void ShowOwnDCDrawing(HWND hwnd, gdi::HDC dc) {
  // the latest entry of the context: a drawing nested in this one has ended before it
  auto& own = ownDrawings();
  for (auto it = own.rbegin(); it != own.rend(); ++it) {
    if (it->first == dc) {
      own.erase(std::next(it).base());
      break;
    }
  }
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->destroyed) return;
  QPoint offset;
  Wnd* target = drawingTargetOf(*w, offset);
  if (target->handle == showPending || target->client == nullptr) return;
  ShowImageChange(*target);
  showPending = target->handle;
}

int SetWindowRgn(HWND hwnd, gdi::HRGN region, BOOL redraw) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->outer == nullptr) return 0;
  auto rg = gdi::Lookup<gdi::Region>(region);
  if (region != nullptr && !rg) return 0;
  if (w->shape != nullptr && w->shape != region) gdi::DeleteObject(w->shape);
  w->shape = region;
  if (rg) w->outer->setMask(regionOf(rg->area));
  else w->outer->clearMask();
  if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
  return 1;
}

int GetWindowRgn(HWND hwnd, gdi::HRGN region) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->shape == nullptr) return gdi::ERROR;
  return gdi::CombineRgn(region, w->shape, nullptr, gdi::RGN_COPY);
}

gdi::HBITMAP CopyWindowImage(HWND hwnd) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->destroyed) return nullptr;
  std::shared_ptr<gdi::Bitmap> img = Image(*w);
  return gdi::CreateBitmap(img->width, img->height, 1, 32, img->pixels.data());
}

namespace {

// How long the desktop may take to answer a request while nothing is wrong: a safety net for a
// window manager that hangs, far beyond what a loaded machine needs.
constexpr int kDesktopAnswerMs = 60000;

// The window manager's answer to a request for the frame extents of a window of ours, seen as it
// passes through Qt's connection.
class FrameExtentsAnswer : public QAbstractNativeEventFilter {
 public:
  FrameExtentsAnswer(xcb_window_t probe, xcb_atom_t extents, QEventLoop& loop)
      : probe_(probe), extents_(extents), loop_(loop) {}
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
    const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
    if (p->window == probe_ && p->atom == extents_) {
      answered = true;
      loop_.quit();
    }
    return false;
  }
  bool answered = false;

 private:
  xcb_window_t probe_;
  xcb_atom_t extents_;
  QEventLoop& loop_;
};

// Returns once the window manager has dealt with everything the program sent the X server so far
// and with what the server told it before: it answers a request for the frame extents of a window
// it does not manage after the requests and events before it, and its drawing requests reach the
// server before its answer. The events that came to the program before the answer have been
// handled too. False when no answer came before the deadline.
bool syncWithWindowManager(xcb_connection_t* c, xcb_window_t root, const QDeadlineTimer& deadline) {
  const xcb_atom_t extents = XAtom(c, "_NET_FRAME_EXTENTS");
  const xcb_window_t probe = XMakeProbe(c, root);
  XRequestFrameExtents(c, root, probe);
  xcb_flush(c);
  QEventLoop loop;
  FrameExtentsAnswer answer(probe, extents, loop);
  QCoreApplication::instance()->installNativeEventFilter(&answer);
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  limit.start(int(std::max<qint64>(0, deadline.remainingTime())));
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  QCoreApplication::instance()->removeNativeEventFilter(&answer);
  xcb_destroy_window(c, probe);
  xcb_flush(c);
  return answer.answered;
}

gdi::HBITMAP bitmapOf(const QImage& image) {
  const QImage shot = image.convertToFormat(QImage::Format_RGB32);
  std::vector<uint32_t> px(std::size_t(shot.width()) * std::size_t(shot.height()));
  for (int y = 0; y < shot.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(shot.constScanLine(y));
    for (int x = 0; x < shot.width(); ++x) px[std::size_t(y) * shot.width() + x] = row[x] & 0xFFFFFFu;
  }
  return gdi::CreateBitmap(shot.width(), shot.height(), 1, 32, px.data());
}

}  // namespace

gdi::HBITMAP CaptureWindow(HWND hwnd) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->destroyed || w->client == nullptr) return nullptr;
  return bitmapOf(w->client->grab().toImage());
}

gdi::HBITMAP CaptureWindowFrame(HWND hwnd) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->destroyed || w->client == nullptr || w->outer == nullptr || !IsTopLevel(*w))
    return nullptr;
  QWidget* outer = w->outer;
  if (!outer->isVisible() || outer->isMinimized() || outer->windowHandle() == nullptr) return nullptr;
  // the frame's pixels are read from an X server; without a window manager nobody frames the window
  xcb_connection_t* c = XConnection();
  if (c == nullptr) return nullptr;
  const xcb_window_t root = XRoot(c);
  if (!XWindowManagerRuns(c, root)) return nullptr;
  QScreen* screen = outer->screen();
  if (screen == nullptr) return nullptr;

  // Raised above the program's other windows. The desktop frames (a window shown just now),
  // restacks and draws it as it deals with the requests before ours; what it does then (the
  // keyboard to a new window) brings it events of its own that change the frame's look, so a
  // second answer follows the first.
  outer->raise();
  const QDeadlineTimer deadline(kDesktopAnswerMs);
  // events run meanwhile: the window may go
  const QPointer<QWidget> still(outer);
  auto framed = [&] {
    return still != nullptr && still->isVisible() && still->windowHandle() != nullptr &&
           still->windowHandle()->isExposed() && !still->windowHandle()->frameMargins().isNull();
  };
  for (int round = 1; round <= 4; ++round) {
    if (!syncWithWindowManager(c, root, deadline)) return nullptr;
    if (round >= 2 && framed()) break;
  }
  w = Get(hwnd);
  if (!framed() || w == nullptr || w->destroyed || w->outer != outer || w->client == nullptr) return nullptr;
  const QRect frame = outer->frameGeometry();
  if (frame.isEmpty()) return nullptr;
  QImage picture = screen->grabWindow(0, frame.x() - screen->geometry().x(),
                                      frame.y() - screen->geometry().y(), frame.width(), frame.height())
                       .toImage()
                       .convertToFormat(QImage::Format_RGB32);
  if (picture.size() != frame.size()) return nullptr;
  // The client area from the window's own picture: what the program drew, whatever the desktop
  // has repainted of it yet.
  {
    QPainter p(&picture);
    const QPoint client = w->client->mapToGlobal(QPoint(0, 0)) - frame.topLeft();
    p.drawPixmap(client, w->client->grab());
  }
  return bitmapOf(picture);
}

int CountWindowDCs() { return int(windowDCs().size()); }

}  // namespace user
