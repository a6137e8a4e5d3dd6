#pragma once
// GSCROLLWINDOW: a child graphics window whose canvas has a size of its own, the virtual size,
// independent of the window's size. The window shows a part of the canvas and scrolls over the
// rest with its own scroll bars, which exist only in a direction in which the canvas is larger
// than the visible area (the canvas area less the bars).
//
// A subclass draws the whole canvas in PAINT. Scrolling and resizing never run PAINT: they move
// the canvas's scroll offsets (_NSCROLLOFFSX from the left edge, _NSCROLLOFFSY from the top edge)
// and copy the visible part again from the backing bitmap, which holds the whole canvas. The
// window's top-left pixel shows the canvas pixel at the offsets; a canvas smaller than the window
// sits at its top-left, and the rest of the window shows the window's background.
//
// Thumb positions run from 0 to 100 of the scrollable distance (virtual size less visible size):
// horizontal 0 shows the left edge of the canvas; vertical 100 (the thumb on top) its top edge.
// Border drags, restore and maximise follow the graphics windows' protocol (g_app_window.h); no
// child control is repainted.
#include "graphics/windows/g_app_window.h"
#include "platform/gui/window_scroll_bar.h"

class GSCROLLWINDOW : public GAPPWINDOW<CHILDAPPWINDOW> {
 public:
  // width, height: the virtual size in pixels (not a number, or 0 or less: the visible size).
  explicit GSCROLLWINDOW(OBJECT* owner, USUAL width = NIL, USUAL height = NIL);
  ~GSCROLLWINDOW() override;
  const char* CLASSNAME() const override { return "GSCROLLWINDOW"; }

  // ---- fields (beside _OGRAPHICS, _NDEVICETYP, _DWTIMERMSEC and _LSIZING of every graphics window)
  int32_t _NVIRTWIDTH = 0;
  int32_t _NVIRTHEIGHT = 0;
  int32_t _NLASTHSCROLL = 0;  // the horizontal thumb position the offset stands for
  int32_t _NLASTVSCROLL = 0;  // 100 minus the vertical thumb position the offset stands for
  bool _LPAINTED = false;     // PAINT has run on the canvas as it is now
  WINDOWSCROLLBAR* _OHSCROLLBAR = nullptr;
  WINDOWSCROLLBAR* _OVSCROLLBAR = nullptr;

  // Full repaint; with a width or height (a number above 0 that differs from the virtual size) the
  // canvas takes the new virtual size, the bars go back to their start and the offsets to 0.
  void PAINTNEW() override { PAINTNEW(NIL, NIL); }
  virtual void PAINTNEW(USUAL width, USUAL height);
  // Adds the bars the sizes need and removes the others (an offset without its bar becomes 0).
  void TOGGLESCROLLBARS();
  void RESIZE(RESIZEEVENT& e) override;
  void HORIZONTALSCROLL(CONTROLEVENT& e) override;
  void VERTICALSCROLL(CONTROLEVENT& e) override;
  void EXPOSE(EXPOSEEVENT* e) override;
  void DESTROY() override;
  bool ISSHELLORSCROLLWINDOW() const override { return true; }

 private:
  DIMENSION VISIBLESIZE() const { return CANVASAREA().SIZE(); }
  // Adds the bar of a direction (its thumb at its start) or removes it (its offset and last value
  // become 0).
  void TOGGLEBAR(bool vertical, bool needed);
  // A move of one of the window's own bars: the offset of its direction follows the new value and
  // the visible part is copied again; the end of an action and a repeated value do nothing.
  void SCROLLBY(CONTROLEVENT& e, bool vertical);
  // The offset of a thumb value over a scrollable distance (none when the distance is 0 or less).
  static int32_t OFFSETOF(int64_t distance, int value);
  // Copies the whole visible area from the backing bitmap at the offsets and shows the window's
  // background beside and below the canvas.
  void SHOWVISIBLE();
  // The window's background on the visible area outside the canvas.
  void ERASEOUTSIDE();
  void FULLCLIP();
};
