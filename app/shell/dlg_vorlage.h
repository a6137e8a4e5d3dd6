#pragma once
// What the shell's dialog forms share: an item of a dialog template (visible, in dialog units)
// and the Arial fonts of their controls.
#include "platform/gui/font.h"
#include "platform/user/dialog.h"

inline user::DLGITEMTEMPLATE VORLAGENELEMENT(const char* cClass, user::DWORD nStyle, int x, int y, int cx,
                                             int cy, int nId, const char* cText = "") {
  user::DLGITEMTEMPLATE t;
  t.className = cClass;
  t.style = nStyle | user::WS_VISIBLE;
  t.x = x;
  t.y = y;
  t.cx = cx;
  t.cy = cy;
  t.id = nId;
  t.text = cText;
  return t;
}

inline ::FONT ARIALFONT(int nPoints, bool lBold, bool lUnderline = false) {
  ::FONT f(0, nPoints, "Arial");
  f.BOLD = lBold;
  f.NORMAL = !lBold;
  f.UNDERLINE = lUnderline;
  return f;
}
