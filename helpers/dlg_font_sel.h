#pragma once
// The font selection dialog DLGFONTSEL: the desktop's font dialog, started from a face name or a
// font string, handing the choice back as values, as a FONT, or as a font string that a later
// dialog can start from. The font string: weight, height and width in four characters each
// (zeros in front; a negative value "-" and three digits; a value that needs more characters is
// held to the nearest one that fits), "T" or "F" for italic, then the face name.
#include <memory>
#include <string>

#include "platform/gdi/types.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/font.h"
#include "platform/sys/usual.h"

class DLGFONTSEL : public OBJECT {
 public:
  // owner: the window (its device gives the default size); startFont: a face name or a font
  // string; style: 1 light, 2 bold, plus 10 italic (when no font string is given).
  DLGFONTSEL(OBJECT* owner, const USUAL& startFont = NIL, const USUAL& style = NIL);
  ~DLGFONTSEL() override { AXIT(); }
  DLGFONTSEL(const DLGFONTSEL&) = delete;
  DLGFONTSEL& operator=(const DLGFONTSEL&) = delete;
  const char* CLASSNAME() const override { return "DLGFONTSEL"; }

  // Runs the dialog: TRUE when the user confirmed a font.
  bool SHOW();
  DLGFONTSEL& TRUETYPEFONTS();
  DLGFONTSEL& FIXEDPITCHFONTS();
  DLGFONTSEL& VARIABLEPITCHFONTS();

  // The chosen font (0, 0, 0, FALSE, "" before a confirmed SHOW).
  int HEIGHT() const;
  int WIDTH() const;
  int WEIGHT() const;
  bool ITALIC() const;
  std::string FONTNAME() const;
  // A new FONT of the choice (the caller's), or null when nothing was chosen.
  std::unique_ptr<::FONT> FONT();
  std::string FONTTOSTRING() const;
  void AXIT();

  // The starting font and the dialog's description, as the dialog receives them.
  const gdi::LOGFONTA* LOGFONTBLOCK() const { return _lf.get(); }
  const comdlg::CHOOSEFONTA* DIALOGBLOCK() const { return _cf.get(); }

 private:
  std::unique_ptr<comdlg::CHOOSEFONTA> _cf;
  std::unique_ptr<gdi::LOGFONTA> _lf;
  bool _chosen = false;
  ::FONT* _font = nullptr;  // the font FONT made last (the caller's)
};
