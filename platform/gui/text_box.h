#pragma once
// Modal message boxes of the GUI class library: TEXTBOX with the platform's box types, and the
// two ready-made kinds INFOBOX and ERRORBOX. A box stands over its owner, centred, and blocks
// every window of the program while it shows (a click on any of them brings the box up). It sounds
// the system sound of its icon, wraps a long text within the screen and writes the desktop's
// captions on its buttons (BOXBUTTONCAPTION). Asked for off the GUI thread it is refused with a
// line on the standard error stream.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/sys/usual.h"

// Box types (buttons in bits 0-3, icon in bits 4-7) and results, as the platform numbers them.
inline constexpr uint32_t BOXOK = 0x00;
inline constexpr uint32_t BOXOKCANCEL = 0x01;
inline constexpr uint32_t BOXABORTRETRYIGNORE = 0x02;
inline constexpr uint32_t BOXYESNOCANCEL = 0x03;
inline constexpr uint32_t BOXYESNO = 0x04;
inline constexpr uint32_t BOXRETRYCANCEL = 0x05;
inline constexpr uint32_t BOXICONERROR = 0x10;
inline constexpr uint32_t BOXICONQUESTION = 0x20;
inline constexpr uint32_t BOXICONEXCLAMATION = 0x30;
inline constexpr uint32_t BOXICONINFORMATION = 0x40;
inline constexpr int BOXREPLYOK = 1;
inline constexpr int BOXREPLYCANCEL = 2;
inline constexpr int BOXREPLYABORT = 3;
inline constexpr int BOXREPLYRETRY = 4;
inline constexpr int BOXREPLYIGNORE = 5;
inline constexpr int BOXREPLYYES = 6;
inline constexpr int BOXREPLYNO = 7;

class TEXTBOX {
 public:
  // oOwner: the window the box belongs to, or null for none.
  TEXTBOX(OBJECT* oOwner, std::string cCaption, std::string cText, uint32_t nType = BOXOK);
  virtual ~TEXTBOX() = default;
  // Shows the box and waits until the user closes it; the button pressed (BOXREPLYOK, ...).
  // Escape and the close box answer Cancel, else No, else OK when the box has that button. Without
  // a running application object, or off the GUI thread, the text goes to the standard error
  // stream and the result is 0.
  int SHOW();

  const std::string& CAPTION() const { return _cCaption; }
  const std::string& TEXT() const { return _cText; }
  uint32_t TYPE() const { return _nType; }

 private:
  OBJECT* _oOwner;
  std::string _cCaption;
  std::string _cText;
  uint32_t _nType;
};

// An information box with an OK button.
class INFOBOX : public TEXTBOX {
 public:
  INFOBOX(OBJECT* oOwner, std::string cCaption, std::string cText);
};

// An error box with an OK button and the caption "Error".
class ERRORBOX : public TEXTBOX {
 public:
  ERRORBOX(OBJECT* oOwner, std::string cText);
};

// Where boxes go instead of the screen: while an observer is set, SHOW hands it the box and
// returns its answer. Tests and runs without a user install one; an empty function removes it.
using BOXOBSERVER = std::function<int(const TEXTBOX&)>;
void SETBOXOBSERVER(BOXOBSERVER fObserver);

// The caption the desktop writes on a standard button of its message boxes (1 OK, 2 Cancel,
// 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No, 9 Help), without "&", in the language of the
// platform's texts (DIALOGLANGUAGE); "" for any other identifier. It serves every box.
std::string BOXBUTTONCAPTION(int id);
