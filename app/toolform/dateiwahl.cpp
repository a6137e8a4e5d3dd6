// The fourteen file-slot choosers: one algorithm, the members differing only in their slot, their
// dialog (open or save, filter, proposed name) and their check.
#include <filesystem>

#include "app/shell/dlg_msg.h"
#include "app/shell/globals.h"
#include "app/toolform/dta_calc_tools.h"
#include "helpers/dlg_open_save.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/text_box.h"
#include "platform/sys/file.h"
#include "platform/user/input.h"
#include "terrix/terrix.h"

namespace {

// Used only to compare two paths without regard to case; each char goes through unsigned char
// because tolower on a negative char other than EOF is undefined.
std::string lowerCasePath(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The path made absolute and normal ("." and ".." resolved, no doubled "/"); its case is kept.
std::string normalPath(const std::string& cPfad) {
  std::error_code ec;
  // When absolute fails, the path is normalised as given, so a relative input can come back
  // relative.
  std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(cPfad), ec);
  if (ec) p = std::filesystem::path(cPfad);
  return p.lexically_normal().string();
}

// The engine's text of its last failure.
std::string terrixFehler() {
  char* text = nullptr;
  // The engine fills text; a null text yields an empty string.
  geterrorcode(&text);
  return text != nullptr ? std::string(text) : std::string();
}

bool kopfLesbar(const std::string& cPfad, int32_t nForm) {
  char* text = nullptr;
  // WAEHLEN passes nForm 0 for its binary test and 1 for its ASCII test; a nonzero result counts
  // as a readable header.
  return getntvheader(cPfad.c_str(), nForm, &text) != 0;
}

}  // namespace

// One member: its slot value, edit, folder and button, its dialog and its check (a binary, else
// ASCII, both accepted; b binary, else ASCII, ASCII refused; c ASCII only; d binary only; e the
// write test of a target).
struct DTACALCTOOLS::SLOT {
  // Member pointers let one SLOT describe a field of whichever DTACALCTOOLS it is applied to.
  std::string DTACALCTOOLS::*pWert;
  SINGLELINEEDIT* DTACALCTOOLS_VO::*pEdit;
  // A shared folder variable: it seeds the dialog and is overwritten after each accepted choice.
  std::string* pOrdner;
  PUSHBUTTON* DTACALCTOOLS_VO::*pKnopf;
  char cArt;
  const char* cMuster;
  // Index into _ASPR of the label shown for the slot's own filter.
  std::size_t nFilterText;
  const char* cVorschlag;  // the proposed name of a target ("" for an open chooser)
};

void DTACALCTOOLS::WAEHLEN(const SLOT& oSlot) {
  // A second click while a chooser is running returns at once; every path out of the do-while
  // below reaches the reset of GLBUSY.
  if (GLBUSY) return;
  GLBUSY = true;
  SINGLELINEEDIT* edit = this->*oSlot.pEdit;
  const bool lZiel = oSlot.cArt == 'e';
  // do/while(false) lets each refusal break straight to the focus restore and the reset of GLBUSY.
  do {
    // Asks only when the edit already holds text; any answer but yes leaves value and edit
    // unchanged.
    if (!edit->TEXTVALUE().empty() &&
        TEXTBOX(this, GCTITEL, _ASPR[1], BOXYESNO | BOXICONQUESTION).SHOW() != BOXREPLYYES)
      break;
    const std::string cOrdner = *oSlot.pOrdner;
    std::string cGewaehlt;
    {
      // Opening choosers propose "." in the folder and targets the slot's proposed name; the third
      // argument is true for opening and false for targets.
      OPENSAVEDIALOG oDialog(this, cOrdner + (lZiel ? oSlot.cVorschlag : "."), !lZiel);
      oDialog.SETSTYLE(comdlg::OFN_HIDEREADONLY, true);
      if (lZiel) {
        oDialog.SETSTYLE(comdlg::OFN_SHOWHELP, false);
        oDialog.SETSTYLE(comdlg::OFN_OVERWRITEPROMPT, true);
      }
      oDialog.CAPTION(GCTITEL + " -- " + _ASPR[2]);
      // Filter index 1 selects the slot's pattern, with "*.*" as the second choice.
      oDialog.SETFILTER(ARRAY{oSlot.cMuster, "*.*"}, ARRAY{_ASPR[oSlot.nFilterText], _ASPR[4]}, 1);
      oDialog.INITIALDIRECTORY(cOrdner);
      oDialog.SHOW();
      // A cancelled dialog leaves FILENAME without a string, so cGewaehlt stays empty and the
      // choice is abandoned.
      if (oDialog.FILENAME.isString()) cGewaehlt = oDialog.FILENAME.asString();
      // The dialog is destroyed inside this block, before any message box is shown.
      oDialog.DESTROY();
    }
    if (cGewaehlt.empty()) break;
    const std::string cPfad = normalPath(cGewaehlt);

    bool lGut = false;
    // Both paths are normalised and lowercased, so the protocol file is refused for every slot
    // even when its case differs.
    if (lowerCasePath(cPfad) == lowerCasePath(normalPath(PROTOKOLLDATEI()))) {
      GOMSG->MELDUNGFEHLER(_ASPR[5]);
    } else if (lZiel) {
      // An empty reason means the write test passed; any other text is shown as the error.
      const std::string cGrund = sys::WriteTestText(cPfad);
      if (cGrund.empty()) lGut = true;
      else GOMSG->MELDUNGFEHLER(cGrund);
    } else {
      // Traces: 'c' skips the binary test, 'd' the ASCII test; for 'b' an ASCII file gives lAscii
      // true and lGut false, so only the hint is shown; for 'a' the same file is accepted.
      const bool lBinaer = oSlot.cArt != 'c' && kopfLesbar(cPfad, 0);
      // Tried only when the binary test failed, so a file passing both counts as binary.
      const bool lAscii = !lBinaer && oSlot.cArt != 'd' && kopfLesbar(cPfad, 1);
      if (lBinaer || (lAscii && oSlot.cArt != 'b')) lGut = true;
      else if (lAscii) GOMSG->MELDUNGHINWEIS(ERSETZEERSTES(_ASPR[20], cPfad));
      else GOMSG->MELDUNGFEHLER(ERSETZEERSTES(_ASPR[6], cPfad) + ":\r\n" + terrixFehler());
    }

    if (lGut) {
      this->*oSlot.pWert = cPfad;
      *oSlot.pOrdner = std::filesystem::path(cPfad).parent_path().string() + "/";
      edit->SETTEXTVALUE(cPfad);
      SCHREIBEPROTO(ERSETZEERSTES(_ASPR[7], cPfad) + "\r\n\r\n");
    } else {
      // Any refusal clears both the slot's value and its edit.
      this->*oSlot.pWert = std::string();
      edit->SETTEXTVALUE("");
    }
  } while (false);
  // Focus returns to the slot's button only when the button exists and has a window.
  if (PUSHBUTTON* knopf = this->*oSlot.pKnopf; knopf != nullptr && knopf->HANDLE() != nullptr)
    user::SetFocus(knopf->HANDLE());
  GLBUSY = false;
}

// Slot 'a': binary or ASCII both accepted.
void DTACALCTOOLS::BUTANALYSEOPEN() {
  WAEHLEN({&DTACALCTOOLS::_CDATEIANALYSE, &DTACALCTOOLS_VO::ODCSLEANALYSEDATEI, &GCPFADANALYSE,
           &DTACALCTOOLS_VO::OCCBUTANALYSEOPEN, 'a', "*.gsb;*.gsa", 3, ""});
}
void DTACALCTOOLS::BUTGITTEROPEN() {
  WAEHLEN({&DTACALCTOOLS::_CDATEIGITTER, &DTACALCTOOLS_VO::ODCSLEGITTERDATEI, &GCPFADGITTER,
           &DTACALCTOOLS_VO::OCCBUTGITTEROPEN, 'a', "*.gsb;*.gsa", 3, ""});
}
void DTACALCTOOLS::BUTPOLYOPEN() {
  WAEHLEN({&DTACALCTOOLS::_CDATEIPOLY, &DTACALCTOOLS_VO::ODCSLEPOLYDATEI, &GCPFADPOLY,
           &DTACALCTOOLS_VO::OCCBUTPOLYOPEN, 'b', "*.gsb;*.gsa", 3, ""});
}
void DTACALCTOOLS::BUTSHIFTOPEN() {
  WAEHLEN({&DTACALCTOOLS::_CDATEISHIFT, &DTACALCTOOLS_VO::ODCSLESHIFTDATEI, &GCPFADSHIFT,
           &DTACALCTOOLS_VO::OCCBUTSHIFTOPEN, 'b', "*.gsb;*.gsa", 3, ""});
}
void DTACALCTOOLS::BUTASCIIOPEN() {
  WAEHLEN({&DTACALCTOOLS::_CDATEIASCIIASC, &DTACALCTOOLS_VO::ODCSLEASCIIASCDATEI, &GCPFADASCIIASC,
           &DTACALCTOOLS_VO::OCCBUTASCIIOPEN, 'c', "*.gsa;*.asc", 8, ""});
}
void DTACALCTOOLS::BUTBINARYOPEN() {
  WAEHLEN({&DTACALCTOOLS::_CDATEIBINARYBIN, &DTACALCTOOLS_VO::ODCSLEBINARYBINDATEI, &GCPFADBINARYBIN,
           &DTACALCTOOLS_VO::OCCBUTBINARYOPEN, 'd', "*.gsb", 9, ""});
}
void DTACALCTOOLS::BUTEXTRACTOPEN() {
  WAEHLEN({&DTACALCTOOLS::_CDATEIEXTRACTAKT, &DTACALCTOOLS_VO::ODCSLEEXTRACTAKTDATEI, &GCPFADEXTRACTAKT,
           &DTACALCTOOLS_VO::OCCBUTEXTRACTOPEN, 'b', "*.gsb;*.gsa", 3, ""});
}
void DTACALCTOOLS::BUTEXPORTOPENQUELL() {
  WAEHLEN({&DTACALCTOOLS::_CDATEIEXPORTQUELL, &DTACALCTOOLS_VO::ODCSLEEXPORTQUELLDATEI, &GCPFADEXPORTQUELL,
           &DTACALCTOOLS_VO::OCCBUTEXPORTOPENQUELL, 'b', "*.gsb;*.gsa", 3, ""});
}
void DTACALCTOOLS::BUTIMPORTOPENQUELL() {
  WAEHLEN({&DTACALCTOOLS::_CDATEIIMPORTQUELL, &DTACALCTOOLS_VO::ODCSLEIMPORTQUELLDATEI, &GCPFADIMPORTQUELL,
           &DTACALCTOOLS_VO::OCCBUTIMPORTOPENQUELL, 'b', "*.gsb;*.gsa", 3, ""});
}
void DTACALCTOOLS::BUTIMPORTOPENZIEL() {
  WAEHLEN({&DTACALCTOOLS::_CDATEIIMPORTZIEL, &DTACALCTOOLS_VO::ODCSLEIMPORTZIELDATEI, &GCPFADIMPORTZIEL,
           &DTACALCTOOLS_VO::OCCBUTIMPORTOPENZIEL, 'b', "*.gsb;*.gsa", 3, ""});
}
void DTACALCTOOLS::BUTASCIICREATE() {
  WAEHLEN({&DTACALCTOOLS::_CDATEIASCIIBIN, &DTACALCTOOLS_VO::ODCSLEASCIIBINDATEI, &GCPFADASCIIBIN,
           &DTACALCTOOLS_VO::OCCBUTASCIICREATE, 'e', "*.gsb", 9, "NTv2_a2b.gsb"});
}
void DTACALCTOOLS::BUTBINARYCREATE() {
  WAEHLEN({&DTACALCTOOLS::_CDATEIBINARYASC, &DTACALCTOOLS_VO::ODCSLEBINARYASCDATEI, &GCPFADBINARYASC,
           &DTACALCTOOLS_VO::OCCBUTBINARYCREATE, 'e', "*.gsa;*.asc", 8, "NTv2_b2a.gsa"});
}
// the extraction and the export write binary files: their targets are offered as "*.gsb"
void DTACALCTOOLS::BUTEXTRACTCREATE() {
  WAEHLEN({&DTACALCTOOLS::_CDATEIEXTRACTNEW, &DTACALCTOOLS_VO::ODCSLEEXTRACTNEWDATEI, &GCPFADEXTRACTNEW,
           &DTACALCTOOLS_VO::OCCBUTEXTRACTCREATE, 'e', "*.gsb", 9, "NTv2_extract.gsb"});
}
void DTACALCTOOLS::BUTEXPORTCREATEZIEL() {
  WAEHLEN({&DTACALCTOOLS::_CDATEIEXPORTZIEL, &DTACALCTOOLS_VO::ODCSLEEXPORTZIELDATEI, &GCPFADEXPORTZIEL,
           &DTACALCTOOLS_VO::OCCBUTEXPORTCREATEZIEL, 'e', "*.gsb", 9, "NTv2_export.gsb"});
}
