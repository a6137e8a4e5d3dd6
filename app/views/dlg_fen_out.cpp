#include "app/views/dlg_fen_out.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/shell/win_shell_fenster.h"
#include "platform/gui/gui_window.h"
#include "platform/sys/file.h"
#include "app/operations/dlg_operation.h"
#include "app/shell/globals.h"
#include "app/shell/win_shell_basis.h"
#include "app/views/caw_view.h"
#include "app/views/prn_ergebnis.h"
#include "app/views/prn_fenster.h"
#include "app/views/prn_graphik.h"
#include "app/views/prn_mem_graph.h"
#include "app/shell/dlg_msg.h"
#include "graphics/canvas/functions.h"
#include "graphics/canvas/surface.h"
#include "platform/user/message.h"
#include "helpers/window.h"
#include "platform/gui/folder_dialog.h"
#include "platform/gui/late_bind.h"
#include "platform/gui/edits.h"
#include "platform/help/help_display.h"
#include "platform/user/input.h"
#include "platform/user/window.h"

namespace {
constexpr int kPitch = 19;      // control height 18 and a gap of 1
constexpr int kRadioGap = 5;    // extra gap above the radio buttons
}  // namespace

int FENOUTZUWACHS(int count, int mode) {
  if (count <= 0) return 0;
  int g = count * kPitch - 1;
  if (mode == FENOUT_SPEICHFENSTER) g += 2 * kPitch + kRadioGap;
  return g;
}

int FENOUTCHECKBOXTOP(int i) { return (i - 1) * kPitch + 1; }

int FENOUTRADIOTOP(int count, int which) { return (count + which) * kPitch + 1 + kRadioGap; }

std::string FENOUTORDNER(const std::string& chosen) {
  if (chosen.empty()) return {};
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(chosen, ec);
  if (ec) full = chosen;
  std::string text = full.lexically_normal().string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

bool FENOUTPROTOKOLLSPEICHERN(const std::string& file, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return sys::ReplaceWholeFile(file, text);
}

std::vector<FENOUTKANDIDAT> FENOUTKANDIDATEN(int mode, GUIWINDOW* mainWindow, const std::string& mainText,
                                             const std::function<bool(GUIWINDOW&)>& holdsResult) {
  std::vector<FENOUTKANDIDAT> rows;
  const bool windows = mode == FENOUT_DRUCKFENSTER || mode == FENOUT_SPEICHFENSTER;
  if (windows && mainWindow != nullptr) rows.push_back({mainText, mainWindow, "tsm_MainWin", 1});
  const int32_t count = WINCOUNT();
  for (int32_t i = 1; i <= count; ++i) {
    GUIWINDOW* window = nullptr;
    std::string name;
    int32_t kind = 1;
    if (!WININDEX(i, &window, nullptr, nullptr, &name, &kind) || window == nullptr || !window->ISVISIBLE())
      continue;
    if (!windows && !(holdsResult && holdsResult(*window))) continue;
    rows.push_back({window->CAPTION(), window, name, mode == FENOUT_SPEICHFENSTER ? 1 : int(kind)});
  }
  return rows;
}

bool FENOUTHATERGEBNIS(GUIWINDOW& window) {
  if (auto* protocol = dynamic_cast<DLGOPERATION*>(&window))
    return protocol->OERGEBNIS() != nullptr && !protocol->OERGEBNIS()->TEXTVALUE().empty();
  if (auto* view = dynamic_cast<CAWVIEW*>(&window)) return view->ISPAINTED();
  return false;
}

namespace {

// A click of a button calls the method of the button's name.
const bool fenOutMethodsRegistered =
    DEFINEMETHODS<DLGFENOUT>({{"SELECTWEITER", &DLGFENOUT::SELECTWEITER},
                              {"SELECTABBRECHEN", &DLGFENOUT::SELECTABBRECHEN},
                              {"SELECTHILFE", &DLGFENOUT::SELECTHILFE}});

constexpr int kLeft = 5;
constexpr int kRowHeight = 18;

// The rectangle of a child control in its dialog's client area.
user::RECT childRect(user::HWND dialog, user::HWND child) {
  user::RECT r{};
  user::GetWindowRect(child, &r);
  user::MapWindowPoints(nullptr, dialog, reinterpret_cast<user::POINT*>(&r), 2);
  return r;
}

::FONT rowFont() {
  ::FONT f(0, 8, "Microsoft Sans Serif");
  f.BOLD = true;
  f.NORMAL = false;
  return f;
}

}  // namespace

DLGFENOUT::DLGFENOUT(OBJECT* oOwner, int nMode) : DLGFENOUT_VO(oOwner), _oFontRows(rowFont()) {
  (void)fenOutMethodsRegistered;
  _NMODE = nMode;
  SPRACHE();
  FORMATFENOUT();
  if (!_ACHECKBOXES.empty()) user::SetFocus(_ACHECKBOXES.front()->HANDLE());
  FENAUFFENZENTRIEREN(this);
}

DLGFENOUT::~DLGFENOUT() = default;

void DLGFENOUT::SPRACHE() { _ATEXTS = SPRACHEBESCHRIFTEN(*this); }

void DLGFENOUT::FORMATFENOUT() {
  const std::string mainText = GCTITEL + " " + GCVERSION + " " + _ATEXTS[5];
  GUIWINDOW* mainWindow = dynamic_cast<GUIWINDOW*>(GOSHELL);
  _ACANDIDATES = FENOUTKANDIDATEN(_NMODE, mainWindow, mainText, FENOUTHATERGEBNIS);
  _ACHECKBOXES.clear();
  _ARADIOBUTTONS.clear();
  const int count = COUNT();
  if (count == 0) return;

  const int growth = FENOUTZUWACHS(count, _NMODE);
  user::RECT outer{}, client{};
  user::GetWindowRect(HANDLE(), &outer);
  user::GetClientRect(HANDLE(), &client);
  user::MoveWindow(HANDLE(), outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top + growth, 1);
  // the button row stays at the bottom: the new band opens above it
  for (PUSHBUTTON* b : {OCCSELECTHILFE.get(), OCCSELECTABBRECHEN.get(), OCCSELECTWEITER.get()}) {
    const user::RECT r = childRect(HANDLE(), b->HANDLE());
    user::MoveWindow(b->HANDLE(), r.left, r.top + growth, r.right - r.left, r.bottom - r.top, 1);
  }
  const int width = (client.right - client.left) - 2 * kLeft;
  for (int i = 1; i <= count; ++i) {
    auto box = std::make_unique<CHECKBOX>(this, 170 + i);
    box->SETCAPTION(_ACANDIDATES[i - 1].TEXT);
    box->SETFONT(_oFontRows);
    user::MoveWindow(box->HANDLE(), kLeft, FENOUTCHECKBOXTOP(i), width, kRowHeight, 1);
    box->SHOW();
    _ACHECKBOXES.push_back(std::move(box));
  }
  if (count == 1) _ACHECKBOXES.front()->SETCHECKED(true);
  if (_NMODE != FENOUT_SPEICHFENSTER) return;
  // one group of two: exactly one format is pressed, GIF to begin with
  for (int which = 0; which < 2; ++which) {
    auto radio = std::make_unique<RADIOBUTTON>(this, 190 + which, std::nullopt, std::nullopt, "",
                                               which == 0 ? user::WS_GROUP : 0);
    radio->SETCAPTION(_ATEXTS[2 + which]);
    radio->SETFONT(_oFontRows);
    user::MoveWindow(radio->HANDLE(), kLeft, FENOUTRADIOTOP(count, which), width, kRowHeight, 1);
    radio->SHOW();
    _ARADIOBUTTONS.push_back(std::move(radio));
  }
  _ARADIOBUTTONS[0]->SETPRESSED(true);
  _ARADIOBUTTONS[1]->SETPRESSED(false);
}

std::string DLGFENOUT::GETFOLDER() {
  STANDARDFOLDERDIALOG dialog(this, GCTITEL + " -- " + _ATEXTS[4], GCPFADAUSGABE);
  dialog.SHOW();
  const std::string folder = FENOUTORDNER(dialog.FOLDERNAME());
  if (!folder.empty()) GCPFADAUSGABE = folder;
  return folder;
}

void DLGFENOUT::SELECTWEITER() {
  CHOSEN.clear();
  FOLDER.clear();
  std::vector<FENOUTKANDIDAT> checked;
  for (int i = 1; i <= COUNT(); ++i)
    if (_ACHECKBOXES[i - 1]->CHECKED()) checked.push_back(_ACANDIDATES[i - 1]);
  GIF = _ARADIOBUTTONS.empty() || _ARADIOBUTTONS[0]->PRESSED();
  if (!checked.empty() && (_NMODE == FENOUT_SPEICHFENSTER || _NMODE == FENOUT_SPEICHERGEBNIS)) {
    FOLDER = GETFOLDER();
    if (FOLDER.empty()) checked.clear();  // cancelled: nothing is written, nothing said
  }
  CHOSEN = std::move(checked);
  ENDDIALOG(1);
}

void DLGFENOUT::SELECTABBRECHEN() {
  CHOSEN.clear();
  ENDDIALOG(0);
}

void DLGFENOUT::SELECTHILFE() {
  const bool printing = _NMODE == FENOUT_DRUCKFENSTER || _NMODE == FENOUT_DRUCKERGEBNIS;
  if (GOSHELL != nullptr && GOSHELL->HELPDISPLAYOBJECT() != nullptr)
    GOSHELL->HELPDISPLAYOBJECT()->SHOW(printing ? "a_auswahldrucken" : "a_auswahlspeichern", SYMBOL("ALINK"));
}

namespace {

bool gRunning = false;

// Whether the window is still there: the main window, or a window still in the registry (a
// pause or a message pump lets windows close while the output runs).
bool stillThere(WINSHELL* shell, GUIWINDOW* window) {
  if (window == nullptr) return false;
  if (window == dynamic_cast<GUIWINDOW*>(shell)) return window->HANDLE() != nullptr;
  const int32_t count = WINCOUNT();
  for (int32_t i = 1; i <= count; ++i) {
    GUIWINDOW* registered = nullptr;
    if (WININDEX(i, &registered, nullptr, nullptr, nullptr, nullptr) && registered == window)
      return window->HANDLE() != nullptr;
  }
  return false;
}

std::string failure(const std::string& target, int error) {
  return target + ":\r\n" + (error != 0 ? std::strerror(error) : "not completed");
}

void report(const std::string& text) {
  if (GOMSG != nullptr) GOMSG->MELDUNGFEHLER(text);
}

// The protocol lines of a protocol window, as its edit counts them.
const MULTILINEEDIT* protocolOf(GUIWINDOW* window) {
  auto* protocol = dynamic_cast<DLGOPERATION*>(window);
  return protocol != nullptr ? protocol->OERGEBNIS() : nullptr;
}

// Why the last save or print job failed: the file layer records the failure of each of its calls
// (a folder in the way leaves errno untouched), else errno.
int lastFailure() {
  const uint32_t recorded = sys::GetLastError();
  return recorded != 0 ? int(recorded) : errno;
}

// Forgets earlier failures, so that lastFailure() tells only those of what follows.
void clearFailure() {
  errno = 0;
  sys::SetLastError(0);
}

// Brings the window to the top for its picture; FALSE when the pass of the event loop that shows
// it has closed (and freed) it.
bool raised(WINSHELL* shell, GUIWINDOW* window) {
  if (auto* w = dynamic_cast<WINDOW*>(window)) w->TOTOP();
  user::PumpEvents();
  return stillThere(shell, window);
}

// Prints one chosen window, counted in printed or failed; FALSE when its print job cannot be made
// (the printer is gone), so that nothing further is printed.
bool printOne(WINSHELL* shell, int mode, const FENOUTKANDIDAT& row, int& printed, int& failed) {
  if (!stillThere(shell, row.WINDOW) || !row.WINDOW->ISVISIBLE()) return true;
  if (mode == FENOUT_DRUCKFENSTER && (!raised(shell, row.WINDOW) || !row.WINDOW->ISVISIBLE())) return true;
  std::unique_ptr<PRINTER> job;
  auto* window = dynamic_cast<WINDOW*>(row.WINDOW);
  const MULTILINEEDIT* protocol = protocolOf(row.WINDOW);
  if (row.KIND == 2) {
    if (auto* view = dynamic_cast<CAWVIEW*>(row.WINDOW)) job = std::make_unique<PRNGRAPHIK>(view);
  } else if (window != nullptr) {
    if (mode == FENOUT_DRUCKFENSTER) job = std::make_unique<PRNFENSTER>(window);
    else if (protocol != nullptr) job = std::make_unique<PRNERGEBNIS>(window, protocol);
  }
  if (job == nullptr) return true;
  if (!job->ISVALID()) return false;
  const std::string name = row.WINDOW->CAPTION();
  // the jobs of one output each keep their own output: on a PDF file the first writes the file,
  // the later ones numbered files beside it
  job->SETJOBNUMBER(printed + 1);
  clearFailure();
  if (job->START()) {
    ++printed;
  } else {
    ++failed;
    report(failure(name, lastFailure()));
  }
  return true;
}

// Prints the chosen windows, a pause after each; the number of jobs printed whole.
int printChosen(WINSHELL* shell, int mode, const std::vector<FENOUTKANDIDAT>& chosen, int& failed) {
  int printed = 0;
  for (const FENOUTKANDIDAT& row : chosen) {
    if (!printOne(shell, mode, row, printed, failed)) break;
    user::RunEventsFor(250);
  }
  return printed;
}

// Saves the chosen windows into the folder; the number of files written whole.
int saveChosen(WINSHELL* shell, int mode, const std::vector<FENOUTKANDIDAT>& chosen, const std::string& folder,
               bool gif, int& failed) {
  int written = 0;
  for (const FENOUTKANDIDAT& row : chosen) {
    if (!stillThere(shell, row.WINDOW)) continue;
    std::string file;
    bool ok = false;
    clearFailure();
    if (mode == FENOUT_SPEICHFENSTER) {
      if (!raised(shell, row.WINDOW)) continue;
      auto* surface = dynamic_cast<SURFACE*>(row.WINDOW);
      if (surface == nullptr || !row.WINDOW->ISVISIBLE()) continue;
      file = folder + row.NAME + (gif ? ".gif" : ".bmp");
      ok = gif ? SAVEWIN2GIF(*surface, file, true) : SAVEWIN2BMP(*surface, file, true);
    } else if (row.KIND == 1) {
      const MULTILINEEDIT* protocol = protocolOf(row.WINDOW);
      if (protocol == nullptr) continue;
      file = folder + row.NAME + ".txt";
      ok = FENOUTPROTOKOLLSPEICHERN(file, PRNPROTOKOLLZEILEN(protocol->TEXTVALUE()));
    } else {
      auto* view = dynamic_cast<CAWVIEW*>(row.WINDOW);
      if (view == nullptr || !view->ISVISIBLE()) continue;
      file = folder + row.NAME + ".bmp";
      PRNMEMGRAPH picture(view);
      picture.PAINTNEW();
      // only the write's own failure gives the reason, not one met while the map was drawn
      clearFailure();
      ok = picture.GETMEMORYFILE(file);
      picture.DESTROY();
    }
    if (ok) {
      ++written;
    } else {
      ++failed;
      report(failure(file, lastFailure()));
    }
  }
  return written;
}

}  // namespace

bool FENOUTLAEUFT() { return gRunning; }

void FENOUTSTARTEN(WINSHELL* shell, int mode) {
  if (gRunning || shell == nullptr) return;
  gRunning = true;
  std::vector<FENOUTKANDIDAT> chosen;
  std::string folder;
  bool gif = true;
  {
    DLGFENOUT dialog(shell, mode);
    dialog.SHOW();
    chosen = dialog.CHOSEN;
    folder = dialog.FOLDER;
    gif = dialog.GIF;
  }
  user::PumpEvents();
  const bool printing = mode == FENOUT_DRUCKFENSTER || mode == FENOUT_DRUCKERGEBNIS;
  if (chosen.empty() || (printing && !shell->PRODRUCKEREINSTELLEN(true))) {
    gRunning = false;
    return;
  }
  int failed = 0;
  const int done = printing ? printChosen(shell, mode, chosen, failed)
                            : saveChosen(shell, mode, chosen, folder, gif, failed);
  gRunning = false;
  if (GOMSG == nullptr) return;
  if (done > 0) {
    GOMSG->MELDUNGERFOLG(shell->ASPR()[printing ? 17 : 18]);
  } else {
    // after an error just shown the closing error adds nothing
    GOMSG->MELDUNGFEHLER(shell->ASPR()[printing ? 1 : 19], "SystemHand", failed == 0);
  }
}
