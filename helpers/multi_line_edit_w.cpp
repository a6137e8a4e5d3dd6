/*
 * Replaces the inherited edit window with a Unicode window of the class "Edit", and moves text
 * between that window and byte strings of two bytes per character, low byte first. The constructor
 * sends the private WM_USER/RECREATEWPARAM message to the existing window; DISPATCH answers it by
 * calling _RECREATE, and SHOW calls it while _LRECREATED is still false. _RECREATE copies the
 * text, styles, parent, id, font and place of the old window, destroys it and attaches the new
 * one. _SETTEXTW and _GETTEXTW convert at the window boundary and fall back to CAPTION when no
 * window exists.
 */
#include "helpers/multi_line_edit_w.h"

#include <vector>

#include "platform/gui/window.h"
#include "platform/sys/code_page.h"
#include "platform/user/user.h"

namespace {

// The UTF-16 characters of a byte string, read by its length only: up to a zero character, an
// odd last byte left out.
std::u16string wideOf(const std::string& bytes) {
  std::u16string w;
  w.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // Example: the bytes 0x3B, 0x04 give the character 0x043B, and "A" followed by a zero byte
    // gives u'A'.
    const char16_t c = char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
    if (c == 0) break;
    w.push_back(c);
  }
  return w;
}

// This is the inverse of wideOf for n characters: each character becomes its low byte, then its
// high byte, so 0x043B gives 0x3B, 0x04.
std::string bytesOf(const char16_t* w, std::size_t n) {
  std::string s(n * 2, '\0');
  for (std::size_t i = 0; i < n; ++i) {
    s[2 * i] = char(w[i] & 0xFF);
    s[2 * i + 1] = char(w[i] >> 8);
  }
  return s;
}

// Text of the system ANSI code page as UTF-16 (MultiByteToWideChar with code page 0).
std::u16string wideOfAnsi(const std::string& text) {
  if (text.empty()) return {};
  // The first call has no buffer and only asks for the length; a result of 0 leaves the string
  // empty.
  const int n = sys::MultiByteToWideChar(0, 0, text.data(), int(text.size()), nullptr, 0);
  std::u16string w(std::size_t(std::max(n, 0)), u'\0');
  if (n > 0) sys::MultiByteToWideChar(0, 0, text.data(), int(text.size()), w.data(), n);
  return w;
}

}  // namespace

MULTILINEEDITW::MULTILINEEDITW(WINDOW* owner, CONTROLID id, std::optional<::POINT> origin,
                               std::optional<DIMENSION> size, uint32_t style)
    : MULTILINEEDIT(owner, id, origin, size, style) {
  _LRECREATED = false;
  if (_hwnd != nullptr) SendMessageA(_hwnd, user::WM_USER, RECREATEWPARAM, 0);
}

void MULTILINEEDITW::SHOW() {
  if (!_LRECREATED) _RECREATE();
  MULTILINEEDIT::SHOW();
}

intptr_t MULTILINEEDITW::DISPATCH(EVENT& e) {
  if (e.MESSAGE == user::WM_USER && e.WPARAM == RECREATEWPARAM && _hwnd != nullptr) _RECREATE();
  return MULTILINEEDIT::DISPATCH(e);
}

MULTILINEEDITW& MULTILINEEDITW::_RECREATE() {
  using namespace user;
  if (_hwnd == nullptr) return *this;
  const HWND old = _hwnd;
  // Visibility is read before the window is hidden, so the failure path can restore it.
  const bool wasVisible = (GetWindowLongA(old, GWL_STYLE) & WS_VISIBLE) != 0;
  ShowWindow(old, SW_HIDE);
  const std::string text = CAPTION();
  const DWORD style = DWORD(GetWindowLongA(old, GWL_STYLE));
  const DWORD exStyle = DWORD(GetWindowLongA(old, GWL_EXSTYLE));
  const HWND parent = GetParent(old);
  const int id = GetDlgCtrlID(old);
  const WPARAM font = WPARAM(SendMessageA(old, WM_GETFONT, 0, 0));
  const std::u16string wide = wideOfAnsi(text);
  // the old window's place in its parent's client coordinates
  RECT r{};
  GetWindowRect(old, &r);
  // GetWindowRect gives screen coordinates. Subtracting the screen position of the parent's client
  // origin gives the child position; for example, a left of 310 with an origin of 300 gives x 10.
  user::POINT origin{0, 0};
  ClientToScreen(parent, &origin);
  const HWND created = CreateWindowExW(exStyle, u"Edit", wide.c_str(), style & ~WS_VISIBLE,
                                       r.left - origin.x, r.top - origin.y, r.right - r.left,
                                       r.bottom - r.top, parent, id);
  if (created == nullptr) {
    // nothing is lost: the old window stays the control's, shown as it was
    if (wasVisible) ShowWindow(old, SW_SHOWNORMAL);
    return *this;
  }
  SendMessageA(created, CCM_SETUNICODEFORMAT, 1, 0);
  // The old handle is unlinked from this object and _hwnd is cleared before DestroyWindow, so the
  // control is never bound to a window that is going away.
  SetWindowObject(old, nullptr);
  _hwnd = nullptr;
  DestroyWindow(old);
  const auto native = reinterpret_cast<WNDPROC>(
      SetWindowLongA(created, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(GUIWINDOWPROC)));
  ATTACH(created, native);
  SendMessageA(created, WM_SETFONT, font, 1);
  SetWindowTextW(created, wide.c_str());
  ShowWindow(created, SW_SHOWNORMAL);
  // This is reached only on success; after a failed creation the flag stays false, and the next
  // SHOW tries again.
  _LRECREATED = true;
  return *this;
}

std::string MULTILINEEDITW::_SETTEXTW(const USUAL& text) {
  if (!text.isString()) return {};
  const std::string bytes = text.asString();
  if (_hwnd != nullptr) SetWindowTextW(_hwnd, wideOf(bytes).c_str());
  return bytes;
}

std::string MULTILINEEDITW::_GETTEXTW() {
  // With no window, the inherited caption is returned unconverted.
  if (_hwnd == nullptr) return CAPTION();
  const int length = GetWindowTextLengthW(_hwnd);
  if (length <= 0) return {};
  std::vector<char16_t> buffer(std::size_t(length) + 1);
  const int got = GetWindowTextW(_hwnd, buffer.data(), length + 1);
  // For a length of 5 the buffer holds 6 characters; a count outside 0..5 gives "" instead of
  // bytes.
  if (got < 0 || got > length) return {};
  return bytesOf(buffer.data(), std::size_t(got));
}

bool MULTILINEEDITW::ISUNICODE() const { return _hwnd != nullptr && IsWindowUnicode(_hwnd); }
