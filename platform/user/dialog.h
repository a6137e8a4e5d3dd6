#pragma once
// Dialog templates and dialog units.
//
// A template describes a dialog in dialog units: its rectangle, style, caption and font, and one
// item per control (class, style, identifier, text, rectangle). Templates are registered under a
// name (resource names compare without regard to case) and built into windows by
// CreateDialogFromTemplate.
//
// Dialog units follow the template's font: a horizontal unit is a quarter of the font's average
// character width, a vertical unit an eighth of its height. The fonts the templates were designed
// with, "MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif" and "Microsoft Sans Serif" at 8
// points, are taken at their design base units of 6 x 13 pixels (x 1.5, y 1.625 at 96 dpi),
// whatever font stands in for them here, so the forms keep their designed proportions.
#include <string>
#include <vector>

#include "platform/user/types.h"

namespace user {

struct DLGITEMTEMPLATE {
  std::string className;  // "BUTTON", "STATIC", "EDIT", "SCROLLBAR", "msctls_trackbar32" ...
  DWORD style = 0;        // WS_CHILD is added by the builder; WS_VISIBLE shows the control
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  int id = 0;
  std::string text;
};

struct DLGTEMPLATE {
  std::string name;
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::string caption;
  std::string fontFace = "MS Shell Dlg";
  int pointSize = 8;
  int weight = 0;
  bool italic = false;
  std::vector<DLGITEMTEMPLATE> items;
};

// Registers (or replaces) a template under its name.
void RegisterDialogTemplate(const DLGTEMPLATE& tmpl);
// The template of that name, or null.
const DLGTEMPLATE* FindDialogTemplate(const std::string& name);

// The template font's base units in pixels (average character width, character height).
SIZE DialogBaseUnits(const std::string& fontFace, int pointSize, int weight = 0);
// Converts a rectangle from dialog units to pixels with the template's base units
// (x * baseX / 4, y * baseY / 8, rounded half away from zero).
RECT MapDialogUnits(const DLGTEMPLATE& tmpl, const RECT& units);
BOOL MapDialogRect(HWND dialog, RECT* rect);

// Builds the dialog: a window of the class (the program's own dialog class, or "#32770" when
// className is empty) whose client area is the template's size, with one child window per item
// in template order, each with the template font. parent: the owner of a pop-up dialog, the
// parent of a child one (WS_CHILD in the template). The window is not shown (unless the template
// says WS_VISIBLE).
HWND CreateDialogFromTemplate(const DLGTEMPLATE& tmpl, HWND parent, const char* className);

}  // namespace user
