// Window texts: they travel as WM_SETTEXT / WM_GETTEXT messages, so a window procedure may answer
// them itself.
#include <algorithm>
#include <string>

#include "platform/user/message.h"
#include "platform/user/window.h"

namespace user {

// Sets and reads window text by sending WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH, so the window
// procedure answers. GetWindowText asks the length first, then reads into a buffer one longer for
// the terminating zero.
BOOL SetWindowTextA(HWND hwnd, const char* text) {
  if (!IsWindow(hwnd)) return FALSE;
  // A null text is sent as an empty string.
  return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int GetWindowTextA(HWND hwnd, char* buffer, int size) {
  if (!IsWindow(hwnd) || buffer == nullptr || size <= 0) return 0;
  return int(SendMessageA(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  return int(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

std::string GetWindowText(HWND hwnd) {
  const int n = GetWindowTextLengthA(hwnd);
  if (n <= 0) return {};
  std::string s(std::size_t(n) + 1, '\0');
  const int got = GetWindowTextA(hwnd, s.data(), n + 1);
  // The procedure may copy fewer characters than it reported: with a length of 5 and 3 copied, the
  // result is 3 characters long. A negative count gives an empty string.
  s.resize(std::size_t(std::max(0, got)));
  return s;
}

}  // namespace user
