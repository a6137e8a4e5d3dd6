// The wide (UTF-16) window calls. The window layer keeps every text as UTF-8; these calls convert
// at the edge and mark the windows they make as Unicode windows.
#include <QString>
#include <algorithm>

#include "platform/user/window.h"
#include "platform/user/wnd.h"

namespace user {
namespace {

// UTF-16 up to its terminating zero as UTF-8.
std::string utf8Of(const WCHAR* s) {
  if (s == nullptr) return {};
  return QString::fromUtf16(s).toStdString();
}

}  // namespace

HWND CreateWindowExW(DWORD exStyle, const WCHAR* className, const WCHAR* text, DWORD style, int x,
                     int y, int width, int height, HWND parent, int id, void* param) {
  const HWND h = CreateWindowExA(exStyle, utf8Of(className).c_str(), utf8Of(text).c_str(), style,
                                 x, y, width, height, parent, id, param);
  if (detail::Wnd* w = detail::Get(h)) w->unicode = true;
  return h;
}

BOOL SetWindowTextW(HWND hwnd, const WCHAR* text) {
  return SetWindowTextA(hwnd, utf8Of(text).c_str());
}

int GetWindowTextW(HWND hwnd, WCHAR* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  const QString text = QString::fromStdString(GetWindowText(hwnd));
  const int n = std::min<int>(int(text.size()), size - 1);
  std::copy_n(reinterpret_cast<const WCHAR*>(text.utf16()), n, buffer);
  buffer[n] = 0;
  return n;
}

int GetWindowTextLengthW(HWND hwnd) { return int(QString::fromStdString(GetWindowText(hwnd)).size()); }

BOOL IsWindowUnicode(HWND hwnd) {
  const detail::Wnd* w = detail::Get(hwnd);
  return w != nullptr && w->unicode;
}

}  // namespace user
