#include "app/shell/dlg_msg.h"

#include "app/shell/globals.h"
#include "app/shell/resources.h"
#include "helpers/beep.h"
#include "platform/user/window.h"

namespace {

constexpr int32_t kSekunden = 15;
constexpr int32_t kBreite = 300;
// SWP_NOSIZE + SWP_NOACTIVATE + SWP_SHOWWINDOW: moved, raised and shown, the focus stays where it is
constexpr user::UINT kStapeln = user::SWP_NOSIZE | user::SWP_NOACTIVATE | user::SWP_SHOWWINDOW;

RESOURCEID picture(const char* name) {
  PROGRAMMPICTURESREGISTRIEREN();
  return RESOURCEID(name);
}

std::unique_ptr<WAITBOX> makeBox(const std::string& caption, std::shared_ptr<BITMAP> picture) {
  auto box = std::make_unique<WAITBOX>(NIL, caption, NIL, kSekunden, kBreite, BOXPICTURE(std::move(picture)),
                                       true, true, true);
  // the boxes have no owner to stand above: they stay above the program's windows while they
  // show, whichever window the user clicks
  box->SETEXSTYLE(user::WS_EX_TOPMOST, true);
  return box;
}

// Places the box at (10, y) of the screen, counted from its top-left corner; y then moves below it.
void stapeln(WAITBOX& box, int32_t& y) {
  user::SetWindowPos(box.HANDLE(), user::HWND_TOP, 10, y, 0, 0, kStapeln);
  y += box.SIZE().HEIGHT;
}

}  // namespace

BMPFEHLER::BMPFEHLER() : BITMAP(picture("bmpFehler")) {}
BMPERFOLG::BMPERFOLG() : BITMAP(picture("bmpErfolg")) {}
BMPHINWEIS::BMPHINWEIS() : BITMAP(picture("bmpHinweis")) {}

DLGMSG::DLGMSG() {
  SPRACHE();
  _CSPRACHE = GCSPRACHE;
  _OFEHLER = makeBox(_ATEXTE[1], std::make_shared<BMPFEHLER>());
  _OERFOLG = makeBox(_ATEXTE[2], std::make_shared<BMPERFOLG>());
  _OHINWEIS = makeBox(_ATEXTE[3], std::make_shared<BMPHINWEIS>());
}

DLGMSG::~DLGMSG() { DESTROY(); }

void DLGMSG::SPRACHE() { _ATEXTE = GETSPRACHFILETEXT(*this); }

void DLGMSG::SPRACHEPRUEFEN(WAITBOX* oBox, std::size_t nCaption) {
  if (GCSPRACHE != _CSPRACHE) {
    SPRACHE();
    _CSPRACHE = GCSPRACHE;
  }
  // each box takes the caption of the language its message is shown in
  std::string prefix = _ATEXTE[nCaption] + " -- ";
  if (oBox->_CCAPTIONPREFIX != prefix) oBox->_CCAPTIONPREFIX = std::move(prefix);
}

void DLGMSG::MELDUNG(WAITBOX* oBox, std::size_t nCaption, std::string& cLetzter, const std::string& cText,
                     WAITBOX* oZweite, WAITBOX* oDritte, const std::string& cSound) {
  if (oBox == nullptr) return;  // after DESTROY
  SPRACHEPRUEFEN(oBox, nCaption);
  if (!oBox->ISVISIBLE() || cText != cLetzter) {
    oBox->SETTEXT(cText);
    cLetzter = cText;
  }
  int32_t y = 10;
  oBox->RESETTIMER();
  stapeln(*oBox, y);
  for (WAITBOX* other : {oZweite, oDritte})
    if (other != nullptr && other->ISVISIBLE()) stapeln(*other, y);
  TON(cSound);
}

void DLGMSG::MELDUNGFEHLER(const std::string& cText, const std::string& cSound, bool bShowAlways) {
  if (!bShowAlways && _LFEHLER) return;
  MELDUNG(_OFEHLER.get(), 1, _CFEHLER, cText, _OERFOLG.get(), _OHINWEIS.get(), cSound);
  if (_OFEHLER) _LFEHLER = true;
}

void DLGMSG::MELDUNGERFOLG(const std::string& cText, const std::string& cSound) {
  MELDUNG(_OERFOLG.get(), 2, _CERFOLG, cText, _OHINWEIS.get(), _OFEHLER.get(), cSound);
}

void DLGMSG::MELDUNGHINWEIS(const std::string& cText, const std::string& cSound) {
  MELDUNG(_OHINWEIS.get(), 3, _CHINWEIS, cText, _OERFOLG.get(), _OFEHLER.get(), cSound);
}

bool DLGMSG::STATUSFEHLER(std::optional<bool> lNeu) {
  if (lNeu) _LFEHLER = *lNeu;
  return _LFEHLER;
}

void DLGMSG::HIDEFEHLER() {
  if (_OFEHLER) _OFEHLER->HIDE();
}
void DLGMSG::HIDEERFOLG() {
  if (_OERFOLG) _OERFOLG->HIDE();
}
void DLGMSG::HIDEHINWEIS() {
  if (_OHINWEIS) _OHINWEIS->HIDE();
}

void DLGMSG::DESTROY() {
  for (std::unique_ptr<WAITBOX>* box : {&_OFEHLER, &_OERFOLG, &_OHINWEIS})
    if (*box) {
      (*box)->DESTROY();
      box->reset();
    }
  _ATEXTE = TEXTTABLE();
  if (GOMSG == this) GOMSG = nullptr;
}
