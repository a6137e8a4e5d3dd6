#pragma once
// Application windows of the GUI class library: TOPAPPWINDOW (a top-level window),
// CHILDAPPWINDOW (a captioned window inside its owner's canvas, an MDI child window inside a
// shell window, or a window of its own without owner) and SHELLWINDOW (a frame whose canvas is
// its MDI client area, which holds the MDI child windows). APPWINDOW is their base: it may carry
// a status bar along its lower edge, which it owns.
#include <memory>
#include <vector>

#include "platform/gui/menu.h"
#include "platform/gui/status_bar.h"
#include "platform/gui/window.h"

class APPWINDOW : public WINDOW {
 public:
  const char* CLASSNAME() const override { return "APPWINDOW"; }
  ~APPWINDOW() override;

  // The client area less the status bar.
  BOUNDINGBOX CANVASAREA() const override;
  // The status bar (null: none); the window owns the bar assigned to it.
  STATUSBAR* STATUSBAROBJECT() const { return _statusBar.get(); }
  void SETSTATUSBAR(STATUSBAR* bar);
  // Gives the window a status bar of the library (TRUE) or takes it away (FALSE).
  void ENABLESTATUSBAR(bool on);
  // The menu bar (null: none), shown above the client area, whose canvas loses its height; the
  // window owns the menu assigned to it. Assigning the menu it has shows its items anew. A chosen
  // command calls the window's method named by the item's hyperlabel; the description of a
  // highlighted item goes to the status bar as a message of kind 2, until the menu closes.
  MENU* MENUOBJECT() const { return _menu.get(); }
  void SETMENU(MENU* menu);
  // The tool bar (null: none), under the menu bar; the window owns it.
  TOOLBAR* TOOLBAROBJECT() const { return _toolBar.get(); }
  void SETTOOLBAR(TOOLBAR* bar);

  intptr_t DISPATCH(EVENT& e) override;
  void DESTROY() override;
  // Shows the window in its normal state: a minimised window is restored.
  void SHOW() override;

 protected:
  APPWINDOW() = default;
  // The children inside the client area are laid out anew (status bar, MDI client).
  virtual void LAYOUTCLIENT();

 private:
  // The menu's command of an ID (menu item, accelerator, tool-bar button) runs.
  void MENUCOMMAND(int id);
  void MENUSELECT(const EVENT& e);

  std::unique_ptr<STATUSBAR> _statusBar;
  std::unique_ptr<MENU> _menu;
  std::unique_ptr<TOOLBAR> _toolBar;
};

class TOPAPPWINDOW : public APPWINDOW {
 public:
  // owner: the application object, another window, or none.
  explicit TOPAPPWINDOW(OBJECT* owner = nullptr);
  ~TOPAPPWINDOW() override;
  const char* CLASSNAME() const override { return "TOPAPPWINDOW"; }
  void DESTROY() override;
};

class SHELLWINDOW;
class WINDOWSCROLLBAR;

class CHILDAPPWINDOW : public APPWINDOW {
 public:
  // owner: a shell window (an MDI child window), another window (a window inside its canvas),
  // or none (a window of its own). managed: the owner manages the window (kept, not used).
  explicit CHILDAPPWINDOW(OBJECT* owner = nullptr, bool managed = false);
  ~CHILDAPPWINDOW() override;
  const char* CLASSNAME() const override { return "CHILDAPPWINDOW"; }
  bool MANAGED = false;

  // The window's own scroll bars (window_scroll_bar.h): TRUE gives the window the bar (a new one
  // with its thumb at its start: 0 horizontal, 100 vertical) and returns it; FALSE removes it and
  // returns null. Either change of the canvas area is followed by a posted WM_SIZE.
  WINDOWSCROLLBAR* ENABLEHORIZONTALSCROLL(bool on);
  WINDOWSCROLLBAR* ENABLEVERTICALSCROLL(bool on);
  // The client area less the status bar and the scroll bars.
  BOUNDINGBOX CANVASAREA() const override;
  void DESTROY() override;

 protected:
  void LAYOUTCLIENT() override;

 private:
  WINDOWSCROLLBAR* ENABLESCROLL(std::unique_ptr<WINDOWSCROLLBAR>& bar, bool vertical, bool on);
  std::unique_ptr<WINDOWSCROLLBAR> _hScroll, _vScroll;
};

class SHELLWINDOW : public APPWINDOW {
 public:
  explicit SHELLWINDOW(OBJECT* owner = nullptr);
  ~SHELLWINDOW() override;
  const char* CLASSNAME() const override { return "SHELLWINDOW"; }
  // The canvas is the MDI client area.
  user::HWND CANVASHANDLE() const override { return _client; }
  BOUNDINGBOX CANVASAREA() const override;
  user::HWND MDICLIENTHANDLE() const { return _client; }
  // The MDI child windows, in the order they were made.
  std::vector<CHILDAPPWINDOW*> GETALLCHILDREN() const;
  void DESTROY() override;

 protected:
  void LAYOUTCLIENT() override;

 private:
  user::HWND _client = nullptr;
};

// The application object's event loop ends when the last top-level application window
// (TOPAPPWINDOW, SHELLWINDOW) has been destroyed: the library calls this hook then.
void SETLASTWINDOWHOOK(void (*hook)());
