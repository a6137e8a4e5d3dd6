#pragma once
// GTABWINDOW: a child window filled by one tab control whose pages are windows. It has no canvas
// of its own: it keeps the selected page fitted into the tab control's display area and makes a
// graphics page repaint when the window is resized, maximised, restored, activated, shown or
// exposed, or when the user selects another tab. Nothing is done while the user drags a border;
// one update follows the drag's end.
#include <memory>

#include "platform/gui/app_window.h"
#include "platform/gui/tab_control.h"

class GTABWINDOW : public CHILDAPPWINDOW {
 public:
  static constexpr int TABCONTROLID = 100;

  explicit GTABWINDOW(OBJECT* owner);
  ~GTABWINDOW() override;
  const char* CLASSNAME() const override { return "GTABWINDOW"; }

  bool _LSIZING = false;
  std::unique_ptr<TABCONTROL> _OTABCONTROL;

  // Fits the selected page into the display area (one pixel further left and one pixel less high)
  // and tells it the end of a size change, which makes a data window repaint.
  void GDATAWINTAB();
  intptr_t DISPATCH(EVENT& e) override;
  void EXPOSE(EXPOSEEVENT* e) override;
  void RESIZE(RESIZEEVENT& e) override;
  void SHOW() override;
  // The user selected another tab.
  virtual void TABSELECT(EVENT& e);
  void DESTROY() override;

 private:
  WINDOW* PAGE() const { return _OTABCONTROL ? _OTABCONTROL->SELECTEDTABPAGE() : nullptr; }
};
