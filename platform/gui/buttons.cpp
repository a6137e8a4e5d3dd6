/*
 * Each button kind is a platform BUTTON control whose style picks the kind; the caller's style
 * bits are added, and push, check and radio buttons get WS_TABSTOP. The check accessors use
 * BM_GETCHECK and BM_SETCHECK and report unchecked while there is no handle. Check boxes and radio
 * buttons pass each message to an optional extension hook before the normal dispatch.
 */
#include "platform/gui/buttons.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/icon.h"
#include "platform/user/user.h"

BUTTON::BUTTON(WINDOW* owner, CONTROLID id, std::optional<::POINT> origin,
               std::optional<DIMENSION> size, const std::string& caption, uint32_t style)
    : TEXTCONTROL(owner, id, origin, size, "BUTTON", style) {
  // An empty caption skips SETCAPTION, so the control keeps its empty text.
  if (!caption.empty()) SETCAPTION(caption);
}

// The image is stored even without a handle but shown only once one exists; the shared pointer
// keeps it and its handle alive while the button shows it.
void BUTTON::SETIMAGE(std::shared_ptr<OBJECT> image) {
  using namespace user;
  _image = std::move(image);
  if (_hwnd == nullptr) return;
  // a picture button shows its picture (a bitmap or an icon)
  if (auto* b = dynamic_cast<BITMAP*>(_image.get()))
    SendMessageA(_hwnd, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(b->HANDLE()));
  else if (auto* i = dynamic_cast<::ICON*>(_image.get()))
    SendMessageA(_hwnd, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(i->HANDLE()));
  else
    SendMessageA(_hwnd, BM_SETIMAGE, IMAGE_BITMAP, 0);
  // The whole button is invalidated with erase, so the new picture is drawn.
  InvalidateRect(_hwnd, nullptr, TRUE);
}

PUSHBUTTON::PUSHBUTTON(WINDOW* owner, CONTROLID id, std::optional<::POINT> origin,
                       std::optional<DIMENSION> size, const std::string& caption, uint32_t style)
    : BUTTON(owner, id, origin, size, caption, user::BS_PUSHBUTTON | user::WS_TABSTOP | style) {}

CHECKBOX::CHECKBOX(WINDOW* owner, CONTROLID id, std::optional<::POINT> origin,
                   std::optional<DIMENSION> size, const std::string& caption, uint32_t style)
    : BUTTON(owner, id, origin, size, caption, user::BS_AUTOCHECKBOX | user::WS_TABSTOP | style) {}

bool BUTTON::BUTTONCHECKED() const {
  // Only BST_CHECKED counts, so an indeterminate state reads as unchecked.
  return _hwnd != nullptr && SendMessageA(_hwnd, user::BM_GETCHECK, 0, 0) == user::BST_CHECKED;
}

void BUTTON::SETBUTTONCHECKED(bool on) {
  using namespace user;
  if (_hwnd != nullptr) SendMessageA(_hwnd, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

intptr_t CHECKBOX::DISPATCH(EVENT& e) {
  // The hook sees the event before the button handles it; what it returns is ignored, so it cannot
  // stop the event.
  if (CONTROLEXTENSIONS().BEFOREBUTTONDISPATCH) CONTROLEXTENSIONS().BEFOREBUTTONDISPATCH(*this, e);
  return BUTTON::DISPATCH(e);
}

RADIOBUTTON::RADIOBUTTON(WINDOW* owner, CONTROLID id, std::optional<::POINT> origin,
                         std::optional<DIMENSION> size, const std::string& caption, uint32_t style)
    : BUTTON(owner, id, origin, size, caption, user::BS_AUTORADIOBUTTON | user::WS_TABSTOP | style) {}

intptr_t RADIOBUTTON::DISPATCH(EVENT& e) {
  if (CONTROLEXTENSIONS().BEFOREBUTTONDISPATCH) CONTROLEXTENSIONS().BEFOREBUTTONDISPATCH(*this, e);
  return BUTTON::DISPATCH(e);
}

GROUPBOX::GROUPBOX(WINDOW* owner, CONTROLID id, std::optional<::POINT> origin,
                   std::optional<DIMENSION> size, const std::string& caption)
    : TEXTCONTROL(owner, id, origin, size, "BUTTON", user::BS_GROUPBOX) {
  if (!caption.empty()) SETCAPTION(caption);
}
