#pragma once
// The extended menu MENUEXTRA: a menu bar built from a definition table instead of a resource.
// Each row (MENUEITEMDEF) describes a popup header, an item or a separator:
//   1 key (any value; the number -1 makes a separator), 2 event (the symbol naming the owner's
//   method and the item's hyperlabel; DUMMY), 3 popup position (a number marks a popup header),
//   4 checked (FALSE), 5 disabled (FALSE), 6 accelerator virtual key, 7 accelerator flags
//   (FSHIFT 4, FCONTROL 8, FALT 16), 8 shortcut text shown after a tab, 9 tool-bar image (0 and
//   above a standard picture, below 0 a picture of the program's tool-bar bitmap).
// INIT fills every row up to nine columns in the caller's own list. Row n has the item ID
// 24500 + n (a separator -1). Columns 4 and 5 are the state of record of each item: the item
// operations change the platform menu only when a column changes. Operations that take a key act
// on the first row whose key has the same type and value.
//
// Texts come per language as text sets: one element per row, {caption, description}; applying a
// set gives every caption a mnemonic letter unique on its level (the bar, each popup) as the
// shortcut mode says: 0 none, 1 the author's "&" where it is free and automatic ones for the
// rest, 2 and above automatic ones only.
//
// A malformed table does no harm: a row that is not a non-empty list counts as a separator, and
// a text set shorter than the table (or an element that is not a list) gives empty texts.
#include <cstdint>
#include <string>

#include "platform/gui/app_window.h"
#include "platform/gui/menu.h"
#include "platform/sys/usual.h"

inline constexpr int MENUEXTRA_FIRSTID = 24500;

class MENUEXACC : public ACCELERATOR {
 public:
  // Holds an accelerator table made by CreateAcceleratorTableA; the table stays its maker's.
  explicit MENUEXACC(user::HACCEL table) { _handle = table; }
  const char* CLASSNAME() const override { return "MENUEXACC"; }
  user::HACCEL HANDLE() const override { return _handle; }
};

class MENEXTBR : public TOOLBAR {
 public:
  MENEXTBR();
  const char* CLASSNAME() const override { return "MENEXTBR"; }
};

class MENUEXTRA : public MENU {
 public:
  MENUEXTRA() = default;
  ~MENUEXTRA() override { MENUEXTRA::DESTROY(); }
  const char* CLASSNAME() const override { return "MENUEXTRA"; }

  // owner: the window that receives the menu (and the tool bar); table: the list of rows;
  // language: the text set applied at once (0 none; outside the sets 1); textSets: one text set
  // or a list of them; autoUpdate: passed to SETAUTOUPDATE when a number; toolBarBitmap: the
  // resource name of the program's tool-bar bitmap; shortcutMode: 1 when not a number.
  MENUEXTRA& INIT(OBJECT* owner, ARRAY table, const USUAL& language = NIL, const USUAL& textSets = NIL,
                  const USUAL& autoUpdate = NIL, const USUAL& toolBarBitmap = NIL,
                  const USUAL& shortcutMode = NIL);
  void DESTROY() override;

  // The item ID of the first row with the key (-1: none).
  int SUCHEITEM(const USUAL& key) const;
  MENUEXTRA& CHECKITEM(const USUAL& key);
  MENUEXTRA& UNCHECKITEM(const USUAL& key);
  MENUEXTRA& ENABLEITEM(const USUAL& key);
  MENUEXTRA& DISABLEITEM(const USUAL& key);
  bool ISCHECKED(const USUAL& key) const;
  bool ISDISABLED(const USUAL& key) const;
  MENUEXTRA& DISABLEALLITEMS();
  MENUEXTRA& ENABLEALLITEMS();
  // Installs one text set as the only one and applies it (a non-list changes nothing).
  MENUEXTRA& SPRACHEARRAY(const USUAL& textSet);
  // Applies the stored text set of that number (1-based; out of range: nothing).
  MENUEXTRA& SPRACHE(const USUAL& number);
  // The shortcut mode of the next application of a text set.
  MENUEXTRA& SHORTCUT(const USUAL& mode);

  ARRAY _AMENUDEF;
  ARRAY _AITEMID;
  ARRAY _ATEXTSETS;
  OBJECT* _OOWNER = nullptr;
  user::HACCEL _PACCEL = nullptr;
  uint16_t _WSHORTCUT = 0;

 private:
  // Row n as a list (empty for a row that is not a non-empty list).
  ARRAY ROW(std::size_t n) const;
  int ITEMIDOF(std::size_t n) const;
  // The first row with the key (0: none).
  std::size_t ROWOFKEY(const USUAL& key) const;
  // Sets column `column` of the key's first row from `from` to `to`, telling the menu and the tool bar.
  MENUEXTRA& CHANGEITEM(const USUAL& key, std::size_t column, bool to);
  void CHANGEALL(bool disable);
  void TELL(std::size_t row, std::size_t column, bool to);
  void ATTACHTOOWNER();
  TOOLBAR* OWNERTOOLBAR() const;
};
