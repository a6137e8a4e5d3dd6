#include "platform/user/qt_widgets.h"

#include "platform/user/native.h"
#include "platform/user/wnd.h"

namespace user {

QWidget* WindowWidget(HWND hwnd) {
  detail::Wnd* w = detail::Get(hwnd);
  return w ? w->outer.data() : nullptr;
}

HWND WidgetWindow(const QWidget* widget) { return detail::WindowOfWidget(widget); }

void SetWindowBand(HWND hwnd, QWidget* band) { detail::SetWindowBand(hwnd, band); }

void EnsureWidgetApplication() { detail::EnsureApplication(); }

int QtKeyOfVirtualKey(WPARAM virtualKey) { return detail::QtKeyOf(virtualKey); }

}  // namespace user
