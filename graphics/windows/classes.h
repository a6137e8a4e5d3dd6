#pragma once
// What the graphics library adds to classes of the GUI class library, for every instance in the
// program: check boxes and radio buttons tell their owner before their check changes
// (GWM_CONTROLCHANGED); fixed texts, check boxes and radio buttons on a transparent graphics form
// get the canvas under them restored when they are enabled or disabled; a font gives its
// description as a LOGFONT. And the two private messages of the graphics windows.
#include <cstdint>

#include "platform/gdi/types.h"
#include "platform/gui/font.h"
#include "platform/user/types.h"

// WM_USER with wParam 0x90 and lParam 0: the canvas behind the control was painted anew; the
// control repaints itself completely.
constexpr uint32_t GWM_PAINTNEW = user::WM_USER;
constexpr uintptr_t GWM_PAINTNEW_WPARAM = 0x90;
// WM_USER with wParam 0xE1 and the control's handle: this transparent control is about to change
// its check; redraw it.
constexpr uint32_t GWM_CONTROLCHANGED = user::WM_USER;
constexpr uintptr_t GWM_CONTROLCHANGED_WPARAM = 0xE1;

inline bool ISGWMPAINTNEW(uint32_t msg, uintptr_t wParam) {
  return msg == GWM_PAINTNEW && wParam == GWM_PAINTNEW_WPARAM;
}
inline bool ISGWMCONTROLCHANGED(uint32_t msg, uintptr_t wParam) {
  return msg == GWM_CONTROLCHANGED && wParam == GWM_CONTROLCHANGED_WPARAM;
}

// The font's attributes as the platform's LOGFONT; the face name takes at most 31 bytes and its
// terminating zero, so a longer name never runs over the field.
gdi::LOGFONTA GETLOGFONTSTRUCT(const FONT& font);

// Installs the additions to the GUI library's controls (done once; the graphics windows make
// sure of it when they are built).
void INSTALLCONTROLEXTENSIONS();
