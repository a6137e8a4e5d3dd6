#pragma once
// Menus of the GUI class library: MENU (a menu bar, or a popup inside one), its items bound to
// hyperlabels (the name of the owner's method a chosen item calls, the caption shown, the
// description the owner's status bar shows while the item is highlighted), ACCELERATOR (the
// table of shortcut keys the window translates while the menu is its menu) and TOOLBAR (a row of
// buttons along the top of the window, each standing for a menu command).
//
// A window shows a menu through its MENU property (APPWINDOW::SETMENU). Popups are bound to the
// bar by position (REGISTERITEM with the bar's handle); an ID registered for a popup addresses
// that popup in CHECKITEM, ENABLEITEM and their partners, so a whole popup can be greyed.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/bitmap.h"
#include "platform/gui/hyper_label.h"
#include "platform/gui/resource_id.h"
#include "platform/user/menu.h"

class ACCELERATOR : public OBJECT {
 public:
  ACCELERATOR() = default;
  const char* CLASSNAME() const override { return "ACCELERATOR"; }
  // The accelerator table the window translates keys with.
  virtual user::HACCEL HANDLE() const { return _handle; }

 protected:
  user::HACCEL _handle = nullptr;
};

class MENU : public OBJECT {
 public:
  // An empty menu bar (a popup when it is appended to another menu).
  MENU();
  ~MENU() override;
  MENU(const MENU&) = delete;
  MENU& operator=(const MENU&) = delete;
  const char* CLASSNAME() const override { return "MENU"; }

  user::HMENU HANDLE() const { return _handle; }

  // A command item with the ID, named, captioned and described by the hyperlabel.
  void APPENDITEM(int id, const ::HYPERLABEL& label);
  // -1: a separator.
  void APPENDITEM(int separator);
  // A popup (the menu takes it over) with a caption.
  void APPENDITEM(MENU* popup, const std::string& caption);
  // Binds the hyperlabel to the popup at that position of the bar (its caption becomes the
  // popup's title), under the ID.
  void REGISTERITEM(int id, const ::HYPERLABEL& label, user::HMENU bar, int position);
  // Binds the hyperlabel to the command item of the ID (its caption becomes the item's text).
  void REGISTERITEM(int id, const ::HYPERLABEL& label);
  // The hyperlabel bound to an item or a popup (null when none).
  ::HYPERLABEL* HYPERLABEL(int id);
  // The hyperlabel of the popup at a position of the bar (null when none is registered).
  ::HYPERLABEL* POPUPLABEL(user::HMENU bar, int position);
  // The item (or registered popup) of the ID, in the platform menu.
  void CHECKITEM(int id);
  void UNCHECKITEM(int id);
  void ENABLEITEM(int id);
  void DISABLEITEM(int id);
  bool ISCHECKED(int id) const;
  bool ISDISABLED(int id) const;
  // The accelerator the window uses while this menu is its menu (null: none); the menu does not
  // own it.
  ACCELERATOR* GETACCELERATOR() const { return _accelerator.get(); }
  void SETACCELERATOR(ACCELERATOR* accelerator);
  // The popup whose items are refreshed before it opens; kept, the platform updates at once.
  void SETAUTOUPDATE(int popup) { _autoUpdate = popup; }
  // Releases the platform menu; the object stays, empty.
  virtual void DESTROY();

 private:
  // The menu and position of an ID: a registered popup by position, else the command.
  bool locate(int id, user::HMENU& menu, user::UINT& item, user::UINT& by) const;

  user::HMENU _handle = nullptr;
  std::vector<std::unique_ptr<MENU>> _popups;
  std::map<int, ::HYPERLABEL> _labels;
  std::map<int, std::pair<user::HMENU, int>> _popupIds;  // ID -> bar, position
  std::unique_ptr<ACCELERATOR> _accelerator;
  int _autoUpdate = -1;
};

// A tool bar: buttons with the platform's standard pictures or pictures of a program bitmap, each
// standing for a menu command, and separators. A click on a button reaches the window as the
// command of its menu item.
class TOOLBAR : public OBJECT {
 public:
  TOOLBAR();
  ~TOOLBAR() override;
  TOOLBAR(const TOOLBAR&) = delete;
  TOOLBAR& operator=(const TOOLBAR&) = delete;
  const char* CLASSNAME() const override { return "TOOLBAR"; }

  // The platform's standard pictures, in their usual order (0 cut ... 14 print).
  static constexpr int STANDARDPICTURES = 15;

  struct ITEM {
    bool separator = false;
    int image = -1;       // a standard picture, or -1
    int button = 0;       // the button number of a bitmap picture (0 for a standard one)
    int picture = 0;      // the bitmap's picture number (1-based), or 0
    int menuId = 0;
    bool pressed = false;
    bool enabled = true;
  };

  // 0 alone: a separator.
  void APPENDITEM(int separator);
  // A button with a standard picture for a menu command.
  void APPENDITEM(int image, int menuId);
  // A button (its number) with picture n of a bitmap (16-pixel cells side by side, the first
  // picture n = 1) for a menu command.
  void APPENDITEM(int button, int menuId, const BITMAP& bitmap, int picture);
  // The button of a menu command shown pressed or released, enabled or disabled.
  void CLICKITEM(int menuId);
  void UNCLICKITEM(int menuId);
  void ENABLEITEM(int menuId);
  void DISABLEITEM(int menuId);
  const std::vector<ITEM>& ITEMS() const { return _items; }

  // Look of the bar; kept as they are set (one look on this desktop).
  int LOCATION = 0;
  int BORDERSTYLE = 0;
  int BUTTONSTYLE = 0;
  int GAPSIZE = 0;
  int SEPARATORSIZE = 0;
  bool FLAT = true;
  void ENABLEBANDS(bool on) { _bands = on; }
  bool ISVISIBLE() const;
  void REPAINT();

  // Shows the bar in a top-level window (the window calls it when the bar is assigned).
  void ATTACH(user::HWND owner);
  void DESTROY();

 private:
  struct IMPL;
  std::unique_ptr<IMPL> _impl;
  std::vector<ITEM> _items;
  bool _bands = false;
};

// Bitmaps of the program, named as its resources: a registered BMP file. LR_LOADMAP3DCOLORS
// (4096) maps the greys of the picture to the desktop's three-dimensional colours.
inline constexpr unsigned LR_LOADMAP3DCOLORS = 0x1000;
void REGISTERBITMAPRESOURCE(const std::string& name, const std::string& bmpFile);
// The bitmap of a resource (null handle when there is none).
gdi::HBITMAP LOADBITMAPRESOURCE(const RESOURCEID& id, unsigned loadOption);
