#pragma once
// Menus and accelerator tables.
//
// A menu bar (CreateMenu) holds popups (CreatePopupMenu) and a popup holds command items (an ID
// and a text) and separators. A text may mark its mnemonic letter with "&"; a part after a tab
// is shown right-aligned as the item's shortcut. SetMenu shows a menu bar in a top-level window,
// SM_CYMENU pixels high above the client area: the outer size stays, the client area loses the
// bar's height. A command chosen in the bar reaches the window as WM_COMMAND (LOWORD the item's
// ID, HIWORD 0, lParam 0). Highlighting an item sends WM_MENUSELECT (LOWORD of wParam the item's
// ID, or a popup's position, HIWORD its MF_ flags, lParam the menu that holds it); when the menu
// closes, WM_MENUSELECT comes with the flags 0xFFFF and no menu. A grayed popup shows its title
// grey and does not open; a grayed item cannot be chosen.
//
// An accelerator table set for a top-level window (SetWindowAccelerators) translates the keys
// pressed in it or in a window inside it: a key down that matches an entry (virtual-key code and
// the state of Shift, Ctrl and Alt) becomes WM_COMMAND (HIWORD 1) to the top-level window in
// place of the key message, and nothing at all when the entry's command is a grayed item of the
// window's menu or lies in a grayed popup.
#include <string>

#include "platform/user/types.h"

namespace user {

struct HMENU__;
using HMENU = HMENU__*;
struct HACCEL__;
using HACCEL = HACCEL__*;

constexpr UINT MF_BYCOMMAND = 0x0000, MF_BYPOSITION = 0x0400, MF_STRING = 0x0000,
               MF_ENABLED = 0x0000, MF_GRAYED = 0x0001, MF_DISABLED = 0x0002,
               MF_UNCHECKED = 0x0000, MF_CHECKED = 0x0008, MF_POPUP = 0x0010,
               MF_HILITE = 0x0080, MF_SEPARATOR = 0x0800;
constexpr UINT WM_INITMENU = 0x0116, WM_MENUSELECT = 0x011F;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and the popups in it.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// MF_POPUP: idOrPopup is a popup (HMENU), which then belongs to the menu; MF_SEPARATOR: a line.
BOOL AppendMenuA(HMENU menu, UINT flags, uintptr_t idOrPopup, const char* text);
// Replaces an item (by command or, with MF_BYPOSITION, by position) with a new one.
BOOL ModifyMenuA(HMENU menu, UINT item, UINT flags, uintptr_t idOrPopup, const char* text);
// The earlier state (MF_CHECKED or MF_UNCHECKED), or -1 for an unknown item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
// The earlier state (MF_ENABLED, MF_GRAYED, MF_DISABLED), or -1 for an unknown item.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
// The MF_ flags of an item, or 0xFFFFFFFF for an unknown one. Items are found by command in the
// menu and its popups.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);
// The command ID of the item at a position; 0xFFFFFFFF for a popup or no item; 0 for a separator.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
std::string GetMenuString(HMENU menu, UINT item, UINT flags);

// Shows the menu bar in a top-level window (null removes it). The menu is the window's from then
// on and is destroyed with it.
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
// Shows the changes of the window's menu bar (the layer shows them at once; kept for callers).
BOOL DrawMenuBar(HWND hwnd);

struct ACCEL {
  BYTE fVirt = 0;  // FVIRTKEY and the modifiers
  WORD key = 0;    // a virtual-key code (with FVIRTKEY) or a character
  WORD cmd = 0;    // the command it gives
};
constexpr BYTE FVIRTKEY = 0x01, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10;

HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// Copies at most count entries; with no buffer, the number of entries.
int CopyAcceleratorTableA(HACCEL table, ACCEL* entries, int count);
// The accelerator table the layer translates the keys of a top-level window with (null: none).
// The table stays its creator's.
BOOL SetWindowAccelerators(HWND hwnd, HACCEL table);

}  // namespace user
