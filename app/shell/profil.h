#pragma once
// The profile: what the program remembers between runs in the section "Config" of the user's
// tesselmar.ini (the main window's place, the language, the user colours, the gradient, the three
// switches and the sixteen folders), and the window-position string with which the main window
// and every tool window store where they stand.
//
// Every missing or unusable value falls back to its default; nothing is reported.
#include <cstdint>
#include <string>

#include "platform/gui/point.h"

class GUIWINDOW;
class WINDOW;

// The file of the profile: GCPFADUSER + "tesselmar.ini".
std::string PROFILDATEI();

// ---- Window-position string: x, y, width and height as four fields of five characters, without
// separators. x and y are the window's ORIGIN (its lower-left corner, y counted upward from the
// bottom of its area), width and height its outer SIZE.

struct FENSTERANSICHT {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t BREITE = 0;
  int32_t HOEHE = 0;
};

// The string of a place: each value with leading zeros to five digits; a negative one as "-" and
// four digits. Values are held to -9999 .. 99999, so the string is always 20 characters.
std::string ANSICHTTEXT(const FENSTERANSICHT& oAnsicht);
// The place a string stores: the number at the start of each five-character field (0 for a field
// without one, or a field beyond the string's end), held to the range of a signed 16-bit number.
// FALSE (and the place untouched) for an empty string.
bool ANSICHTLESEN(const std::string& cText, FENSTERANSICHT& oAnsicht);

// Places and sizes the window from the key "Ansicht" of the section, or at the default place when
// the key is empty; the placement keeps the window inside its area (FENAUFFENPOSITIONIEREN).
void ANSICHTLADEN(GUIWINDOW& oFenster, const std::string& cSection, const FENSTERANSICHT& oStandard);
// Writes the window's place under "Ansicht" of the section; a minimised window leaves the stored
// place as it was.
void ANSICHTSICHERN(const WINDOW& oFenster, const std::string& cSection);

// ---- The section "Config".

// Loads the section into the profile's globals and places the main window (default: x 50, y 50
// and the given size). The language table must have been built.
void PROFILLADEN(GUIWINDOW& oHauptfenster, DIMENSION oStandardGroesse);
// Writes the section from the globals and the main window's place.
void PROFILSICHERN(const WINDOW& oHauptfenster);
