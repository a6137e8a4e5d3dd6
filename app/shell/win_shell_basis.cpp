#include "app/shell/win_shell_basis.h"

#include "app/views/dlg_fen_out.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "app/shell/dlg_msg.h"
#include "app/shell/globals.h"
#include "app/shell/profil.h"
#include "app/shell/resources.h"
#include "app/shell/sprache.h"
#include "app/shell/win_shell_fenster.h"
#include "helpers/men_extra.h"
#include "helpers/status_bar2.h"
#include "platform/help/help_display.h"
#include "platform/gui/app.h"
#include "platform/gui/color.h"
#include "platform/gui/late_bind.h"
#include "platform/gui/printing_device.h"
#include "platform/gui/standard_dialog.h"
#include "platform/gui/text_box.h"
#include "platform/sys/text.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "helpers/file_directory.h"
#include "helpers/ini_file.h"
#include "platform/sys/code_page.h"
#include "platform/sys/computer.h"
#include "platform/sys/directory.h"
#include "platform/sys/numbers.h"

namespace {

constexpr uint16_t kLangGerman = 0x07;


std::function<void(uint32_t)>& pauseSleep() {
  static std::function<void(uint32_t)> sleep = [](uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  };
  return sleep;
}

// Today as day.month.year with four digits.
std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[40];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
  return text;
}

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The code-page number of a LANGUAGE value; 0 for an empty text, a text that is no number, or a
// number that is no code page at all.
uint32_t codePageValue(const std::string& text) {
  double v = sys::Val(text);
  return (v > 0 && v <= 65535) ? static_cast<uint32_t>(v) : 0;
}

}  // namespace

void WINSHELL::SPRACHENLADEN() {
  GASPRACHEN.clear();
  ARRAY files = DIRECTORYA(ARRAY{GCPFADPROGDATA + "tsm_???.lng"});
  const uint32_t ansi = sys::GetACP();
  for (const USUAL& entry : files.items()) {
    std::string name = entry.asArray()[sys::F_NAME].asString();
    LANGUAGEROW row;
    row.cPfad = GCPFADPROGDATA + name;
    std::string iso = GETINISTRING("LANGUAGE", "LANG_ISO", row.cPfad);
    row.cCode = lowerCase(iso.empty() ? name.substr(4, 3) : iso);
    row.nTerrix = row.cCode == "ger" ? 1 : 2;
    row.cName = GETINISTRING("LANGUAGE", "LANG_TEXT", row.cPfad);
    if (row.cName.empty()) continue;  // a file that does not name its language is not offered
    uint32_t fileCodePage = codePageValue(GETINISTRING("LANGUAGE", "LANG_CODEPAGE_FILE", row.cPfad));
    if (fileCodePage != 0 && (!sys::IsValidCodePage(fileCodePage) || fileCodePage == ansi))
      fileCodePage = 0;
    row.nCodePage = fileCodePage;
    row.lWarnung = codePageValue(GETINISTRING("LANGUAGE", "LANG_CODEPAGE_COMP", row.cPfad)) != ansi;
    GASPRACHEN.push_back(std::move(row));
  }
  if (GASPRACHEN.empty())
    GASPRACHEN.push_back({"???", 2, GCPFADPROGDATA + "tsm_???.lng", "No language files found", 0, false});
}

std::string WINSHELL::SPRACHEZUWEISEN() {
  uint16_t primary = sys::GetUserDefaultLangID() & 0x3FF;
  if (primary == 0) primary = sys::GetSystemDefaultLangID() & 0x3FF;
  std::string code = primary == kLangGerman ? "ger" : "eng";
  if (ISSPRACHE(code)) return code;
  if (ISSPRACHE("eng")) return "eng";
  return GASPRACHEN.empty() ? std::string("eng") : GASPRACHEN.front().cCode;
}

WINSHELL::WINSHELL(OBJECT* oOwner) : GTOPAPPWINDOW(oOwner) {
  GOSHELL = this;
  SETICON(std::make_shared<ICOAPP_VO>());
  // the default printer; the PDF file printer where the desktop has none
  GODRUCKER = std::make_shared<PRINTINGDEVICE>();
  auto* bar = new STATUSBAR2(this);
  SETSTATUSBAR(bar);
  bar->DISPLAYMESSAGE();
  bar->ADDITEM(STATUSBARITEM(SYMBOL("SB_DATE"), 65, 0));
  bar->SETTEXT(today(), SYMBOL("SB_DATE"));
  bar->DISPLAYTIME();
  bar->ERRORMESSAGEBEEP = false;
  bar->TIMEOUT = 7;
  ENABLEMAXBOX(false);
  WININIT();
  _NSTDBREITE = 796;
  _NSTDHOEHE = 678;
  SPRACHENLADEN();
  PROFILLADEN();
  GOMSG = new DLGMSG();
  SETMENUEITEMS();
  // the window takes the menu over and keeps it; texts come with SPRACHE
  (new MENUEXTRA())->INIT(this, _AMENUEITEMS, 0, NIL, NIL, NIL, 2);
  MENUESHELL();
  SPRACHE();
  _LMINIMIERT = false;
}

WINSHELL::~WINSHELL() {
  if (GOSHELL == this) GOSHELL = nullptr;
}

void WINSHELL::SETPAUSESCHLAF(std::function<void(uint32_t)> fSchlafen) { pauseSleep() = std::move(fSchlafen); }

bool WINSHELL::_LBEGRUESST = false;

void WINSHELL::PROFILLADEN() { ::PROFILLADEN(*this, DIMENSION(_NSTDBREITE, _NSTDHOEHE)); }

void WINSHELL::PROFILSICHERN() { ::PROFILSICHERN(*this); }

void WINSHELL::SPRACHE() {
  // the platform's own texts (its dialogs, the buttons of the questions, the help display) speak
  // the program's language, not the desktop's
  SETDIALOGLANGUAGE(GCSPRACHE);
  _ASPR = GETSPRACHFILETEXT(*this);
  SETCAPTION(GCTITEL + " " + GCVERSION);
  if (MENUEXTRA* oMenue = MENUE()) oMenue->SPRACHEARRAY(GETSPRACHFILEMENUE(*this, _AMENUEITEMS));
  if (_OHELPDISPLAY) _OHELPDISPLAY->DESTROY();
  _OHELPDISPLAY = std::make_unique<::HELPDISPLAY>(
      GCPFADUSER + (GCSPRACHE == "ger" ? "tesselmar_d.chm" : "tesselmar_e.chm"), this);
  _OHELPDISPLAY->ENABLEHTMLHELP(true);
}

void WINSHELL::SHOW() {
  GTOPAPPWINDOW::SHOW();
  DISABLE();
  const uint32_t pause = GLBEGRUESSUNG ? 4000 : 500;
  for (uint32_t n = 1; n <= pause; n += 100) {
    user::PumpEvents();
    if (pauseSleep()) pauseSleep()(100);
  }
  // the window may have gone while events ran; a closed window is not enabled again
  if (HANDLE() != nullptr) ENABLE();
}

void WINSHELL::PAINT() {
  if (ISICONIC() || !ISVISIBLE()) return;
  if (_LBEGRUESST) return;
  _LBEGRUESST = true;
  GRAPHICS& g = *_OGRAPHICS;
  // the default colour 4, never the user's: the greeting looks the same whatever the settings
  COLOR standard(153, 204, 153);
  g.SETBACKGROUNDCOLOR(static_cast<OBJECT*>(GAFARBENSTANDARD[3] ? GAFARBENSTANDARD[3].get() : &standard));
  g.SETGRADIENTCOLOR(16);
  g.PAINTSPOTCANVAS(10, 7);
  const uint16_t w = static_cast<uint16_t>(g.GETDEVICEWIDTH());
  const uint16_t h = static_cast<uint16_t>(g.GETDEVICEHEIGHT());
  g.SETWORLDORIGIN(w / 2, h / 2);
  g.SETSTRINGFONT("Arial", 30.0, 60.0, 2, 0, 0.0);
  g.SETSTRINGCOLOR(15);
  g.SETSTRINGSHADOW(6, 16, 7);
  g.PAINTSTRINGSHADOW(0, 0.3 * h, GCTITEL, 10);
  g.SETSTRINGFONT("Arial", 15.0, 30.0, 0, 0, 0.0);
  g.SETSTRINGSHADOW(4, 16, 7);
  g.PAINTSTRINGSHADOW(0, 0.15 * h, _ASPR[6], 10);
  g.PAINTSTRINGSHADOW(0, 0.05 * h, _ASPR[7], 10);
  g.PAINTSTRINGSHADOW(0, -0.05 * h, _ASPR[8], 10);
  g.PAINTSTRINGSHADOW(0, -0.15 * h, _ASPR[9], 10);
  g.SETWORLDORIGIN(0.95 * w, 0.1 * h);
  g.SETSTRINGCOLOR(15);
  g.SETSTRINGSHADOW(3, 16, 7);
  g.SETSTRINGFONT("Arial", 10.0, 20.0, 0, 0, 0.0);
  g.PAINTSTRINGSHADOW(0, 0, "The Tesselmar Project", 6);
}

void WINSHELL::ACTIVATE(EVENT& e) {
  GTOPAPPWINDOW::ACTIVATE(e);
  if (GOCALCTOOLS != nullptr && GOCALCTOOLS->HANDLE() != nullptr) user::SetFocus(GOCALCTOOLS->HANDLE());
}

intptr_t WINSHELL::DISPATCH(EVENT& e) {
  const intptr_t result = GTOPAPPWINDOW::DISPATCH(e);
  switch (e.MESSAGE) {
    case user::WM_SIZING:
    case user::WM_EXITSIZEMOVE:
    case user::WM_ACTIVATE:
      if (GOCALCTOOLS != nullptr && GOCALCTOOLS->HANDLE() != nullptr)
        user::SendMessageA(GOCALCTOOLS->HANDLE(), e.MESSAGE, e.WPARAM, e.LPARAM);
      break;
    default: break;
  }
  return result;
}

void WINSHELL::RESIZE(RESIZEEVENT& e) {
  GTOPAPPWINDOW::RESIZE(e);
  if (GOCALCTOOLS != nullptr) SEND(GOCALCTOOLS, "GROESSENEU");
  MINIMIERENWIEDERHERSTELLEN();
}

void WINSHELL::MINIMIERENWIEDERHERSTELLEN() {
  const bool iconic = ISICONIC();
  if (iconic == _LMINIMIERT) return;
  _LMINIMIERT = iconic;
  // a tool window the user minimised on its own stays minimised with the main window, and comes
  // back with the others
  WINWALK([this, iconic](GUIWINDOW& w) {
    // The events let run after a window can minimise or restore the main window once more (a user
    // quicker than the desktop): the walk for that change has dealt with every window, and this
    // one, for a state the main window no longer has, goes no further.
    if (_LMINIMIERT != iconic) return;
    const bool windowIconic = user::IsIconic(w.HANDLE());
    if (iconic == windowIconic) return;
    user::ShowWindow(w.HANDLE(), iconic ? user::SW_SHOWMINIMIZED : user::SW_SHOWNORMAL);
    user::PumpEvents();
  });
}

bool WINSHELL::QUERYCLOSE(EVENT&) {
  // nothing may be built on a closed window: not while a run is busy, nor while the window is
  // disabled (the start pause, a modal dialog of its own)
  if (GLBUSY || !ISENABLED()) return false;
  if (FENOUTLAEUFT()) return false;  // nor while an output runs
  if (!GLENDENACHFRAGE) return true;
  return TEXTBOX(this, GCTITEL, _ASPR[11], BOXYESNO | BOXICONQUESTION).SHOW() == BOXREPLYYES;
}

void WINSHELL::FENFENSTERSCHLIESSEN() {
  // from the last row: each window removes its own row while it closes
  WINWALK([](GUIWINDOW& w) { SEND(&w, "BUTBEENDEN"); }, WINORDER::BACKWARD);
}

void WINSHELL::CLOSE(EVENT& e) {
  // the profile first: the window still stands where the user left it
  PROFILSICHERN();
  FENFENSTERSCHLIESSEN();
  // DESTROY clears GOMSG itself, so hold the object before asking it to go
  if (DLGMSG* oMsg = GOMSG) {
    oMsg->DESTROY();
    delete oMsg;
  }
  if (GOCALCTOOLS != nullptr) {
    GOCALCTOOLS->ENDWINDOW();
    GOCALCTOOLS = nullptr;
  }
  if (_OHELPDISPLAY) {
    _OHELPDISPLAY->DESTROY();
    _OHELPDISPLAY.reset();
  }
  // only after the walk: a tool window that did not leave the registry cannot stall the closing
  WINEXIT();
  // the colour objects are shared: each is released once its last holder lets go
  for (auto& brush : GABRUSHES) brush.reset();
  for (std::size_t n = 0; n < FARBENANZAHL; ++n) {
    GAFARBEN[n].reset();
    GAFARBENSTANDARD[n].reset();
  }
  // a printout still under way keeps its own hold on the settings
  GODRUCKER.reset();
  _AMENUEITEMS = ARRAY();
  _ASPR = TEXTTABLE();
  GTOPAPPWINDOW::CLOSE(e);
  if (auto* app = dynamic_cast<APP*>(OWNER())) app->QUIT(0);
}
