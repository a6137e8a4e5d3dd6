#pragma once
// TABCONTROL: a row of tabs over a display area; each tab shows one window, its page. Pages are
// made on the control's page surface __FORMSURFACE, a window that covers the display area; the
// selected page is shown filling it, the others are hidden. A click on a tab selects it and tells
// the owner with WM_NOTIFY (TABCONTROLNOTIFY, code TCN_SELCHANGE). TCM_ADJUSTRECT turns a
// rectangle of the control into its display area (wParam FALSE) or back (TRUE). With
// OWNERALIGNMENT 10 the control fills its owner's canvas area whenever the owner lays its client
// out.
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/control.h"
#include "platform/gui/window.h"

class TABCONTROL;

// The page surface of a tab control.
class TABPAGESURFACE : public WINDOW {
 public:
  explicit TABPAGESURFACE(TABCONTROL* tab);
  const char* CLASSNAME() const override { return "__FORMSURFACE"; }
};

// What a tab control sends its owner with WM_NOTIFY (lParam points to it).
struct TABCONTROLNOTIFY {
  user::HWND hwndFrom;
  uintptr_t idFrom;
  int code;
};

class TABCONTROL : public CONTROL {
 public:
  static constexpr uint32_t TCM_ADJUSTRECT = 0x1328;
  static constexpr int TCN_SELCHANGE = -551;
  static constexpr int TABHEIGHT = 24, TABWIDTH = 96, EDGE = 2;
  // The owner alignment that makes the control fill its owner's canvas area.
  static constexpr int OA_FULLSIZE = 10;

  TABCONTROL(WINDOW* owner, int id, POINT origin, DIMENSION size, uint32_t style = 0);
  ~TABCONTROL() override;
  const char* CLASSNAME() const override { return "TABCONTROL"; }

  // The page surface the pages are made on.
  TABPAGESURFACE* __FORMSURFACE() const { return _surface.get(); }
  // A tab named name showing page under caption; the first tab is selected.
  void APPENDTAB(const std::string& name, WINDOW* page, const std::string& caption);
  int TABCOUNT() const { return int(_tabs.size()); }
  // The name and the page of the selected tab ("" and null without tabs).
  std::string SELECTEDTAB() const;
  WINDOW* SELECTEDTABPAGE() const;
  // Selects the tab of that name (FALSE when there is none); the owner hears nothing of it.
  bool SELECTTAB(const std::string& name);
  int OWNERALIGNMENT() const { return _alignment; }
  void SETOWNERALIGNMENT(int alignment);
  // Fills the owner's canvas area when the alignment asks for it.
  void FOLLOWOWNER();
  intptr_t DISPATCH(EVENT& e) override;
  void DESTROY() override;

 private:
  struct TAB {
    std::string name, caption;
    WINDOW* page;
  };
  void LAYOUTSURFACE();
  void SHOWSELECTED();
  void PAINTTABS();

  std::vector<TAB> _tabs;
  int _selected = -1;
  int _alignment = 0;
  std::unique_ptr<TABPAGESURFACE> _surface;
};
