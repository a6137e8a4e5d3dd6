/*
 * Builds a modal message dialog at run time. The constructor reads its arguments with their
 * defaults and makes the picture. It counts the given buttons to get the width of the button row,
 * and widens the wrap width to that row. It then wraps and measures the text with the wait box's
 * helpers, sizes the dialog from the bottom up and places the text, the buttons and the picture.
 * Each button carries a hyper label BUT1 to BUT8, and the registered method of that name ends the
 * dialog with the button's number as RESULT.
 */
#include "helpers/text_box_mb.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/gdi/gdi.h"
#include "platform/gui/late_bind.h"
#include "platform/gui/text_box.h"
#include "platform/sys/computer.h"
#include "platform/user/user.h"

namespace {

// These names are the symbols the constructor puts in the buttons' hyper labels, "BUT" followed by
// the button's number 1 to 8.
const bool registered = DEFINEMETHODS<TEXTBOXMB>({{"BUT1", &TEXTBOXMB::BUT1},
                                                  {"BUT2", &TEXTBOXMB::BUT2},
                                                  {"BUT3", &TEXTBOXMB::BUT3},
                                                  {"BUT4", &TEXTBOXMB::BUT4},
                                                  {"BUT5", &TEXTBOXMB::BUT5},
                                                  {"BUT6", &TEXTBOXMB::BUT6},
                                                  {"BUT7", &TEXTBOXMB::BUT7},
                                                  {"BUT8", &TEXTBOXMB::BUT8}});

constexpr int TEXTID = 1230;
constexpr int32_t MARGIN = 10;  // the margins, the gap beside the picture and between buttons
constexpr int32_t BUTTONHEIGHT = 25;
// The strip along the lower edge: 10 below the buttons, the buttons, 10 above them.
constexpr int32_t STRIPHEIGHT = MARGIN + BUTTONHEIGHT + MARGIN;

}  // namespace

std::string GETMSGSTRING(int id) { return BOXBUTTONCAPTION(id); }

TEXTBOXMB::TEXTBOXMB(OBJECT* owner, const USUAL& caption, const USUAL& text, const USUAL& prefixArg,
                     const USUAL& textWidthArg, const USUAL& buttonWidthArg, const BOXPICTURE& picture,
                     const std::array<USUAL, 8>& buttons)
    : DIALOGWINDOW(owner, RESOURCEID("IDD_DEFDLG2"), true) {
  const std::string prefix = prefixArg.isString() ? prefixArg.asString() : std::string();
  int32_t textWidth = textWidthArg.isNumeric() ? int32_t(textWidthArg.asLong()) : 400;
  SETCAPTION(caption.isString() ? caption.asString() : std::string());
  const std::string message = text.isString() ? text.asString() : std::string("Click!");
  const int32_t buttonWidth =
      buttonWidthArg.isNumeric() && buttonWidthArg.asFloat() >= 50 ? int32_t(buttonWidthArg.asLong()) : 100;
  const BRUSH background(BOXSYSTEMCOLOR(user::COLOR_WINDOW));
  SETBACKGROUND(background);

  _OPICTURE.MAKE(this, picture, background);
  // A bitmap or no picture leaves the dialog the library icon number 4.
  SETICON(_OPICTURE._LHASICON ? _OPICTURE._OICON : std::make_shared<::ICON>(4));
  const bool hasPicture = _OPICTURE.ANY();
  const int32_t pw = _OPICTURE._NWIDTH, ph = _OPICTURE._NHEIGHT;

  // the captions of the buttons that are given
  std::array<std::optional<std::string>, 8> captions;
  int n = 0;
  for (std::size_t k = 0; k < buttons.size(); ++k) {
    // An argument that is neither string nor number leaves the slot empty, so that button is not
    // made and is not counted.
    if (buttons[k].isString()) captions[k] = buttons[k].asString();
    else if (buttons[k].isNumeric()) captions[k] = GETMSGSTRING(int(buttons[k].asLong()));
    if (captions[k]) ++n;
  }
  if (n == 0) {
    captions[0] = "Close";
    n = 1;
  }
  // Width of the row of the n given buttons, one margin between neighbours; three buttons of 100
  // give 3 * 110 - 10 = 320.
  const int32_t row = n * (buttonWidth + MARGIN) - MARGIN;

  // the text is wrapped at least as wide as the button row
  if (hasPicture) {
    // With a picture the text and picture together must span the row: text width 200, picture 32
    // and a row of 440 give 440 - 32 - 10 = 398.
    if (textWidth + pw + MARGIN < row) textWidth = row - pw - MARGIN;
  } else if (textWidth < row) {
    textWidth = row;
  }
  const ::FONT font(0, 10, "Microsoft Sans Serif");
  CHANGEFONT(font, false);
  const BOXTEXTBLOCK block = BOXMEASURE(*this, BOXWRAPTEXT(*this, message, textWidth, prefix));
  // a text narrower than the button row gives the row's width; any other the wrap width
  int32_t column = textWidth;
  // The wrapped block may be narrower than the wrap width; with no picture, a row of 320 and a
  // block of 150, the column is 320, while a block of 350 keeps the wrap width 400.
  if (hasPicture) {
    if (block.WIDTH + pw + MARGIN < row) column = row - pw - MARGIN;
  } else if (block.WIDTH < row) {
    column = row;
  }
  // from the bottom: the button strip, a gap, the text, the top margin; the picture's height does
  // not enlarge the dialog
  const DIMENSION client(column + 2 * MARGIN + (hasPicture ? pw + MARGIN : 0),
                         STRIPHEIGHT + MARGIN + block.HEIGHT + MARGIN);
  SETSIZE(BOXOUTERSIZE(*this, client));

  _OFIXEDTEXT = std::make_unique<FIXEDTEXT>(this, TEXTID, POINT(0, 0), DIMENSION(0, 0));
  _OFIXEDTEXT->SETFONT(font, false);
  _OFIXEDTEXT->SETBACKGROUND(background);
  _OFIXEDTEXT->SETDRAWSTYLE(user::SS_LEFTNOWORDWRAP | user::SS_NOPREFIX, true);
  // Coordinates run upward from the lower edge: the text starts 45 + 10 = 55 above the bottom,
  // just above the button strip and its gap.
  const int32_t textY = STRIPHEIGHT + MARGIN;
  _OFIXEDTEXT->SETSIZE(DIMENSION(block.WIDTH, block.HEIGHT));
  _OFIXEDTEXT->SETORIGIN(POINT(MARGIN + (hasPicture ? pw + MARGIN : 0), textY));
  _OFIXEDTEXT->SETCAPTION(block.TEXT());
  _OFIXEDTEXT->SHOW();

  // right-aligned, button 1 leftmost
  int32_t x = client.WIDTH;
  // Walking from button 8 down while x moves left puts button 1 leftmost; with three buttons of
  // 100 their left edges are the width less 110, 220 and 330. Button k gets the identifier 7316 -
  // k.
  for (int k = 8; k >= 1; --k) {
    if (!captions[std::size_t(k - 1)]) continue;
    x -= buttonWidth + MARGIN;
    auto b = std::make_unique<PUSHBUTTON>(this, 7316 - k, POINT(x, MARGIN), DIMENSION(buttonWidth, BUTTONHEIGHT));
    b->SETHYPERLABEL(::HYPERLABEL(SYMBOL("BUT" + std::to_string(k)), *captions[std::size_t(k - 1)], "", ""));
    b->SETFONT(::FONT(0, 8, "Microsoft Sans Serif"), false);
    b->SHOW();
    _ABUTTONS.push_back(std::move(b));
  }

  // The picture is centred vertically on the text block, so a tall picture can reach past the
  // text.
  if (hasPicture) _OPICTURE.PLACE(POINT(MARGIN, textY + block.HEIGHT / 2 - ph / 2));
  const COLOR menu = BOXSYSTEMCOLOR(user::COLOR_MENU);
  // The strip covers the full client width at the bottom; EXPOSE draws it after the dialog's own
  // painting.
  _ORECTANGLE = std::make_unique<RECTANGLEOBJECT>(POINT(0, 0), DIMENSION(client.WIDTH, STRIPHEIGHT), PEN(menu),
                                                  BRUSH(menu));
}

// The qualified call runs this class's DESTROY, not an override, during destruction.
TEXTBOXMB::~TEXTBOXMB() { TEXTBOXMB::DESTROY(); }

TEXTBOXMB& TEXTBOXMB::ENDWITH(int number) {
  ENDDIALOG(number);
  return *this;
}

void TEXTBOXMB::SHOW(int showMode) {
  (void)showMode;
  if (HANDLE() == nullptr) return;
  // Off the GUI thread the dialog does not run; the caption and text go to standard error and
  // RESULT is 0, as for a closed dialog.
  if (!user::IsGuiThread()) {
    // a dialog can only run on the GUI thread; its text must not be lost
    std::fprintf(stderr, "%s: %s\n", CAPTION().c_str(), _OFIXEDTEXT ? _OFIXEDTEXT->CAPTION().c_str() : "");
    RESULT = 0;
    return;
  }
  DIALOGWINDOW::SHOW(user::SW_SHOWNORMAL);
  user::PumpEvents();
}

void TEXTBOXMB::EXPOSE(EXPOSEEVENT* e) {
  DIALOGWINDOW::EXPOSE(e);
  if (_ORECTANGLE) DRAW(*_ORECTANGLE);
}

// The picture, the text and the buttons are destroyed before the dialog window that holds them.
void TEXTBOXMB::DESTROY() {
  _OPICTURE.DESTROY();
  if (_OFIXEDTEXT) _OFIXEDTEXT->DESTROY();
  _OFIXEDTEXT.reset();
  for (auto& b : _ABUTTONS) b->DESTROY();
  _ABUTTONS.clear();
  DIALOGWINDOW::DESTROY();
}
