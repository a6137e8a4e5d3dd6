#pragma once
// The main window WINSHELL. So far: building the language table and choosing the default
// language, which use nothing of the window.
#include <string>

class WINSHELL {
 public:
  // Fills GASPRACHEN from the language files "tsm_???.lng" of the program-data folder: one row per
  // file that names its language (LANG_TEXT), in listing order; the placeholder row "???" when no
  // file does.
  static void SPRACHENLADEN();
  // The language to start with when no stored choice is valid: German for a German user (or, when
  // the user's locale names no language, a German system), English otherwise; a language the table
  // does not offer becomes English, and without English the table's first language.
  static std::string SPRACHEZUWEISEN();
};
