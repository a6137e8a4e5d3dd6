/*
 * Keeps the program's dialog templates under case-folded names, turns dialog units into pixels
 * from the template font's base units, and builds a dialog window with one child control per
 * template item. CreateDialogFromTemplate stores the base units on the dialog's Wnd, and a nonzero
 * dialogBase.cx is what MapDialogRect, CancelDialog and EnterInDialog take as the mark of a
 * dialog. CancelDialog and EnterInDialog climb from a focused window to its dialog and answer with
 * a WM_COMMAND for IDCANCEL or a BM_CLICK on the default push button.
 */
#include "platform/sys/text.h"
#include "platform/user/dialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <cctype>
#include <cmath>
#include <map>
#include <strings.h>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/object.h"
#include "platform/gdi/text.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/wnd.h"

namespace user {

namespace {

// Function-local static, built on first use; all keys pass through sys::FoldCase, so registering
// and finding ignore case alike.
std::map<std::string, DLGTEMPLATE>& templates() {
  static std::map<std::string, DLGTEMPLATE> m;
  return m;
}

// Multiplies and divides, rounding half away from zero, as the platform's MulDiv does.
int mulDiv(int v, int num, int den) {
  // The product is widened to long long so that large coordinates times base units cannot overflow
  // int; e.g. mulDiv(5, 6, 4): p = 30, (30 + 2) / 4 = 8 (7.5 rounded up), and mulDiv(-5, 6, 4) =
  // (-30 - 2) / 4 = -8.
  const long long p = (long long)v * num;
  const long long q = (p >= 0 ? p + den / 2 : p - den / 2) / den;
  return int(q);
}

int pixelHeight(int pointSize) { return -mulDiv(pointSize, 96, 72); }

gdi::HFONT makeFont(const DLGTEMPLATE& t) {
  return gdi::CreateFontA(pixelHeight(t.pointSize), 0, 0, 0, t.weight, t.italic ? 1 : 0, 0, 0,
                          gdi::DEFAULT_CHARSET, gdi::OUT_DEFAULT_PRECIS, gdi::CLIP_DEFAULT_PRECIS,
                          gdi::DEFAULT_QUALITY, gdi::DEFAULT_PITCH | gdi::FF_DONTCARE,
                          t.fontFace.c_str());
}

}  // namespace

// A template with the same folded name replaces the earlier one, so a pointer from
// FindDialogTemplate then sees the new contents.
void RegisterDialogTemplate(const DLGTEMPLATE& tmpl) { templates()[sys::FoldCase(tmpl.name)] = tmpl; }

const DLGTEMPLATE* FindDialogTemplate(const std::string& name) {
  auto it = templates().find(sys::FoldCase(name));
  return it == templates().end() ? nullptr : &it->second;
}

SIZE DialogBaseUnits(const std::string& face, int pointSize, int weight) {
  // The faces the forms were designed with keep their design base units: the metric-compatible
  // font that stands in for them here would give other ones, and the forms would change shape.
  static const char* const designFaces[] = {"MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif",
                                            "Microsoft Sans Serif"};
  // Only the 8-point size of these faces keeps the design units; the face match ignores case.
  if (pointSize == 8)
    for (const char* f : designFaces)
      if (strcasecmp(face.c_str(), f) == 0) return SIZE{6, 13};
  // any other font: a quarter of its average character width, an eighth of its height
  detail::EnsureApplication();
  gdi::HFONT font = gdi::CreateFontA(pixelHeight(pointSize), 0, 0, 0, weight, 0, 0, 0,
                                     gdi::DEFAULT_CHARSET, 0, 0, 0, 0, face.c_str());
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  gdi::HFONT old = gdi::SelectObject(dc, font);
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE ext;
  // The 52 letters' extent over 26 is twice the average width, and (x + 1) / 2 rounds it: cx = 312
  // gives 12 and then 6, while cx = 338 gives 13 and then 7.
  gdi::GetTextExtentPoint32A(dc, letters, 52, &ext);
  gdi::TEXTMETRICA tm;
  gdi::GetTextMetricsA(dc, &tm);
  // The old font is selected back before the DC and the font are deleted, so the font is not
  // deleted while it is still selected.
  gdi::SelectObject(dc, old);
  gdi::DeleteDC(dc);
  gdi::DeleteObject(font);
  return SIZE{(ext.cx / 26 + 1) / 2, tm.tmHeight};
}

RECT MapDialogUnits(const DLGTEMPLATE& t, const RECT& u) {
  const SIZE b = DialogBaseUnits(t.fontFace, t.pointSize, t.weight);
  return RECT{mulDiv(u.left, b.cx, 4), mulDiv(u.top, b.cy, 8), mulDiv(u.right, b.cx, 4),
              mulDiv(u.bottom, b.cy, 8)};
}

// The rectangle is mapped in place with the base units stored at creation; a window not built from
// a template (dialogBase.cx 0) gets FALSE. With 6 x 13, (10, 10, 50, 14) becomes (15, 16, 75, 23).
BOOL MapDialogRect(HWND dialog, RECT* r) {
  detail::Wnd* w = detail::Get(dialog);
  if (w == nullptr || r == nullptr || w->dialogBase.cx == 0) return FALSE;
  const SIZE b = w->dialogBase;
  *r = RECT{mulDiv(r->left, b.cx, 4), mulDiv(r->top, b.cy, 8), mulDiv(r->right, b.cx, 4),
            mulDiv(r->bottom, b.cy, 8)};
  return TRUE;
}

bool detail::CancelDialog(HWND hwnd) {
  const HWND dialog = GetTopLevel(hwnd);
  detail::Wnd* d = detail::Get(dialog);
  if (d == nullptr || d->dialogBase.cx == 0) return false;
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  // A disabled Cancel button is sent as a null lParam, but the command is still sent; true is
  // returned even where the dialog has no Cancel button.
  if (cancel != nullptr && !IsWindowEnabled(cancel)) cancel = nullptr;
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
  return true;
}

namespace {

bool isButtonKind(const detail::Wnd* w, DWORD type) {
  return w != nullptr && w->cls != nullptr && w->cls->kind == detail::Kind::BUTTON && (w->style & BS_TYPEMASK) == type;
}

// The push buttons press themselves on Enter; owner-drawn buttons handle their keys themselves.
bool isPushButton(const detail::Wnd* w) {
  return isButtonKind(w, BS_PUSHBUTTON) || isButtonKind(w, BS_DEFPUSHBUTTON) || isButtonKind(w, BS_OWNERDRAW);
}

// The dialog's default push button that Enter can press (null: none).
HWND defaultButton(HWND dialog) {
  // Children are scanned in GW_HWNDNEXT order, and the first visible, enabled BS_DEFPUSHBUTTON
  // wins.
  for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
    if (isButtonKind(detail::Get(c), BS_DEFPUSHBUTTON) && IsWindowVisible(c) && IsWindowEnabled(c)) return c;
  return nullptr;
}

}  // namespace

bool detail::EnterInDialog(HWND hwnd) {
  HWND dialog = hwnd;
  // Climbs from the focus window through WS_CHILD parents to the first window with base units;
  // reaching a non-child without them leaves dialog null.
  for (const detail::Wnd* d = detail::Get(dialog); d != nullptr && d->dialogBase.cx == 0;
       d = (d->style & WS_CHILD) ? detail::Get(d->parent) : nullptr)
    dialog = (d->style & WS_CHILD) ? d->parent : nullptr;
  if (detail::Get(dialog) == nullptr) return false;
  const detail::Wnd* focus = detail::Get(hwnd);
  // A help button does not keep Enter for itself: the default button gets it, and with none, Enter
  // still counts as handled.
  const bool help = focus != nullptr && focus->helpButton;
  if (!help && isPushButton(focus)) return false;
  // a multi-line edit that takes Enter as a new line keeps it
  if (focus != nullptr && focus->cls != nullptr && focus->cls->kind == detail::Kind::EDIT &&
      (focus->style & ES_MULTILINE) && (focus->style & ES_WANTRETURN))
    return false;
  if (const HWND b = defaultButton(dialog)) {
    SendMessageA(b, BM_CLICK, 0, 0);
    return true;
  }
  return help;
}

HWND CreateDialogFromTemplate(const DLGTEMPLATE& t, HWND parent, const char* className) {
  detail::EnsureApplication();
  const SIZE b = DialogBaseUnits(t.fontFace, t.pointSize, t.weight);
  auto px = [&](int v, bool horizontal) { return horizontal ? mulDiv(v, b.cx, 4) : mulDiv(v, b.cy, 8); };
  const int width = px(t.cx, true), height = px(t.cy, false);
  int x = px(t.x, true), y = px(t.y, false);
  const bool child = (t.style & WS_CHILD) != 0;
  // A pop-up's template position is taken from the owner's client origin; DS_CENTER overrides it
  // with the centre of the primary screen.
  if (!child) {
    POINT origin{0, 0};
    if (parent != nullptr) ClientToScreen(parent, &origin);
    x += origin.x;
    y += origin.y;
    if (t.style & DS_CENTER) {
      const QRect s = QGuiApplication::primaryScreen()->geometry();
      x = s.x() + (s.width() - width) / 2;
      y = s.y() + (s.height() - height) / 2;
    }
  }
  const char* cls = (className != nullptr && className[0] != '\0') ? className : "#32770";
  // The window is created hidden, so that the font and every child are in place before it is
  // shown.
  HWND dlg = CreateWindowExA(t.exStyle, cls, t.caption.c_str(), t.style & ~WS_VISIBLE, x, y, width,
                             height, parent, 0, nullptr);
  if (dlg == nullptr) return nullptr;
  detail::Wnd* w = detail::Get(dlg);
  // From here on the window counts as a dialog for MapDialogRect, CancelDialog and EnterInDialog.
  w->dialogBase = b;
  // the client area is the template's size, whatever frame the window has
  if (!child && w->client) w->client->resize(width, height);
  gdi::HFONT font = makeFont(t);
  w->ownedFont = font;
  SendMessageA(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  for (const DLGITEMTEMPLATE& it : t.items) {
    // Each item is made a child; a control that fails to be created is skipped and the dialog is
    // still returned.
    HWND c = CreateWindowExA(it.exStyle, it.className.c_str(), it.text.c_str(), it.style | WS_CHILD,
                             px(it.x, true), px(it.y, false), px(it.cx, true), px(it.cy, false), dlg,
                             it.id, nullptr);
    if (c != nullptr) SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  }
  if (t.style & WS_VISIBLE) ShowWindow(dlg, SW_SHOW);
  return dlg;
}

}  // namespace user
