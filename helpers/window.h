#pragma once
// Window placement and caption helpers: the screen's and the desktop's size, centring a window
// on its owner or the screen, placing it inside its owner's area or the desktop, taking the close
// box away and giving it back, and measuring a text in a control's font.
//
// Positions are those of the GUI class library: ORIGIN is the lower-left corner, y counted upward
// from the bottom of the owner's area (of the screen for a window without owner or owned by the
// application object).
#include <cstdint>
#include <string>

#include "platform/gui/gui_window.h"
#include "platform/gui/point.h"
#include "platform/sys/usual.h"

// The primary monitor.
int32_t GETFIRSTMONITORWIDTH();
int32_t GETFIRSTMONITORHEIGHT();
// The desktop: the virtual screen when there is more than one monitor, else the primary one.
// Only its extent counts; the desktop is taken to start at 0, 0. (The graphics library uses this
// pair as well.)
int32_t GETMONITORWIDTH();
int32_t GETMONITORHEIGHT();

// Centres the window over its owner's outer size (over the primary monitor, less the caption
// height, when it has no owner or the application object owns it); sets its ORIGIN only.
void FENAUFFENZENTRIEREN(GUIWINDOW* window);
// Sets the window's SIZE, then its ORIGIN, kept inside its area (the owner's canvas area, or the
// desktop): width and height at least 100 and at most the area, the position inside the area.
// width / height absent: the window's own; fromTop: y counts from the top of the area.
void FENAUFFENPOSITIONIEREN(GUIWINDOW* window, int32_t x, int32_t y, USUAL width = NIL,
                            USUAL height = NIL, USUAL fromTop = NIL);
// Centres the window on the primary monitor (screen coordinates), keeping its size.
void FENZENTRIEREN(GUIWINDOW* window);
// Switch the window's system menu (and with it the close box) off and on; 0. Objects that are no
// windows are left alone.
int DISABLECAPTIONEXIT(OBJECT* window);
int ENABLECAPTIONEXIT(OBJECT* window);
// Width and height of the text in the control's font, in pixels; 0 by 0 without a device context.
DIMENSION GETTEXTSIZE(GUIWINDOW* control, const std::string& text);
