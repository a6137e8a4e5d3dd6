/*
 * Thin entry points that pass requests for a window's outer widget, its stacking, its tool bar,
 * the widget application, fonts and keys on to the layer's internal functions, for code built on
 * Qt widgets of its own.
 */
#include "platform/user/qt_widgets.h"

#include <cstring>

#include "platform/gdi/font.h"
#include "platform/user/desktop_x11.h"
#include "platform/user/native.h"
#include "platform/user/wnd.h"

namespace user {

QWidget* WindowWidget(HWND hwnd) {
  detail::Wnd* w = detail::Get(hwnd);
  return w ? w->outer.data() : nullptr;
}

HWND WidgetWindow(const QWidget* widget) { return detail::WindowOfWidget(widget); }

void SetWindowBand(HWND hwnd, QWidget* band) { detail::SetWindowBand(hwnd, band); }

std::vector<HWND> WindowsAbove(HWND hwnd) {
  std::vector<HWND> above;
  const QWidget* window = WindowWidget(hwnd);
  bool passed = false;
  for (QWidget* w : detail::DesktopStacking()) {
    if (passed)
      if (const HWND h = WidgetWindow(w); h != nullptr) above.push_back(h);
    // The flag is set only after the comparison, so the window itself is never in the list; when
    // the stacking never reaches the window, the answer is empty and not every window.
    passed = passed || w == window;
  }
  return passed ? above : std::vector<HWND>();
}

void EnsureWidgetApplication() { detail::EnsureApplication(); }

QFont QtFontOfFace(const char* face) {
  gdi::LOGFONTA lf;
  // A negative height asks for a character height of 13 logical units; the face name is copied to
  // at most LF_FACESIZE - 1 characters.
  lf.lfHeight = -13;
  std::strncpy(lf.lfFaceName, face ? face : "", gdi::LF_FACESIZE - 1);
  const gdi::HFONT f = gdi::CreateFontIndirectA(&lf);
  QFont q = detail::QtFont(f);
  // The GDI font only serves to resolve the face, so it is deleted once the Qt font has been
  // derived from it.
  gdi::DeleteObject(f);
  return q;
}

int QtKeyOfVirtualKey(WPARAM virtualKey) { return detail::QtKeyOf(virtualKey); }

}  // namespace user
