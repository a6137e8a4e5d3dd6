#pragma once
// The main window WINSHELL: the program's one top-level window. It builds the shared objects of
// the run (icon, status bar, window registry, language table, profile, message service), shows the
// greeting during the start pause, minimises and restores the tool windows with itself, and on
// closing saves the profile and tears the program down.
//
// The tool form GOCALCTOOLS fills its client area once it exists; every use of the form checks
// that it does, since the form is made after the start pause and ends while the main window closes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/shell/globals.h"
#include "app/shell/sprache.h"
#include "graphics/windows/g_data_window.h"
#include "graphics/windows/g_top_app_window.h"

class HELPDISPLAY;
class MENUEXTRA;

class WINSHELL : public GTOPAPPWINDOW {
 public:
  // Construction: the window (not yet visible) with its icon, the default printer's settings, status
  // bar, empty registry, language table, profile (place, language, colours, switches, folders),
  // message service and caption.
  explicit WINSHELL(OBJECT* oOwner);
  ~WINSHELL() override;
  const char* CLASSNAME() const override { return "WINSHELL"; }

  // Shows the window and holds the start pause: the window stays disabled while pending events
  // run, 40 passes of 100 ms with the greeting, 5 without.
  void SHOW() override;
  // The greeting, drawn once per run on the first visible paint.
  void PAINT() override;
  void ACTIVATE(EVENT& e) override;
  // Sizing and activation reach the tool form as if they were its own messages.
  intptr_t DISPATCH(EVENT& e) override;
  // Fits the tool form, and minimises or restores the tool windows with the main window.
  void RESIZE(RESIZEEVENT& e) override;
  // Refused while a run is busy or the window is disabled; else, when the user wants to be asked,
  // TRUE only for a Yes to the quit question.
  bool QUERYCLOSE(EVENT& e) override;
  // Saves the profile, closes every tool window and releases what the run shared; the
  // application's event loop ends.
  void CLOSE(EVENT& e) override;

  void PROFILLADEN();
  void PROFILSICHERN();
  // Caption and texts in the current language.
  void SPRACHE();
  // Every registered tool window closes (BUTBEENDEN), from the last row to the first.
  void FENFENSTERSCHLIESSEN();

  // The settings and about dialogs, each modal over the main window.
  void PROFARBENEINSTELLEN();
  void PROEDITOREINSTELLEN();
  void HILURHEBERHINWEIS();
  // The output dialog over the main window: print results, save results, print windows, save
  // windows as pictures.
  void PRODRUCKERG();
  void PROSPEICHERG();
  void PRODRUCKFEN();
  void PROSPEICHFEN();
  // The folder chooser, starting at the protocol folder: the chosen folder with a trailing "/",
  // its case kept, or "" when the user cancelled.
  std::string GETFOLDER();

  // Fills GASPRACHEN from the language files "tsm_???.lng" of the program-data folder: one row per
  // file that names its language (LANG_TEXT), in listing order; the placeholder row "???" when no
  // file does.
  static void SPRACHENLADEN();
  // The language to start with when no stored choice is valid: German for a German user (or, when
  // the user's locale names no language, a German system), English otherwise; a language the table
  // does not offer becomes English, and without English the table's first language.
  static std::string SPRACHEZUWEISEN();

  // The main window's texts (6 to 9 the greeting, 11 the quit question, ...).
  const TEXTTABLE& ASPR() const { return _ASPR; }
  // The help display of the current language's help file, through which every help request of the
  // program goes; null before the first language is applied and after the window has closed.
  HELPDISPLAY* HELPDISPLAYOBJECT() const { return _OHELPDISPLAY.get(); }

  // The sleep of each pass of the start pause (milliseconds); the program sleeps for real.
  static void SETPAUSESCHLAF(std::function<void(uint32_t)> fSchlafen);
  // The greeting has been drawn in this run (a run: one APP::START); it is drawn only once.
  static bool _LBEGRUESST;

  bool _LMINIMIERT = false;
  uint16_t _NSTDBREITE = 796;
  uint16_t _NSTDHOEHE = 678;

  // ---- The main menu: its table of rows and the first check marks (win_shell_menue.cpp).
  // _AMENUEITEMS := the 44 rows of the menu bar, in order.
  WINSHELL& SETMENUEITEMS();
  // Checks the entries of the switches that are on; it never unchecks.
  WINSHELL& MENUESHELL();
  // The extended menu of the window (null when it has none).
  MENUEXTRA* MENUE() const;
  const ARRAY& MENUEITEMS() const { return _AMENUEITEMS; }

  // ---- The menu's commands (win_shell_befehle.cpp).
  // Help: the product's topic, the contents, the index; every help request opens the contents.
  void HILTESSELMAR();
  void HILHANDBUCHINDEX();
  void HILSCHLAGWORT();
  void HELPREQUEST(EVENT& e);
  // The project's documents on the web, in German for "ger", in English otherwise.
  void HILONLINEINFO();
  void HILFAQ();
  void HILREFERENZ1();
  void HILHISTORIE();
  // The printer set-up on GODRUCKER; TRUE when the user confirmed it. Cancelled, the printer and
  // its page values are as before, and with lHinweis the user is told.
  bool PRODRUCKEREINSTELLEN(bool lHinweis = false);
  // The three switches: each flips its value and its check mark; tooltips apply at once.
  void PROTOOLTIPEINSTELLEN();
  void PROBEGRUESSUNG();
  void PROENDENACHFRAGE();
  void PROBEENDEN();
  // The protocol file in the text viewer (through the tool form; nothing without it).
  void PRODATEIBEARBPROTO();
  // Each tool window on or off: an open one closes, else the tool form's launcher opens it.
  void PROANALYSESTART();
  void PROGITTERSTART();
  void PROPOLYSTART();
  void PROSHIFTSTART();
  void PROASCIISTART();
  void PROBINARYSTART();
  void PROEXTRACTSTART();
  void PROEXPORTSTART();
  void PROIMPORTSTART();
  // The visible tool windows in a cascade from the top left, the main window last and in front.
  void FENFENSTERANORDNEN();
  // The language dialog; a new language relabels the main window, the tool form and every tool
  // window.
  void PROSPRACHE();

 private:
  void MINIMIERENWIEDERHERSTELLEN();
  // A tool window on or off by its registry key and the tool form's launcher.
  void FENSTERUMSCHALTEN(const std::string& cKey, const std::string& cStarter);
  // Flips a switch and the check mark of its entry.
  void SCHALTER(bool& lSchalter, const char* cKey);

  ARRAY _AMENUEITEMS;
  TEXTTABLE _ASPR;
  std::unique_ptr<HELPDISPLAY> _OHELPDISPLAY;
};
