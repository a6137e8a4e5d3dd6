#include "graphics/windows/classes.h"

#include <cstring>

#include "graphics/canvas/graphics.h"
#include "graphics/windows/g_form_window.h"
#include "platform/gui/buttons.h"
#include "platform/gui/fixed_controls.h"
#include "platform/gui/window.h"
#include "platform/user/user.h"

gdi::LOGFONTA GETLOGFONTSTRUCT(const FONT& font) {
  gdi::LOGFONTA lf = font.LOGFONT();
  // the face name field holds 31 characters and the terminating zero
  std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
  std::memcpy(lf.lfFaceName, font.FACENAME.data(),
              std::min<std::size_t>(font.FACENAME.size(), gdi::LF_FACESIZE - 1));
  return lf;
}

namespace {

// A check box or radio button about to change its check tells its (visible) owner.
void beforeButtonDispatch(CONTROL& control, EVENT& e) {
  if (e.MESSAGE != user::BM_SETCHECK) return;
  WINDOW* owner = control.OWNERWINDOW();
  if (owner == nullptr || !owner->ISVISIBLE() || !control.ISVISIBLE()) return;
  user::SendMessageA(owner->HANDLE(), GWM_CONTROLCHANGED, GWM_CONTROLCHANGED_WPARAM,
                     reinterpret_cast<intptr_t>(control.HANDLE()));
}

// After a text control was enabled or disabled: a fixed text, check box or radio button on a
// transparent graphics form gets the canvas under it restored and repaints.
void afterEnable(CONTROL& control, bool enabled) {
  WINDOW* owner = control.OWNERWINDOW();
  auto* state = dynamic_cast<GFORMSTATE*>(owner);
  auto* surface = dynamic_cast<SURFACE*>(owner);
  if (state == nullptr || surface == nullptr || !state->_LTRANSPARENT) return;
  if (!dynamic_cast<FIXEDTEXT*>(&control) && !dynamic_cast<CHECKBOX*>(&control) &&
      !dynamic_cast<RADIOBUTTON*>(&control))
    return;
  if ((user::IsWindowEnabled(control.HANDLE()) != user::FALSE) != enabled) return;
  if (surface->_OGRAPHICS != nullptr)
    surface->_OGRAPHICS->INTERNREFRESH(BOUNDINGBOX(control.ORIGIN(), control.SIZE()));
  control.REPAINT();
}

}  // namespace

void INSTALLCONTROLEXTENSIONS() {
  CONTROLEXTENSION& x = CONTROLEXTENSIONS();
  if (!x.BEFOREBUTTONDISPATCH) x.BEFOREBUTTONDISPATCH = beforeButtonDispatch;
  if (!x.AFTERENABLE) x.AFTERENABLE = afterEnable;
}

namespace {
// the additions hold for every control of the program, whether a graphics window exists or not
const bool controlExtensionsInstalled = (INSTALLCONTROLEXTENSIONS(), true);
}  // namespace
