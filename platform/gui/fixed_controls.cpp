/*
 * Builds the fixed controls on platform static windows. Each constructor passes a static style to
 * its base and then hands over the given caption, icon or bitmap. The picture setters keep the
 * picture in a shared pointer and, once the window exists, send its handle to the static control
 * by message.
 */
#include "platform/gui/fixed_controls.h"

#include "platform/user/user.h"

FIXEDTEXT::FIXEDTEXT(WINDOW* owner, CONTROLID id, std::optional<::POINT> origin,
                     std::optional<DIMENSION> size, const std::string& text, uint32_t style)
    : TEXTCONTROL(owner, id, origin, size, "STATIC", user::SS_LEFT | style) {
  // An empty text sets no caption at all.
  if (!text.empty()) SETCAPTION(text);
}

FIXEDICON::FIXEDICON(WINDOW* owner, CONTROLID id, std::optional<::POINT> origin,
                     std::shared_ptr<ICON> icon)
    : FIXEDIMAGE(owner, id, origin,
                 DIMENSION(user::GetSystemMetrics(user::SM_CXICON),
                           user::GetSystemMetrics(user::SM_CYICON)),
                 "STATIC", user::SS_ICON) {
  if (icon) SETICON(std::move(icon));
}

void FIXEDICON::SETICON(std::shared_ptr<ICON> icon) {
  _icon = std::move(icon);
  // Before the window exists only the pointer is kept; a null icon sends a null handle.
  if (_hwnd != nullptr)
    SendMessageA(_hwnd, user::STM_SETICON,
                 reinterpret_cast<user::WPARAM>(_icon ? _icon->HANDLE() : nullptr), 0);
}

FIXEDBITMAP::FIXEDBITMAP(WINDOW* owner, CONTROLID id, std::optional<::POINT> origin,
                         std::optional<DIMENSION> size, std::shared_ptr<BITMAP> bitmap)
    : FIXEDIMAGE(owner, id, origin, size, "STATIC", user::SS_BITMAP) {
  if (bitmap) SETBITMAP(std::move(bitmap));
}

void FIXEDBITMAP::SETBITMAP(std::shared_ptr<BITMAP> bitmap) {
  using namespace user;
  _bitmap = std::move(bitmap);
  if (_hwnd != nullptr)
    SendMessageA(_hwnd, STM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(_bitmap ? _bitmap->HANDLE() : nullptr));
}
