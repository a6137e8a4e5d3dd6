#pragma once
// Inside the window layer only: what the control classes share (their colours from the parent,
// painting, notifications to the parent, pictures of bitmaps and icons) and their class procedures.
//
// Controls draw themselves with the desktop's style. Before a static-coloured control (static
// text, check box, radio button, group box, read-only edit) draws after an invalidation, it asks
// its parent for its colours with WM_CTLCOLORSTATIC (WM_CTLCOLOREDIT for an editable edit), as
// on the platform the program was written for: the parent sets the text colour on the context it
// is given and answers the brush of the background; a hollow brush leaves the parent's picture
// showing through the control.
#include <QColor>
#include <QImage>

#include "platform/gdi/types.h"
#include "platform/user/native.h"
#include "platform/user/wnd.h"

namespace user::detail {

struct Colors {
  QColor text = QColor(0, 0, 0);
  bool fill = false;
  QColor background;
};

QColor QtColor(COLORREF c);

// The colours the parent gives the control (WM_CTLCOLOR...).
Colors AskColors(HWND hwnd, UINT msg);
// Runs the paint cycle of a control whose widget draws itself, and lets the widget draw.
void PaintAndValidate(HWND hwnd);
// WM_COMMAND with the notification code to the control's parent.
void NotifyParent(HWND hwnd, UINT code);
QImage PictureOfBitmap(gdi::HBITMAP bmp);
QImage PictureOfIcon(HICON icon);

// The control's widget when it is of the given kind.
template <class W>
W* WidgetOf(HWND hwnd) {
  Wnd* w = Get(hwnd);
  return w ? dynamic_cast<W*>(w->native) : nullptr;
}
// Mouse and key messages go to the widget; the rest to the default procedure.
LRESULT InputOrDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The class procedures of the built-in classes.
LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ScrollBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT TrackBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StatusBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ProgressBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DialogProc(HWND, UINT, WPARAM, LPARAM);

// The widgets of the control families.
NativeLink* MakeButtonWidget(Wnd& w, QWidget* parent);
NativeLink* MakeStaticWidget(Wnd& w, QWidget* parent);
NativeLink* MakeEditWidget(Wnd& w, QWidget* parent);
NativeLink* MakeScrollBarWidget(QWidget* parent);
NativeLink* MakeTrackBarWidget(QWidget* parent);
NativeLink* MakeListBoxWidget(QWidget* parent);
NativeLink* MakeStatusBarWidget(QWidget* parent);
NativeLink* MakeProgressBarWidget(QWidget* parent);
NativeLink* MakeListViewWidget(QWidget* parent);

}  // namespace user::detail
