#pragma once
// GUIWINDOW: what windows and controls of the GUI class library share: a window handle, an owner,
// a position and size counted y upward from the lower-left corner of the owner's canvas area (of
// the screen for a top-level window without an owner window), visibility, styles, a caption text, a font, a background,
// and DISPATCH, which receives every message of the window as an EVENT.
//
// Objects are destroyed explicitly (DESTROY); deleting an object destroys its window too. A
// window's procedure looks the object up by handle for every message, so a message that arrives
// after the object is gone reaches only the platform's default handling.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gui/brush.h"
#include "platform/gui/event.h"
#include "platform/gui/font.h"
#include "platform/gui/point.h"
#include "platform/sys/usual.h"
#include "platform/user/types.h"

class GUIWINDOW : public virtual OBJECT {
 public:
  ~GUIWINDOW() override;
  GUIWINDOW(const GUIWINDOW&) = delete;
  GUIWINDOW& operator=(const GUIWINDOW&) = delete;
  const char* CLASSNAME() const override { return "GUIWINDOW"; }

  user::HWND HANDLE() const { return _hwnd; }
  // The owner: a window, the application object, or null.
  OBJECT* OWNER() const { return _owner; }
  GUIWINDOW* OWNERWINDOW() const { return dynamic_cast<GUIWINDOW*>(_owner); }
  // The object of a window handle (null when the handle has none).
  static GUIWINDOW* OBJECTOFHANDLE(user::HWND hwnd);

  // Lower-left corner in the owner's canvas area (y upward), outer size. A new size keeps the
  // lower-left corner where it is. A top-level window owned by a window counts in that owner's
  // canvas as it stands on the screen at the time of the call; one without an owner window (none,
  // the application object), or whose owner is not shown, counts on the screen.
  POINT ORIGIN() const;
  void SETORIGIN(POINT origin);
  DIMENSION SIZE() const;
  void SETSIZE(DIMENSION size);
  // The client area as a box at (0, 0) (for windows: less their status bar), and the outer one.
  virtual BOUNDINGBOX CANVASAREA() const;
  BOUNDINGBOX WINDOWAREA() const;
  // The window whose client area is the canvas (the one drawn on and exposed).
  virtual user::HWND CANVASHANDLE() const { return _hwnd; }

  virtual void SHOW();
  virtual void HIDE();
  bool ISVISIBLE() const;
  // Invalidates the whole canvas area: an expose of all of it follows from the event loop.
  void REPAINT();
  // Paints what is invalid at once.
  void UPDATE();
  virtual void ENABLE();
  virtual void DISABLE();
  bool ISENABLED() const;

  // One style bit (or several) switched on or off.
  void SETSTYLE(uint32_t style, bool on = true);
  void SETEXSTYLE(uint32_t style, bool on = true);
  uint32_t GETSTYLE() const;
  uint32_t GETEXSTYLE() const;

  std::string CAPTION() const;
  virtual void SETCAPTION(const std::string& caption);

  // The font (null until one is assigned); the object keeps its own copy.
  const ::FONT* FONT() const { return _font.get(); }
  virtual void SETFONT(const ::FONT& font);
  // The width and height of a text in the window's font, in pixels.
  DIMENSION SIZETEXT(const std::string& text) const;

  // The background brush (null until one is assigned); the object keeps its own copy.
  const BRUSH* BACKGROUND() const { return _background.get(); }
  virtual void SETBACKGROUND(const BRUSH& brush);

  // Every message of the window; the base handles WM_PAINT (EXPOSE) and otherwise leaves the
  // message to DEFAULT, the platform's own handling of the window.
  virtual intptr_t DISPATCH(EVENT& e);
  intptr_t DEFAULT(EVENT& e);
  virtual void EXPOSE(EXPOSEEVENT* e) { (void)e; }
  intptr_t EVENTRETURNVALUE = 0;

  // Destroys the window (and its child windows); the object stays, without a window.
  virtual void DESTROY();

  // The y-up box of a device rectangle of the canvas window's client area.
  BOUNDINGBOX BOXOFRECT(const user::RECT& r) const;

 protected:
  GUIWINDOW() = default;
  // Links the object to its window; messages then reach DISPATCH. defaultProc is what DEFAULT
  // calls (the procedure the window had, for controls the platform's control procedure).
  void ATTACH(user::HWND hwnd, user::WNDPROC defaultProc);
  // The lower-left corner of the area the window's ORIGIN counts in, where its outer rectangle
  // counts (the parent's client area for a child window, else the screen; y downward).
  user::POINT AREACORNER() const;

  user::HWND _hwnd = nullptr;
  OBJECT* _owner = nullptr;
  user::WNDPROC _defaultProc = nullptr;
  std::unique_ptr<::FONT> _font;
  std::unique_ptr<BRUSH> _background;
};

// The procedure of the GUI library's window classes: every message goes to the object's
// DISPATCH, or to the platform's default handling when the window has no object.
intptr_t GUIWINDOWPROC(user::HWND hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam);
