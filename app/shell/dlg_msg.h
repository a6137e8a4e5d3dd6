#pragma once
// The message service: the one DLGMSG (in GOMSG) through which every part of the program shows
// its errors, success reports and notices. It owns three non-modal boxes (error, success, notice)
// that show at the top-left corner of the screen without taking the keyboard focus, stack the
// other boxes still showing below themselves, play their system sound and hide themselves after a
// countdown of 15 seconds.
#include <memory>
#include <optional>
#include <string>

#include "app/shell/sprache.h"
#include "helpers/wait_box.h"
#include "platform/gui/bitmap.h"

// The boxes' pictures, 64 x 64 pixels on white: a red devil with a trident (256 colours), an
// orange thumb raised (256 colours), a raised index finger (24-bit colour).
class BMPFEHLER : public BITMAP {
 public:
  BMPFEHLER();
  const char* CLASSNAME() const override { return "BMPFEHLER"; }
};
class BMPERFOLG : public BITMAP {
 public:
  BMPERFOLG();
  const char* CLASSNAME() const override { return "BMPERFOLG"; }
};
class BMPHINWEIS : public BITMAP {
 public:
  BMPHINWEIS();
  const char* CLASSNAME() const override { return "BMPHINWEIS"; }
};

class DLGMSG : public OBJECT {
 public:
  // Reads the captions in the current language and makes the three boxes, hidden.
  DLGMSG();
  ~DLGMSG() override;
  const char* CLASSNAME() const override { return "DLGMSG"; }

  // Reads the texts (1 to 3: the captions of the error, success and notice box).
  void SPRACHE();
  // An error. With bShowAlways FALSE the message is dropped, silently, once any error message has
  // been shown in this run.
  void MELDUNGFEHLER(const std::string& cText, const std::string& cSound = "SystemHand",
                     bool bShowAlways = true);
  void MELDUNGERFOLG(const std::string& cText, const std::string& cSound = "SystemAsterisk");
  void MELDUNGHINWEIS(const std::string& cText, const std::string& cSound = "SystemExclamation");
  // The text last given to the error box ("xxx" before the first).
  const std::string& GETFEHLER() const { return _CFEHLER; }
  // The text last given to the success box ("xxx" before the first).
  const std::string& GETERFOLG() const { return _CERFOLG; }
  // The text last given to the notice box ("xxx" before the first).
  const std::string& GETHINWEIS() const { return _CHINWEIS; }
  // Whether an error message has been shown; a given value replaces it first.
  bool STATUSFEHLER(std::optional<bool> lNeu = std::nullopt);
  void HIDEFEHLER();
  void HIDEERFOLG();
  void HIDEHINWEIS();
  // Destroys the boxes; GOMSG no longer names the object.
  void DESTROY();

  // The boxes, for the program's tests (null after DESTROY).
  WAITBOX* FEHLERBOX() const { return _OFEHLER.get(); }
  WAITBOX* ERFOLGBOX() const { return _OERFOLG.get(); }
  WAITBOX* HINWEISBOX() const { return _OHINWEIS.get(); }

 private:
  // Shows the box with the text (laid out anew only when it changed or the box was hidden), then
  // the stacking: this box at the top, the two others below it when they are showing.
  void MELDUNG(WAITBOX* oBox, std::size_t nCaption, std::string& cLetzter, const std::string& cText,
               WAITBOX* oZweite, WAITBOX* oDritte, const std::string& cSound);
  // After a language switch, the texts are read again and the box takes its caption anew.
  void SPRACHEPRUEFEN(WAITBOX* oBox, std::size_t nCaption);

  TEXTTABLE _ATEXTE;
  bool _LFEHLER = false;
  std::string _CSPRACHE;
  std::string _CFEHLER = "xxx";
  std::string _CERFOLG = "xxx";
  std::string _CHINWEIS = "xxx";
  std::unique_ptr<WAITBOX> _OFEHLER;
  std::unique_ptr<WAITBOX> _OERFOLG;
  std::unique_ptr<WAITBOX> _OHINWEIS;
};
