#pragma once
// Texts of the user interface from the language files "tsm_???.lng" (INI syntax): numbered texts,
// control captions and descriptions, and menu texts, looked up by the asking window's class name.
//
// Every key is read from the file of the current language GCSPRACHE and, when empty there, from
// the English file; a text is converted from the code page of the file it came from into the
// system's ANSI code page. Nothing is cached: a window reads its texts when it labels itself.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sys/usual.h"

class CONTROL;
class WINDOW;

// A window's numbered texts: entry n (1 to 100) is the value of "STRING_nnn". The texts stop at
// the first number that neither file has; that entry and all later ones hold "-".
class TEXTTABLE {
 public:
  static constexpr std::size_t COUNT = 100;
  TEXTTABLE();
  // Entry n; "-" outside 1 to 100.
  const std::string& operator[](std::size_t n) const;
  void SET(std::size_t n, std::string cText);

 private:
  std::vector<std::string> _aTexte;
};

// The numbered texts of the window's class, from the section class name + cSuffix. "<LF>" becomes
// carriage return and line feed, "<#>" becomes "#".
TEXTTABLE GETSPRACHFILETEXT(const OBJECT& oWindow, const std::string& cSuffix = "_STRING");

// One row per child control of a window, in the order of its child list: the name of the child's
// label in upper case, or "" for a child without a label. The rows come back parallel: {caption,
// description} from the keys name + "_C" and name + "_D" of the section class name + "_CONTROL",
// "" for a text neither file has; a child without a label gets an empty row {NIL, NIL}. "<LF>"
// becomes carriage return and line feed in a caption, a line feed alone in a description.
ARRAY GETSPRACHFILECONTROL(const OBJECT& oWindow, const std::vector<std::string>& aLabelNames);

// The same for a window of the GUI library: lets pending window events run once (so controls
// made just before are in place), fills aChildren with the window's child controls in the
// order of its child list, and returns their texts, one row per child, parallel to aChildren.
ARRAY GETSPRACHFILECONTROL(WINDOW& oWindow, ARRAY& aChildren);
// Relabels the window's child controls from its control section: each takes the caption and
// description of its row (an empty text keeps the old one), and fCaption, when given, is called
// for every control that got a caption.
void SPRACHECONTROLS(WINDOW& oWindow, const std::function<void(CONTROL&, const std::string&)>& fCaption = {});

// Relabels a dialog or form of the shell in the current language and returns its numbered texts:
// the caption becomes text 1, and each child control with a label takes over the caption and the
// description that the language file gives it; an empty text leaves the control's own in place.
TEXTTABLE SPRACHEBESCHRIFTEN(WINDOW& oWindow);

// One element per row of the main menu's table (rows whose element 2 is the event symbol of the
// row: the method it calls, a pull-down menu's name, or DUMMY for a separator): {caption,
// description} from the keys event + "_C" and event + "_D" of the section class name + "_MENUE",
// {caption} when only the caption exists, {"-"} when the caption is missing. No escapes are
// replaced: the menu reads its own.
ARRAY GETSPRACHFILEMENUE(const OBJECT& oWindow, const ARRAY& aMenuTable);

// The language file of a language code; "" when no row of GASPRACHEN has the code.
std::string GETSPRACHPFAD(const std::string& cSprache);
// The code page of a language's file (0 = no conversion); 0 when no row has the code.
uint32_t GETSPRACHCODEPAGE(const std::string& cSprache);
// Whether a row of GASPRACHEN has the code; FALSE for an empty code.
bool ISSPRACHE(const std::string& cSprache);
