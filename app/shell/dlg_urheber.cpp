/*
 * Builds the about dialog's content once, in the constructor. It fills the title and version line,
 * then the information text. That text is made of heading-and-value blocks covering the folders,
 * the library versions, the system and memory, followed by the prepared disclaimer. The buttons
 * only open addresses or end the dialog.
 */
#include "app/shell/dlg_urheber.h"

#include <sys/utsname.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "app/shell/addresses.h"
#include "app/shell/data_folders.h"
#include "app/shell/globals.h"
#include "graphics/canvas/graphics.h"
#include "helpers/computer_info.h"
#include "helpers/fast_string.h"
#include "helpers/window.h"
#include "platform/gui/late_bind.h"
#include "platform/user/input.h"
#include "terrix/terrix.h"

namespace {

// A click of a button calls the method of the button's name.
const bool urheberMethodsRegistered = DEFINEMETHODS<DLGURHEBER>({
     {"URHEBEROK", &DLGURHEBER::URHEBEROK},
     {"URHEBERINTERNET", &DLGURHEBER::URHEBERINTERNET},
     {"URHEBEREMAIL", &DLGURHEBER::URHEBEREMAIL}});


const std::string kCrLf = "\r\n";

// The search resumes after the inserted text, so a replacement that contains `what` is not
// replaced again: "Terrix" with "Tesselmar" moves past "Tesselmar".
std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// Each block is the heading with a colon and line break, then the value indented by a tab:
// "Path:\r\n\tvalue\r\n".
std::string block(const std::string& cKopf, const std::string& cWert) {
  return cKopf + ":" + kCrLf + "\t" + cWert + kCrLf;
}

// A whole number of the figure, without blanks.
std::string wholeText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

// The library writes a text pointer through the address it is given; its return value is ignored,
// and a pointer left null gives an empty string.
std::string terrixText(int32_t (*fGet)(char**)) {
  char* text = nullptr;
  fGet(&text);
  return text ? std::string(text) : std::string();
}

}  // namespace

// For "A\r\nB\r\nC D", the result is "B\r\n" followed by "C D" wrapped. The "+ 2" steps over the
// two characters of "\r\n".
std::string HAFTUNGSTEXT(const std::string& cDisclaimer) {
  // a text without a first line break has no first line to drop
  const std::size_t p1 = cDisclaimer.find(kCrLf);
  const std::string cRest = p1 == std::string::npos ? cDisclaimer : cDisclaimer.substr(p1 + 2);
  const std::size_t p2 = cRest.find(kCrLf);
  std::string cText;
  std::string cUmbruch = cRest;
  if (p2 != std::string::npos) {
    cText = cRest.substr(0, p2 + 2);
    cUmbruch = cRest.substr(p2 + 2);
  }
  // Trailing line breaks left by the wrapping are trimmed, so the text ends on its last word.
  std::string cZeilen = FASTMAKELINES(replaceAll(cUmbruch, "Terrix", "Tesselmar"), 50, "");
  while (cZeilen.size() >= 2 && cZeilen.compare(cZeilen.size() - 2, 2, kCrLf) == 0) cZeilen.resize(cZeilen.size() - 2);
  return cText + cZeilen;
}

std::string SYSTEMNAME() {
  std::string cName;
  std::ifstream release("/etc/os-release");
  // The loop reads the whole file, so a later PRETTY_NAME line overrides an earlier one. Matching
  // outer quotes are removed.
  for (std::string line; std::getline(release, line);) {
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    cName = line.substr(12);
    if (cName.size() >= 2 && (cName.front() == '"' || cName.front() == '\'') && cName.back() == cName.front())
      cName = cName.substr(1, cName.size() - 2);
  }
  struct utsname u {};
  // Without the file, only the kernel's name and release remain; if uname fails, only the
  // distribution's name remains, which may be empty.
  if (::uname(&u) == 0) cName += (cName.empty() ? "" : " ") + std::string(u.sysname) + " " + u.release;
  return cName;
}

DLGURHEBER::DLGURHEBER(OBJECT* oOwner) : DLGURHEBER_VO(oOwner) {
  FENZENTRIEREN(this);
  SPRACHE();
  OCCTEXT1->SETCAPTION(GCTITEL);
  OCCTEXT2->SETCAPTION(_ATEXTE[2] + " " + GCVERSION);
  char runtime[64];
  // The width-5 format pads with blanks, which are then stripped: 2.5 gives " 2.50", then "2.50".
  // The runtime part adds " RT " and a two-wide number, so 7 gives " RT  7".
  std::snprintf(runtime, sizeof runtime, "%5.2f", GETGRAPHICSVERSION());
  std::string cGrafik = runtime;
  cGrafik.erase(0, cGrafik.find_first_not_of(' '));
  std::snprintf(runtime, sizeof runtime, " RT %2d", int(GETVOVERSION()));
  cGrafik += runtime;
  std::string cInfo;
  cInfo += block(_ATEXTE[14], GETPROGRAMMPFAD());
  cInfo += block(_ATEXTE[15], GCPFADUSER);
  cInfo += block(_ATEXTE[16], GCPFADUSER + "UserData/");
  // Text 4 carries "#" as a placeholder, so one text heads both library version lines.
  cInfo += block(replaceAll(_ATEXTE[4], "#", "Terrix"), terrixText(getdllversion));
  cInfo += block(replaceAll(_ATEXTE[4], "#", "Lumavex"), cGrafik);
  cInfo += block(_ATEXTE[5], SYSTEMNAME());
  // The memory values are divided by 1024 and rounded: 3145728 gives "3072 KB". Index 100 is shown
  // as a percentage as it is.
  cInfo += block(_ATEXTE[17], wholeText(std::round(MEMORYEX(0) / 1024)) + " KB");
  cInfo += block(_ATEXTE[6], wholeText(std::round(MEMORYEX(1) / 1024)) + " KB");
  cInfo += block(_ATEXTE[13], wholeText(std::round(MEMORYEX(100))) + "%");
  // The empty line sets the disclaimer apart from the blocks.
  cInfo += kCrLf;
  cInfo += HAFTUNGSTEXT(terrixText(getdisclaimer));
  OCCMULTILINEEDIT->SETTEXTVALUE(cInfo);
  OCCTEXT4->SETCAPTION(_ATEXTE[7] + " " + _ATEXTE[9]);
  user::SetFocus(OCCURHEBEROK->HANDLE());
}

DLGURHEBER::~DLGURHEBER() = default;

void DLGURHEBER::SPRACHE() { _ATEXTE = SPRACHEBESCHRIFTEN(*this); }

void DLGURHEBER::URHEBEROK() { ENDDIALOG(); }

void DLGURHEBER::URHEBERINTERNET() { ADRESSEOEFFNEN(HANDLE(), ADRHOMEPAGE); }

void DLGURHEBER::URHEBEREMAIL() { ADRESSEOEFFNEN(HANDLE(), ADRMAIL); }
