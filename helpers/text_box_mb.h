#pragma once
// The multi-button text box TEXTBOXMB: a modal message dialog built at run time on the library's
// empty template "IDD_DEFDLG2": an optional picture at the left, a block of text wrapped to a
// given width and measured (as the wait box does), and a row of up to eight push buttons at the
// bottom right on a strip of the menu colour. The number of the button the user presses is the
// dialog's RESULT.
//
// A button is given by its caption or by the identifier of a standard message-box button, which
// GETMSGSTRING turns into the caption the desktop uses for it in the user's language.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "helpers/wait_box.h"
#include "platform/gui/buttons.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/rectangle_object.h"

class TEXTBOXMB : public DIALOGWINDOW {
 public:
  // owner: a window, the application object or none; caption: a string (else none); text: a
  // string (else "Click!"); prefix: put in front of every wrapped continuation line; text width
  // in pixels (default 400); button width (default 100, below 50 also 100); the picture at the
  // left; buttons 1 to 8: a caption (string), a message-box button identifier (number; one the
  // table does not know gives an empty caption) or nothing. Without any button, button 1 reads
  // "Close". Built hidden.
  TEXTBOXMB(OBJECT* owner, const USUAL& caption, const USUAL& text, const USUAL& prefix = NIL,
            const USUAL& textWidth = NIL, const USUAL& buttonWidth = NIL, const BOXPICTURE& picture = {},
            const std::array<USUAL, 8>& buttons = {});
  ~TEXTBOXMB() override;
  const char* CLASSNAME() const override { return "TEXTBOXMB"; }

  // Runs the dialog modally (only on the GUI thread), then lets the pending events run once. The
  // caller reads RESULT: the number of the pressed button, 0 when the dialog was closed.
  using DIALOGWINDOW::SHOW;
  void SHOW(int showMode) override;
  // Each ends the dialog with its own number.
  TEXTBOXMB& BUT1() { return ENDWITH(1); }
  TEXTBOXMB& BUT2() { return ENDWITH(2); }
  TEXTBOXMB& BUT3() { return ENDWITH(3); }
  TEXTBOXMB& BUT4() { return ENDWITH(4); }
  TEXTBOXMB& BUT5() { return ENDWITH(5); }
  TEXTBOXMB& BUT6() { return ENDWITH(6); }
  TEXTBOXMB& BUT7() { return ENDWITH(7); }
  TEXTBOXMB& BUT8() { return ENDWITH(8); }
  // Draws the button strip over the background.
  void EXPOSE(EXPOSEEVENT* e) override;
  void DESTROY() override;

  // The buttons in the order they were made (the highest number first).
  std::vector<std::unique_ptr<PUSHBUTTON>> _ABUTTONS;
  std::unique_ptr<FIXEDTEXT> _OFIXEDTEXT;
  BOXPICTUREPART _OPICTURE;
  std::unique_ptr<RECTANGLEOBJECT> _ORECTANGLE;

 private:
  TEXTBOXMB& ENDWITH(int number);
};

// The caption the desktop shows on a standard message-box button, without "&": 1 OK, 2 Cancel,
// 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No, 9 Help, in the language of the platform's texts (the
// program's, else the desktop's); any other identifier gives an empty text.
std::string GETMSGSTRING(int id);
