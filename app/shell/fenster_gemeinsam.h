#pragma once
// What the tool form, the operation windows and the map views do alike: the program's background,
// the tooltip switch on their controls, and freeing a tool window once its close has unwound.
#include "app/shell/globals.h"
#include "graphics/canvas/graphics.h"
#include "platform/gui/control.h"
#include "platform/user/window.h"

// The spot background of the program's windows in the user's colours 4 and 5 and gradient.
inline void HINTERGRUNDMALEN(GRAPHICS& g) {
  g.SETBACKGROUNDCOLOR(static_cast<OBJECT*>(GAFARBEN[3].get()));
  g.SETGRADIENTCOLOR(static_cast<OBJECT*>(GAFARBEN[4].get()));
  g.PAINTSPOTCANVAS(GNGRADIENT, GNGRADDIR);
}

// Every control on the canvas window shows its description as a tooltip while GLTOOLTIP is set.
inline void TOOLTIPSSCHALTEN(user::HWND hCanvas) {
  if (hCanvas == nullptr) return;
  for (user::HWND h = user::GetWindow(hCanvas, user::GW_CHILD); h != nullptr; h = user::GetWindow(h, user::GW_HWNDNEXT))
    if (auto* c = dynamic_cast<CONTROL*>(GUIWINDOW::OBJECTOFHANDLE(h))) c->SETUSEHLFORTOOLTIP(GLTOOLTIP);
}

// A tool window owns its own life: once it has closed it is freed at the next turn of the event
// loop, when the call that closed it has unwound. Queuing a window twice frees it once; a window
// its owner deletes first takes itself off the queue in its destructor. Windows still queued when
// the program ends (no event loop runs after the main window's close) stay reachable to its end.
void FREIGEBENNACHSCHLIESSEN(GUIWINDOW* oFenster);
void NICHTFREIGEBEN(GUIWINDOW* oFenster);
