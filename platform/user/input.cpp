/*
 * Keeps the layer's keyboard focus, mouse capture, activation record and cursor/icon handles in
 * file-level state. SetFocus sends WM_KILLFOCUS and then WM_SETFOCUS, records the new focus in
 * every ancestor up to the top-level window, and keeps Qt's widget focus in step with the record.
 * FocusLeaves clears Qt's focus inside a window and marks its top-level window, and
 * FocusOnActivation later hands the focus back to the last focused control. Icons and cursors are
 * Picture records in one handle map. A stock cursor has no pixels and keeps its id in hotX, and
 * named resources are registered by folded name and loaded once into a shared handle.
 */
#include "platform/sys/text.h"
#include "platform/user/input.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "platform/gdi/bitmap.h"
#include "platform/user/message.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "platform/user/wnd.h"

namespace user {

namespace detail {

namespace {

// The recorded focus window. It may name a window that has since been destroyed, which is why
// GetFocus checks IsWindow before returning it.
HWND focusWindow = nullptr;
// Only SetCapture sets this, and only to a live window; ReleaseCapture clears it.
HWND captureWindow = nullptr;
// The window whose mouse message is being handled. SetCursor gives its cursor to this window
// alone.
HWND cursorTarget = nullptr;
// The handle last passed to SetCursor. GetCursor returns it whichever window it went to.
HCURSOR currentCursor = nullptr;

// Either a pixel picture, or a stock cursor, which has an empty argb and keeps its IDC_ number in
// hotX.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // 0xAARRGGBB, rows top to bottom
  int hotX = 0, hotY = 0;
  bool shared = false;  // stock and resource pictures live for the whole program
  // Built on first use by qcursorOf and kept from then on.
  std::unique_ptr<QCursor> cursor;
};

// Handles of icons and cursors are numbers that are never reused.
std::map<uintptr_t, std::shared_ptr<Picture>>& pictures() {
  static std::map<uintptr_t, std::shared_ptr<Picture>> m;
  return m;
}

// Handles count up from 0x20000 in steps of 4, so the first is 0x20000 and the second 0x20004. The
// counter is never decremented, so a destroyed handle's number is not handed out again by this
// counter.
uintptr_t newPictureHandle(std::shared_ptr<Picture> p) {
  static uintptr_t next = 0x20000;
  const uintptr_t h = next;
  next += 4;
  pictures()[h] = std::move(p);
  return h;
}

std::shared_ptr<Picture> findPicture(uintptr_t h) {
  auto it = pictures().find(h);
  return it == pictures().end() ? nullptr : it->second;
}

// Pixels registered under a folded name; each load copies them into a fresh Picture.
struct Resource {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
  int hotX = 0, hotY = 0;
};

// Keyed by sys::FoldCase(name), and looked up the same way, so a name matches whatever its case.
std::map<std::string, Resource>& cursorResources() {
  static std::map<std::string, Resource> m;
  return m;
}
std::map<std::string, Resource>& iconResources() {
  static std::map<std::string, Resource> m;
  return m;
}
// A named resource is loaded once and shared, like the platform's shared resources.
std::map<std::string, uintptr_t>& loadedResources() {
  // Keys carry "C:" for cursors and "I:" for icons, so one name can be both a loaded cursor and a
  // loaded icon.
  static std::map<std::string, uintptr_t> m;
  return m;
}

// Converts to ARGB32 first so that each scanline holds 32-bit 0xAARRGGBB words; rows are then
// copied one scanline at a time into the packed argb vector.
std::shared_ptr<Picture> newPictureOf(const QImage& source, int hotX, int hotY) {
  const QImage img = source.convertToFormat(QImage::Format_ARGB32);
  auto p = std::make_shared<Picture>();
  p->width = img.width();
  p->height = img.height();
  p->hotX = hotX;
  p->hotY = hotY;
  p->argb.resize(std::size_t(p->width) * std::size_t(p->height));
  for (int y = 0; y < p->height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
    std::copy_n(row, p->width, p->argb.begin() + std::ptrdiff_t(y) * p->width);
  }
  return p;
}

// The reverse of newPictureOf. It reads width*height pixels from argb, so it is only called on
// pictures that carry pixels.
QImage imageOf(const Picture& p) {
  QImage img(p.width, p.height, QImage::Format_ARGB32);
  for (int y = 0; y < p.height; ++y)
    std::copy_n(p.argb.begin() + std::ptrdiff_t(y) * p.width, p.width,
                reinterpret_cast<uint32_t*>(img.scanLine(y)));
  return img;
}

const QCursor& qcursorOf(Picture& p) {
  if (!p.cursor) p.cursor = std::make_unique<QCursor>(QPixmap::fromImage(imageOf(p)), p.hotX, p.hotY);
  return *p.cursor;
}

// Any id not listed, IDC_ARROW included, shows Qt's arrow.
Qt::CursorShape stockShape(uintptr_t id) {
  switch (id) {
    case IDC_IBEAM: return Qt::IBeamCursor;
    case IDC_WAIT: return Qt::WaitCursor;
    case IDC_CROSS: return Qt::CrossCursor;
    case IDC_SIZEALL: return Qt::SizeAllCursor;
    case IDC_HAND: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
  }
}

// Any id not listed falls back to the style's desktop icon.
QStyle::StandardPixmap stockIconPixmap(uintptr_t id) {
  switch (id) {
    case IDI_ERROR: return QStyle::SP_MessageBoxCritical;
    case IDI_QUESTION: return QStyle::SP_MessageBoxQuestion;
    case IDI_WARNING: return QStyle::SP_MessageBoxWarning;
    case IDI_INFORMATION: return QStyle::SP_MessageBoxInformation;
    default: return QStyle::SP_DesktopIcon;
  }
}

}  // namespace

namespace {

// WM_ACTIVATE is sent only if the window survived the handler of WM_NCACTIVATE.
void deliverActivationMessages(HWND hwnd, bool active) {
  SendMessageA(hwnd, WM_NCACTIVATE, active ? TRUE : FALSE, 0);
  if (IsWindow(hwnd)) SendMessageA(hwnd, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
}

HWND recordedActive = nullptr;  // the window last told it is active

}  // namespace

// Null once the recorded window has been destroyed.
HWND ActivatedWindow() { return IsWindow(recordedActive) ? recordedActive : nullptr; }

// Messages go out only on a change: activating the window already recorded, or deactivating one
// that is not recorded, does nothing. The record is updated before any message, so a handler that
// re-enters sees the new state. For example, with A recorded, activating B records B, sends A the
// inactive pair, then sends B the active pair.
void DeliverActivation(HWND hwnd, bool active) {
  HWND& recorded = recordedActive;
  if (active) {
    if (recorded == hwnd) return;
    const HWND old = recorded;
    recorded = hwnd;
    if (old != nullptr && IsWindow(old)) deliverActivationMessages(old, false);
    if (IsWindow(hwnd)) deliverActivationMessages(hwnd, true);
  } else {
    if (recorded != hwnd) return;
    recorded = nullptr;
    if (IsWindow(hwnd)) deliverActivationMessages(hwnd, false);
  }
}

// Qt moved its focus into hwnd; the record follows it only when it differs, so no
// WM_KILLFOCUS/WM_SETFOCUS pair goes out for a window that already has the focus.
void NoteQtFocusIn(HWND hwnd) {
  if (hwnd != nullptr && hwnd != focusWindow && IsWindow(hwnd)) SetFocus(hwnd);
}

HWND FocusWindow() { return focusWindow; }

// Walks from the focus window up its parents while each one has WS_CHILD; a top-level window ends
// the walk. True when hwnd is the focus window or one of those ancestors.
bool FocusWithin(HWND hwnd) {
  for (const Wnd* f = Get(focusWindow); f != nullptr; f = (f->style & WS_CHILD) ? Get(f->parent) : nullptr)
    if (f->handle == hwnd) return true;
  return false;
}

// Moves the focus out of w and its descendants to `to`. When SetFocus refuses `to` (destroyed or
// disabled), the second check clears the focus instead.
void FocusLeaves(Wnd& w, HWND to) {
  const HWND hwnd = w.handle;
  if (FocusWithin(hwnd)) SetFocus(to);
  if (FocusWithin(hwnd)) SetFocus(nullptr);  // the parent cannot take it (it is disabled)
  Wnd* still = Get(hwnd);
  // The window was destroyed by a focus message handler, or it has no outer widget.
  if (still == nullptr || still->outer == nullptr) return;
  // Qt's own focus in the window (the top-level widget keeps it while another window is active):
  // cleared where it lies inside the window, so that neither disabling nor hiding hands it on
  QWidget* outer = still->outer;
  QWidget* qtFocus = outer->window()->focusWidget();
  if (qtFocus != nullptr && (qtFocus == outer || outer->isAncestorOf(qtFocus))) {
    qtFocus->clearFocus();
    // Marks the top-level window so that FocusOnActivation puts the focus back the next time it is
    // activated.
    if (Wnd* top = Get(GetTopLevel(hwnd))) top->qtFocusTaken = true;
  }
}

// Acts once per mark: the flag is cleared before any other check.
void FocusOnActivation(HWND top) {
  Wnd* t = Get(top);
  if (t == nullptr || !t->qtFocusTaken || t->client == nullptr) return;
  t->qtFocusTaken = false;
  // the program put the focus into the window as it heard of the activation
  if (t->client->focusWidget() != nullptr) return;
  // The last focused control gets the focus back if it is still visible and enabled. Otherwise the
  // top-level window takes it itself, except for a dialog class, which is left without focus.
  const HWND last = LastFocusWithin(top);
  if (last != nullptr && IsWindowVisible(last) && IsWindowEnabled(last)) SetFocus(last);
  else if (t->cls == nullptr || t->cls->kind != Kind::DIALOG) SetFocus(top);
}

void ForgetFocus(HWND hwnd) {
  if (focusWindow == hwnd) focusWindow = nullptr;
}

void SetCursorTarget(HWND hwnd) { cursorTarget = hwnd; }
HWND CursorTarget() { return cursorTarget; }

// The window's own cursor wins over its class cursor. A handle not found (null included) unsets
// the widget's cursor. A picture with no pixels is a stock cursor and shows the Qt shape for the
// id kept in hotX.
void ApplyCursor(Wnd& w) {
  if (w.client == nullptr) return;
  const HCURSOR c = w.ownCursor ? w.ownCursor : (w.cls ? w.cls->cursor : nullptr);
  auto p = findPicture(reinterpret_cast<uintptr_t>(c));
  if (!p) {
    w.client->unsetCursor();
    return;
  }
  if (p->argb.empty()) w.client->setCursor(QCursor(stockShape(uintptr_t(p->hotX))));
  else w.client->setCursor(qcursorOf(*p));
}

}  // namespace detail

using namespace detail;

namespace {

// Whether a widget belongs to a window of ours (a control's inner widgets do; a dialog of Qt's own
// placed over our window does not).
bool ownWidget(const QWidget* w) {
  // Climbs parents up to the first widget that is a window. A Qt dialog is a window of its own, so
  // the climb stops there even when the dialog has a parent of ours.
  for (; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget())
    if (WindowOfWidget(w) != nullptr) return true;
  return false;
}

// The focus record follows Qt's focus out of our windows: when a dialog of Qt's own (a file
// dialog, a message box) takes the keyboard, no window of ours has the focus any more, and the
// window that had it learns so. An open menu takes no focus from the window, as the platform's
// menus do not.
void followQtFocus() {
  // Connects once, and only once a QApplication exists. Because SetFocus calls this, the
  // connection is made by the first SetFocus after the application is created.
  static bool connected = false;
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (connected || app == nullptr) return;
  connected = true;
  QObject::connect(app, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
    // Focus going to nowhere, moving while a popup menu is open, or staying inside our own widgets
    // leaves the record alone.
    if (now == nullptr || QApplication::activePopupWidget() != nullptr || ownWidget(now)) return;
    if (focusWindow != nullptr) SetFocus(nullptr);
  });
}

}  // namespace

HWND SetFocus(HWND hwnd) {
  followQtFocus();
  // A destroyed or disabled window is refused: null is returned and the record is unchanged. A
  // null hwnd is allowed and clears the focus.
  if (hwnd != nullptr && (!IsWindow(hwnd) || !IsWindowEnabled(hwnd))) return nullptr;
  const HWND old = focusWindow;
  // Same window: no messages are sent; only Qt's widget focus is brought back in line with the
  // record.
  if (old == hwnd) {
    // the record and Qt's focus agree again (Qt may have moved its focus without us)
    if (Wnd* w = Get(hwnd); w != nullptr && w->client != nullptr && !w->client->hasFocus())
      w->client->setFocus(Qt::OtherFocusReason);
    return old;
  }
  focusWindow = hwnd;
  // Every ancestor up to the top-level window records hwnd as its last focus. For an edit in a
  // group box in a form, both the group box and the form record the edit.
  if (Wnd* w = Get(hwnd); w != nullptr)
    for (Wnd* p = (w->style & WS_CHILD) ? Get(w->parent) : nullptr; p != nullptr;
         p = (p->style & WS_CHILD) ? Get(p->parent) : nullptr)
      p->lastFocus = hwnd;
  // WM_KILLFOCUS goes out before WM_SETFOCUS, with wParam naming the window that gets the focus.
  if (old != nullptr && IsWindow(old)) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // focusWindow is checked again because the WM_KILLFOCUS handler may have moved the focus
  // elsewhere; in that case hwnd gets no WM_SETFOCUS.
  if (hwnd != nullptr && focusWindow == hwnd && IsWindow(hwnd)) {
    if (Wnd* w = Get(hwnd); w && w->client) w->client->setFocus(Qt::OtherFocusReason);
    SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  }
  return old;
}

HWND GetFocus() { return IsWindow(focusWindow) ? focusWindow : nullptr; }

// The stored control counts only while it is still a descendant: its parents are walked while each
// has WS_CHILD, and the walk must reach hwnd.
HWND LastFocusWithin(HWND hwnd) {
  const Wnd* w = Get(hwnd);
  if (w == nullptr || !IsWindow(w->lastFocus)) return nullptr;
  // the control may have been moved to another parent since
  for (const Wnd* p = Get(w->lastFocus); p != nullptr && (p->style & WS_CHILD); p = Get(p->parent))
    if (p->parent == hwnd) return w->lastFocus;
  return nullptr;
}

// The window losing the capture is not sent WM_CAPTURECHANGED here; only ReleaseCapture sends it.
HWND SetCapture(HWND hwnd) {
  const HWND old = captureWindow;
  captureWindow = IsWindow(hwnd) ? hwnd : nullptr;
  return old;
}

// Returns TRUE even when nothing had the capture.
BOOL ReleaseCapture() {
  const HWND old = captureWindow;
  captureWindow = nullptr;
  if (old != nullptr && IsWindow(old)) SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return IsWindow(captureWindow) ? captureWindow : nullptr; }

// The active window as Qt sees it. Null before the application exists, or when Qt's active window
// is none of ours.
HWND GetActiveWindow() {
  if (QCoreApplication::instance() == nullptr) return nullptr;
  return WindowOfWidget(QApplication::activeWindow());
}

// Acts on hwnd's top-level window; one with no client widget is left alone, and the old active
// window is still returned.
HWND SetActiveWindow(HWND hwnd) {
  const HWND old = GetActiveWindow();
  const HWND top = GetTopLevel(hwnd);
  Wnd* w = Get(top);
  if (w == nullptr || w->client == nullptr) return old;
  // the desktop activates the window when it gets to it; the program hears it at once, as the
  // platform's activation is done when the call returns
  w->client->activateWindow();
  DeliverActivation(top, true);
  return old;
}

void SetHelpButton(HWND button) {
  if (Wnd* w = Get(button)) w->helpButton = true;
}

BOOL IsHelpButton(HWND button) {
  const Wnd* w = Get(button);
  return w != nullptr && w->helpButton ? TRUE : FALSE;
}

// Only the listed keys are read; every other key reads as up, and the low toggle bit is never set.
int16_t GetKeyState(int vk) {
  if (QCoreApplication::instance() == nullptr) return 0;
  const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
  const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
  bool down = false;
  switch (vk) {
    case int(VK_SHIFT): down = mods & Qt::ShiftModifier; break;
    case int(VK_CONTROL): down = mods & Qt::ControlModifier; break;
    case int(VK_MENU): down = mods & Qt::AltModifier; break;
    case 0x01: down = buttons & Qt::LeftButton; break;   // VK_LBUTTON
    case 0x02: down = buttons & Qt::RightButton; break;  // VK_RBUTTON
    case 0x04: down = buttons & Qt::MiddleButton; break; // VK_MBUTTON
    default: break;
  }
  return down ? int16_t(0x8000) : int16_t(0);
}

// Cached per id, so the same handle comes back on every call. The picture has no pixels and keeps
// the id in hotX, which ApplyCursor reads. GetCursorInfo reports it as 32x32 with a hot spot of
// 0,0.
HCURSOR LoadStockCursor(uintptr_t id) {
  static std::map<uintptr_t, uintptr_t> stock;
  auto it = stock.find(id);
  if (it != stock.end()) return reinterpret_cast<HCURSOR>(it->second);
  auto p = std::make_shared<Picture>();
  p->shared = true;
  p->width = 32;
  p->height = 32;
  p->hotX = int(id);  // a stock cursor keeps its number; its shape is the desktop's
  const uintptr_t h = newPictureHandle(p);
  stock[id] = h;
  return reinterpret_cast<HCURSOR>(h);
}

// A null module or a number as the name gives a stock cursor. A name that is not registered
// returns null and is not cached, so registering it later still lets it load.
HCURSOR LoadCursorA(void* module, const char* name) {
  if (module == nullptr || IS_INTRESOURCE(name)) return LoadStockCursor(reinterpret_cast<uintptr_t>(name));
  const std::string key = "C:" + sys::FoldCase(name);
  if (auto it = loadedResources().find(key); it != loadedResources().end())
    return reinterpret_cast<HCURSOR>(it->second);
  auto r = cursorResources().find(sys::FoldCase(name));
  if (r == cursorResources().end()) return nullptr;
  auto p = std::make_shared<Picture>();
  p->width = r->second.width;
  p->height = r->second.height;
  p->argb = r->second.argb;
  p->hotX = r->second.hotX;
  p->hotY = r->second.hotY;
  p->shared = true;
  const uintptr_t h = newPictureHandle(p);
  loadedResources()[key] = h;
  return reinterpret_cast<HCURSOR>(h);
}

// Copies width*height pixels from the caller's buffer. The cursor is not shared, so DestroyCursor
// frees it.
HCURSOR CreateCursorFromPixels(int width, int height, const uint32_t* pixels, int hotX, int hotY) {
  if (width <= 0 || height <= 0 || pixels == nullptr) return nullptr;
  auto p = std::make_shared<Picture>();
  p->width = width;
  p->height = height;
  p->argb.assign(pixels, pixels + std::size_t(width) * std::size_t(height));
  p->hotX = hotX;
  p->hotY = hotY;
  return reinterpret_cast<HCURSOR>(newPictureHandle(p));
}

// When no cursor target window exists, only the value GetCursor returns changes.
HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR old = currentCursor;
  currentCursor = cursor;
  // the cursor becomes the own cursor of the window whose mouse message is being handled
  if (Wnd* w = Get(cursorTarget)) {
    w->ownCursor = cursor;
    ApplyCursor(*w);
  }
  return old;
}

HCURSOR GetCursor() { return currentCursor; }

HCURSOR GetWindowCursor(HWND hwnd) {
  Wnd* w = Get(hwnd);
  if (w == nullptr) return nullptr;
  return w->ownCursor ? w->ownCursor : (w->cls ? w->cls->cursor : nullptr);
}

// Cursors and icons share one handle map, so destroying either goes through DestroyIcon.
BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(reinterpret_cast<HICON>(cursor)); }

BOOL GetCursorInfo(HCURSOR cursor, int* width, int* height, int* hotX, int* hotY) {
  auto p = findPicture(reinterpret_cast<uintptr_t>(cursor));
  if (!p) return FALSE;
  if (width) *width = p->width;
  if (height) *height = p->height;
  // Stock cursors report a hot spot of 0, since their hotX holds the id rather than a position.
  if (hotX) *hotX = p->argb.empty() ? 0 : p->hotX;
  if (hotY) *hotY = p->argb.empty() ? 0 : p->hotY;
  return TRUE;
}

void RegisterCursorResource(const std::string& name, int width, int height,
                            const std::vector<uint32_t>& pixels, int hotX, int hotY) {
  // Registering a name again replaces its pixels, but a handle already loaded under that name
  // keeps the old picture, because loadedResources returns it.
  cursorResources()[sys::FoldCase(name)] = Resource{width, height, pixels, hotX, hotY};
}

// If the style gives a null image, a transparent square is used instead; the result is scaled to
// SM_CXICON on both sides, and cached per id.
HICON LoadStockIcon(uintptr_t id) {
  static std::map<uintptr_t, uintptr_t> stock;
  auto it = stock.find(id);
  if (it != stock.end()) return reinterpret_cast<HICON>(it->second);
  EnsureApplication();
  const int size = GetSystemMetrics(SM_CXICON);
  const QIcon icon = QApplication::style()->standardIcon(stockIconPixmap(id));
  QImage img = icon.pixmap(size, size).toImage();
  if (img.isNull()) {
    img = QImage(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
  }
  if (img.width() != size || img.height() != size)
    img = img.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  auto p = newPictureOf(img, 0, 0);
  p->shared = true;
  const uintptr_t h = newPictureHandle(p);
  stock[id] = h;
  return reinterpret_cast<HICON>(h);
}

HICON LoadIconA(void* module, const char* name) { return LoadIconSized(module, name, 0, 0); }

// A plain load (both sizes 0 or less) gives a shared, cached handle. A sized load gives a new
// unshared, scaled copy on every call, which the caller destroys. A dimension of 0 keeps the
// picture's own: asking 48 by 0 of a 32x32 icon gives 48x32.
HICON LoadIconSized(void* module, const char* name, int width, int height) {
  if (module == nullptr || IS_INTRESOURCE(name)) {
    HICON stock = LoadStockIcon(reinterpret_cast<uintptr_t>(name));
    if (width <= 0 && height <= 0) return stock;
    auto p = findPicture(reinterpret_cast<uintptr_t>(stock));
    const QImage img = imageOf(*p).scaled(width > 0 ? width : p->width, height > 0 ? height : p->height,
                                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return reinterpret_cast<HICON>(newPictureHandle(newPictureOf(img, 0, 0)));
  }
  auto r = iconResources().find(sys::FoldCase(name));
  if (r == iconResources().end()) return nullptr;
  auto p = std::make_shared<Picture>();
  p->width = r->second.width;
  p->height = r->second.height;
  p->argb = r->second.argb;
  if (width <= 0 && height <= 0) {
    // the plain load gives the program's shared copy
    const std::string key = "I:" + sys::FoldCase(name);
    if (auto it = loadedResources().find(key); it != loadedResources().end())
      return reinterpret_cast<HICON>(it->second);
    p->shared = true;
    const uintptr_t h = newPictureHandle(p);
    loadedResources()[key] = h;
    return reinterpret_cast<HICON>(h);
  }
  const QImage img = imageOf(*p).scaled(width > 0 ? width : p->width, height > 0 ? height : p->height,
                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return reinterpret_cast<HICON>(newPictureHandle(newPictureOf(img, 0, 0)));
}

HICON CreateIconFromPixels(int width, int height, const uint32_t* pixels) {
  if (width <= 0 || height <= 0 || pixels == nullptr) return nullptr;
  auto p = std::make_shared<Picture>();
  p->width = width;
  p->height = height;
  p->argb.assign(pixels, pixels + std::size_t(width) * std::size_t(height));
  return reinterpret_cast<HICON>(newPictureHandle(p));
}

// The copy is never shared, even when the source is. A copy of a stock cursor keeps the empty
// pixels and the id in hotX, so it still shows the stock shape.
HICON CopyIcon(HICON icon) {
  auto p = findPicture(reinterpret_cast<uintptr_t>(icon));
  if (!p) return nullptr;
  auto c = std::make_shared<Picture>();
  c->width = p->width;
  c->height = p->height;
  c->argb = p->argb;
  c->hotX = p->hotX;
  c->hotY = p->hotY;
  return reinterpret_cast<HICON>(newPictureHandle(c));
}

// An unknown handle gives FALSE; a shared picture gives TRUE and stays.
BOOL DestroyIcon(HICON icon) {
  auto it = pictures().find(reinterpret_cast<uintptr_t>(icon));
  if (it == pictures().end()) return FALSE;
  if (it->second->shared) return TRUE;  // shared pictures are never freed
  pictures().erase(it);
  return TRUE;
}

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  auto p = findPicture(reinterpret_cast<uintptr_t>(icon));
  // Stock cursors carry no pixels and so give FALSE.
  if (!p || info == nullptr || p->argb.empty()) return FALSE;
  const std::size_t n = p->argb.size();
  std::vector<uint32_t> mask(n), colour(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Alpha is cut at 128. 0x80FF0000 is opaque, with mask 0 and colour 0xFF0000; 0x7FFF0000 is
    // transparent, with a white mask and black colour. Partial transparency is lost.
    const bool opaque = (p->argb[i] >> 24) >= 128;
    mask[i] = opaque ? 0u : 0xFFFFFFu;
    colour[i] = opaque ? (p->argb[i] & 0xFFFFFFu) : 0u;
  }
  info->fIcon = TRUE;
  info->xHotspot = DWORD(p->hotX);
  info->yHotspot = DWORD(p->hotY);
  info->hbmMask = gdi::CreateBitmap(p->width, p->height, 1, 32, mask.data());
  info->hbmColor = gdi::CreateBitmap(p->width, p->height, 1, 32, colour.data());
  return (info->hbmMask && info->hbmColor) ? TRUE : FALSE;
}

BOOL GetIconSize(HICON icon, int* width, int* height) {
  auto p = findPicture(reinterpret_cast<uintptr_t>(icon));
  if (!p) return FALSE;
  if (width) *width = p->width;
  if (height) *height = p->height;
  return TRUE;
}

void RegisterIconResource(const std::string& name, int width, int height,
                          const std::vector<uint32_t>& pixels) {
  iconResources()[sys::FoldCase(name)] = Resource{width, height, pixels, 0, 0};
}

// Shared pictures (stock ones and plain resource loads) are left out of the count.
int CountIconsAndCursors() {
  int n = 0;
  for (const auto& [h, p] : pictures())
    if (!p->shared) ++n;
  return n;
}

}  // namespace user
