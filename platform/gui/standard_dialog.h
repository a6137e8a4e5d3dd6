#pragma once
// The desktop's standard dialogs (file, font, colour, folder, print set-up) and the message
// boxes run modally to their owner, centred over it, in the program's language
// (SETDIALOGLANGUAGE), else the desktop's. One seam stands in
// for the user in all of them, keyed by the dialog's kind: while an observer is set for a kind,
// each dialog of that kind is shown as usual and the observer is called once it is open, with
// DIALOGUSER, which does what a user can do there (type, press keys, pick a value, confirm,
// cancel, close). A dialog the observer leaves open is cancelled, so no run waits for a user.
//
// Message boxes take SETBOXOBSERVER first (an answer without showing the box); only without it
// does a DIALOGKIND::BOX observer see the real box.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sys/usual.h"

enum class DIALOGKIND { FILE, FONT, COLOR, FOLDER, PRINTSETUP, BOX };

class DIALOGUSER {
 public:
  virtual ~DIALOGUSER() = default;
  virtual DIALOGKIND KIND() const = 0;
  virtual std::string CAPTION() const = 0;
  // The captions of the dialog's push buttons, "&" marks removed, in their order on the screen.
  virtual std::vector<std::string> BUTTONS() const = 0;
  // The texts of the dialog's labels that show, "&" marks removed, in their order on the screen.
  virtual std::vector<std::string> LABELS() const = 0;
  // Types the text into the field that has the focus, character by character.
  virtual void TYPE(const std::string& utf8) = 0;
  // A key pressed and released on the focused field (a virtual-key code: VK_RETURN, VK_ESCAPE).
  virtual void KEY(uint32_t virtualKey) = 0;
  // Picks a value the way the kind knows it: FILE a path or a list of paths (names selected in
  // the list), FONT a font string of DLGFONTSEL's form, COLOR a colour value 0x00BBGGRR, FOLDER a
  // path, PRINTSETUP what the print set-up dialog documents. Nothing is confirmed yet.
  virtual void CHOOSE(const USUAL& value) = 0;
  // Presses the dialog's button of that caption (as BUTTONS shows it); false when there is none.
  virtual bool PRESS(const std::string& caption) = 0;
  // The close box of the dialog's caption bar.
  virtual void CLOSE() = 0;
  virtual bool ISOPEN() const = 0;
  // The text of the field that has the focus ("" when it is no text field).
  virtual std::string FOCUSTEXT() const = 0;
  // What the dialog's list shows (a file dialog: the names in its current folder), in order.
  virtual std::vector<std::string> LISTED() const = 0;
  // A picture of the dialog as the desktop shows it, as a PNG file.
  virtual bool SCREENSHOT(const std::string& pngFile) const = 0;
};

// The language the platform's own texts take, in its dialogs, message boxes and help display (the
// labels and buttons of the file dialog, "Yes" and "No", ...): the program's user-interface
// language, as a code of ISO 639 ("ger", "eng", "fre"; two letters serve as well). Dialogs and
// windows that are open take the new language at once. An empty or unknown code leaves the
// platform's texts in English. Until it is first set they follow the desktop's language (LANG).
void SETDIALOGLANGUAGE(const std::string& code);
// The two-letter code of the language the platform's texts are in now ("de", "en", ...).
std::string DIALOGLANGUAGE();

using DIALOGOBSERVER = std::function<void(DIALOGUSER&)>;
// An empty function removes the observer of that kind.
void SETDIALOGOBSERVER(DIALOGKIND kind, DIALOGOBSERVER observer);
