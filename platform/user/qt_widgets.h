#pragma once
// For the parts of the GUI class library that are Qt widgets of their own (the standard dialogs,
// the message boxes): the widget that shows a window, so that they can be modal to it and placed
// over it. Only code inside platform/ includes this.
#include <vector>

#include "platform/user/types.h"

class QFont;
class QWidget;

namespace user {

// The outer widget of a window (its frame on the desktop); null for an unknown handle.
QWidget* WindowWidget(HWND hwnd);
// The window a widget shows (null for widgets of no window).
HWND WidgetWindow(const QWidget* widget);
// Shows a bar (a tool bar) along the top of a top-level window, under its menu bar: the client
// area below it loses its height; null takes it away. The widget becomes the window's.
void SetWindowBand(HWND hwnd, QWidget* band);
// The Qt font a face name resolves to, with the layer's substitutions ("Times New Roman" is
// Liberation Serif, ...).
QFont QtFontOfFace(const char* face);
// The program's top-level windows that the desktop shows above the window, bottom to top (none
// where the desktop keeps no stacking order, as on the offscreen platform).
std::vector<HWND> WindowsAbove(HWND hwnd);
// Makes the widget application object when there is none yet.
void EnsureWidgetApplication();

}  // namespace user

namespace user {
// The Qt key of a virtual-key code, through the layer's one table (0 for none).
int QtKeyOfVirtualKey(WPARAM virtualKey);
}  // namespace user
