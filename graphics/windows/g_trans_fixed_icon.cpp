#include "graphics/windows/g_trans_fixed_icon.h"

#include "graphics/canvas/dc_scope.h"
#include "graphics/windows/classes.h"
#include "platform/gdi/gdi.h"
#include "platform/gui/late_bind.h"
#include "platform/user/user.h"

namespace {
const bool fixedIconMethodsRegistered =
    DEFINEMETHODS<GTRANSFIXEDICON>({{"PAINTNEW", &GTRANSFIXEDICON::PAINTNEW}});
}  // namespace

GTRANSFIXEDICON::GTRANSFIXEDICON(WINDOW* owner, CONTROLID id, std::optional<POINT> origin,
                                 std::shared_ptr<ICON> icon)
    : FIXEDICON(owner, id, origin, std::move(icon)) {
  _NICONWIDTH = user::GetSystemMetrics(user::SM_CXICON);
  _NICONHEIGHT = user::GetSystemMetrics(user::SM_CYICON);
  // The window is the icon-sized box standing on the origin (not shrunk to one pixel): it lets the
  // mouse through and shows nothing of its own; the icon is drawn on the owner's canvas.
  SETSIZE(DIMENSION(_NICONWIDTH, _NICONHEIGHT));
  SETSTYLE(user::SS_SIMPLE);
  SETSTYLE(user::SS_ICON);
  SETSTYLE(user::WS_CHILD);
}

void GTRANSFIXEDICON::PAINTNEW() {
  if (HANDLE() == nullptr) return;
  gdi::HDC dc = user::GetDC(HANDLE());
  if (dc == nullptr) return;
  // a private copy of the named icon, or the shared question mark: destroying either after the
  // drawing frees nothing another object holds
  user::HICON icon = nullptr;
  if (HYPERLABEL() != nullptr && !HYPERLABEL()->CAPTION.empty())
    icon = user::LoadIconSized(PROGRAMMODULE(), HYPERLABEL()->CAPTION.c_str(), _NICONWIDTH, _NICONHEIGHT);
  else
    icon = user::LoadIconA(nullptr, user::MAKEINTRESOURCEA(user::IDI_QUESTION));
  user::ICONINFO ii;
  if (icon != nullptr && user::GetIconInfo(icon, &ii)) {
    for (auto [bitmap, rop] : {std::pair{ii.hbmMask, gdi::SRCAND}, std::pair{ii.hbmColor, gdi::SRCINVERT}}) {
      gdi::HDC mem = gdi::CreateCompatibleDC(dc);
      {
        DCSCOPE scope(mem);
        scope.SELECT(bitmap);
        gdi::BitBlt(dc, 0, 0, _NICONWIDTH, _NICONHEIGHT, mem, 0, 0, rop);
      }
      gdi::DeleteDC(mem);
    }
    gdi::DeleteObject(ii.hbmColor);
    gdi::DeleteObject(ii.hbmMask);
  }
  if (icon != nullptr) user::DestroyIcon(icon);
  user::ReleaseDC(HANDLE(), dc);
}

void GTRANSFIXEDICON::EXPOSE(EXPOSEEVENT* e) {
  PAINTNEW();
  FIXEDICON::EXPOSE(e);
}

intptr_t GTRANSFIXEDICON::DISPATCH(EVENT& e) {
  switch (e.MESSAGE) {
    case user::WM_MOVE:
    case user::WM_ENABLE: REPAINT(); break;
    case user::WM_ERASEBKGND:
      EVENTRETURNVALUE = 1;
      return 1;
    default:
      if (ISGWMPAINTNEW(e.MESSAGE, e.WPARAM)) REPAINT();
      break;
  }
  return FIXEDICON::DISPATCH(e);
}
