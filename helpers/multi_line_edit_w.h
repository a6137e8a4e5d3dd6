#pragma once
// MULTILINEEDITW: a multi-line edit whose text is set and read as UTF-16 (two bytes per
// character, low byte first, in a byte string). The parent makes an ordinary edit window; this
// class replaces it by a Unicode window of the class "Edit" with the same styles, position, size,
// parent, id and font (at INIT when the window exists, else at the first SHOW, and whenever the
// private message WM_USER / 62 arrives).
//
// A UTF-16 string given to the control is read by its byte length only: a terminating zero
// character ends it early, a missing one is not looked for beyond the string, and an odd last
// byte is ignored. When the new window cannot be made, the control keeps its old window, shown
// again as it was.
#include <optional>
#include <string>

#include "platform/gui/edits.h"
#include "platform/sys/usual.h"

class MULTILINEEDITW : public MULTILINEEDIT {
 public:
  static constexpr uintptr_t RECREATEWPARAM = 62;

  MULTILINEEDITW(WINDOW* owner, CONTROLID id, std::optional<POINT> origin = {},
                 std::optional<DIMENSION> size = {}, uint32_t style = 0);
  const char* CLASSNAME() const override { return "MULTILINEEDITW"; }

  bool _LRECREATED = false;

  void SHOW() override;
  intptr_t DISPATCH(EVENT& e) override;
  MULTILINEEDITW& _RECREATE();
  // A string sets the window text and is the result; any other value changes nothing and gives "".
  std::string _SETTEXTW(const USUAL& text);
  std::string _GETTEXTW();

  std::string CURRENTTEXT() { return _GETTEXTW(); }
  void SETCURRENTTEXT(const USUAL& text) { _SETTEXTW(text); }
  std::string VALUE() { return _GETTEXTW(); }
  void SETVALUE(const USUAL& text) { _SETTEXTW(text); }
  std::string TEXTVALUE() { return _GETTEXTW(); }
  void SETTEXTVALUE(const std::string& text) override { _SETTEXTW(text); }
  // Whether the control's window is a Unicode window.
  bool ISUNICODE() const;
  // The inherited font operation with the rescale flag FALSE (the control keeps its size).
  void SETFONT(const ::FONT& font) override { MULTILINEEDIT::SETFONT(font); }
  void DESTROY() override { MULTILINEEDIT::DESTROY(); }
};
