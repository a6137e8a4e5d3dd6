#pragma once
// The application shell's globals: product name and version, the data folders, the language table
// and the current language. Set once at start-up (data folders, language table) or by the
// language switch (current language); read everywhere in the application.
#include <cstdint>
#include <string>
#include <vector>

// The product name: captions of questions and start-up messages, the INI file's version text.
extern const std::string GCTITEL;
// The program's version, "d.dd"; written to the INI file after the product name.
extern std::string GCVERSION;

// Folders, each with a trailing "/" once GETPFADE has set them at start-up.
extern std::string GCPFADPROGDATA;  // language files and the master copies of the help files
extern std::string GCPFADINI;       // folder of the INI file that holds the section "Copyright"
extern std::string GCPFADUSER;      // the user's tesselmar.ini, help files and UserData/
extern bool GLNETZWERK;             // the program runs from a network drive

// One offered language: a language file in the program-data folder.
struct LANGUAGEROW {
  std::string cCode;        // lower case, "ger", "eng", ...
  uint16_t nTerrix = 2;     // the geodetic library's language: 1 German, 2 any other
  std::string cPfad;        // full path of the language file
  std::string cName;        // the language's name as the language dialog lists it
  uint32_t nCodePage = 0;   // code page of the file's texts; 0 = no conversion
  bool lWarnung = false;    // the computer's code page does not fit the language
};
// The language table, one row per offered language file in folder-listing order; a single
// placeholder row "???" when no file is offered. Built once by WINSHELL::SPRACHENLADEN.
extern std::vector<LANGUAGEROW> GASPRACHEN;

// The code of the user-interface language; "eng" until the profile sets it.
extern std::string GCSPRACHE;
