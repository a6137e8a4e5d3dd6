#pragma once
// The application shell's globals: product name and version, the data folders, the language table
// and the current language. Set once at start-up (data folders, language table) or by the
// language switch (current language); read everywhere in the application.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/user/types.h"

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

// ---- The profile (section "Config" of tesselmar.ini), loaded when the main window is built and
// saved when it closes; between the two every window reads and changes these.

class COLOR;
class BRUSH;
// The five user colours: 1 to 3 control backgrounds, 4 the background and 5 the gradient colour
// of the tool form and the tool windows. Colour objects are shared by reference: while a colour
// is the default one, GAFARBEN[n] is the very object GAFARBENSTANDARD[n] (the colour dialog tells
// a default colour by this identity), and an object lives as long as any holder keeps it.
inline constexpr std::size_t FARBENANZAHL = 5;
using FARBENLISTE = std::array<std::shared_ptr<COLOR>, FARBENANZAHL>;
extern FARBENLISTE GAFARBENSTANDARD;
extern FARBENLISTE GAFARBEN;
extern std::array<std::shared_ptr<BRUSH>, FARBENANZAHL> GABRUSHES;
// The key "Farben" exactly as read, written back unchanged until the colour dialog replaces it.
extern std::string GCFARBEN;
// The background gradient: intensity (0 to 20) and direction (0 to 7).
extern int32_t GNGRADIENT;
extern int32_t GNGRADDIR;
// Tooltips shown, the greeting shown at start, the question before quitting.
extern bool GLTOOLTIP;
extern bool GLBEGRUESSUNG;
extern bool GLENDENACHFRAGE;
// The remembered folders, each with its trailing "/": one per file slot of the tool form, the
// output folder and the protocol folder.
extern std::string GCPFADANALYSE;
extern std::string GCPFADGITTER;
extern std::string GCPFADPOLY;
extern std::string GCPFADSHIFT;
extern std::string GCPFADASCIIASC;
extern std::string GCPFADASCIIBIN;
extern std::string GCPFADBINARYBIN;
extern std::string GCPFADBINARYASC;
extern std::string GCPFADEXTRACTAKT;
extern std::string GCPFADEXTRACTNEW;
extern std::string GCPFADEXPORTQUELL;
extern std::string GCPFADEXPORTZIEL;
extern std::string GCPFADIMPORTQUELL;
extern std::string GCPFADIMPORTZIEL;
extern std::string GCPFADAUSGABE;
extern std::string GCPFADPROTO;

// ---- The program's running state.

class WINSHELL;
class DLGMSG;
class GDATAWINDOW;
class PRINTINGDEVICE;
// The main window; null before it is made and after it has gone.
extern WINSHELL* GOSHELL;
// The message service; made by the main window, null after it has closed.
extern DLGMSG* GOMSG;
// The printer settings every printout uses: made for the default printer by the main window (the
// PDF file printer where no printer is set up), null before it and after it has closed; replaced
// by a cancelled printer set-up. Shared: whoever holds the object it named before keeps a live one.
extern std::shared_ptr<PRINTINGDEVICE> GODRUCKER;
// The tool form, the graphics data window that fills the main window; null until the form is made
// (after the main window's start pause) and after the main window has closed.
extern GDATAWINDOW* GOCALCTOOLS;

// A file choice, an operation or a drawing runs: nothing else may start.
extern bool GLBUSY;
// The user asked the running drawing to stop.
extern bool GLABBRUCH;

// ---- The window registry: one row per open tool window, in the order of registration.

// A row holds its window by handle, looked up through the platform's handle table on every use:
// a window that is gone without leaving the registry is never reached through a stale pointer.
struct FENSTERZEILE {
  user::HWND hFenster = nullptr;
  std::string cKey;    // "ANALYSE", "GITTER", ...
  int32_t nTyp = 1;    // every registration passes 1
  std::string cName;   // "tsm_Analyse", ...
  int32_t nArt = 1;    // 1 a protocol window, 2 a map view
};
// Null before WININIT and after WINEXIT.
extern std::unique_ptr<std::vector<FENSTERZEILE>> GAFENSTER;

