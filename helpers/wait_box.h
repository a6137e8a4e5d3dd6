#pragma once
// The wait box WAITBOX: a small free-standing, non-modal notice window with a block of text
// wrapped to a given width and measured, so that the window is exactly as large as its content,
// and an optional picture (an icon or a bitmap) left or right of the text. An optional countdown
// in the caption ends the box by itself after a number of seconds; the box then closes, or only
// hides (hide on close), so that it can be shown again with a new text.
//
// The text layout and the picture part are shared with the multi-button text box (TEXTBOXMB).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/app_window.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/fixed_controls.h"
#include "platform/gui/icon.h"

// What a box shows beside its text: one of the GUI class library's icons by its number (above 0),
// an ICON or a BITMAP object, or nothing (a number of 0 or less, no object, another object).
class BOXPICTURE {
 public:
  BOXPICTURE() = default;
  BOXPICTURE(int number) : _number(number) {}                                  // NOLINT
  template <class T>
  BOXPICTURE(std::shared_ptr<T> picture) : _object(std::move(picture)) {}  // NOLINT
  int NUMBER() const { return _number; }
  const std::shared_ptr<OBJECT>& OBJECTVALUE() const { return _object; }

 private:
  int _number = 0;
  std::shared_ptr<OBJECT> _object;
};

// The picture of a box and its control (identifier 2376). The box owns both: DESTROY destroys the
// picture object it was given, so a caller passes one it does not use elsewhere.
class BOXPICTUREPART {
 public:
  // Examines the picture (a number, then an ICON, then a BITMAP) and makes its control on the
  // owner at (0, 0) with the background brush; the control's size gives the picture's.
  void MAKE(WINDOW* owner, const BOXPICTURE& picture, const BRUSH& background);
  bool ANY() const { return _LHASICON || _LHASBITMAP; }
  // Places the control (lower-left corner, y upward) and shows it.
  void PLACE(POINT origin);
  // The icon control, the icon, the bitmap control and the bitmap, each when present.
  void DESTROY();

  bool _LHASICON = false;
  bool _LHASBITMAP = false;
  std::shared_ptr<::ICON> _OICON;
  std::unique_ptr<FIXEDICON> _OFIXEDICON;
  std::shared_ptr<::BITMAP> _OBITMAP;
  std::unique_ptr<FIXEDBITMAP> _OFIXEDBITMAP;
  int32_t _NWIDTH = 0;
  int32_t _NHEIGHT = 0;
};

// The lines of a box's text. CR LF, "<LF>" and "<lf>" break lines (a lone CR does not); each piece
// between breaks is trimmed of blanks. The words of a piece (separated by runs of blanks) are
// joined by single blanks into lines, each ending in one blank, that are not wider than the width
// in the window's font; a word too wide on its own stands on a line of its own, shortened in the
// middle with "...". A continuation prefix stands in front of every wrapped line of a piece but
// its first (and of none that holds a shortened word); the word that opens such a line is
// measured without it. Each piece ends with the line under construction: an empty piece gives an
// empty line, and so does a piece whose last word was shortened.
std::vector<std::string> BOXWRAPTEXT(const GUIWINDOW& window, const std::string& text, int32_t width,
                                     const std::string& prefix = {});

// A block of lines measured in the window's font: every line as high as the first, as wide as
// the widest line.
struct BOXTEXTBLOCK {
  std::vector<std::string> LINES;
  int32_t WIDTH = 0;
  int32_t HEIGHT = 0;
  // The lines, each followed by a line feed.
  std::string TEXT() const;
};
BOXTEXTBLOCK BOXMEASURE(const GUIWINDOW& window, std::vector<std::string> lines);

// The client size of a window turned into its outer size.
DIMENSION BOXOUTERSIZE(const GUIWINDOW& window, DIMENSION client);
// A system colour (COLOR_WINDOW the boxes' background, COLOR_MENU the button strip's).
COLOR BOXSYSTEMCOLOR(int index);

class WAITBOX : public CHILDAPPWINDOW {
 public:
  // owner: not used (the box never has an owner); caption: a string (else none); text: a string
  // laid out at once (else no text until SETTEXT); seconds of the countdown (a number above 0,
  // else none); wrap width in pixels (a number, at least 100; default 400); the picture; fixed
  // width: the text column is always the wrap width; picture right: the picture stands right of
  // the text; hide on close: a close request only hides the box. The box is made hidden; its
  // countdown runs from now on.
  WAITBOX(const USUAL& owner, const USUAL& caption, const USUAL& text = NIL, const USUAL& seconds = NIL,
          const USUAL& wrapWidth = NIL, const BOXPICTURE& picture = {}, const USUAL& fixedWidth = NIL,
          const USUAL& pictureRight = NIL, const USUAL& hideOnClose = NIL);
  ~WAITBOX() override;
  const char* CLASSNAME() const override { return "WAITBOX"; }

  // Shows the box and lets the pending events run once, so that it is painted before the caller
  // goes on. Only on the GUI thread.
  void SHOW() override;
  // Sets and lays out the text ("Wait!" for no, an empty or a blank text) and sizes the window to
  // it; the window is not moved.
  WAITBOX& SETTEXT(const USUAL& text);
  // The property TEXTVALUE (assignment): SETTEXT.
  void SETTEXTVALUE(const USUAL& text) { SETTEXT(text); }
  // Starts the countdown again: the caption shows the full number of seconds.
  WAITBOX& RESETTIMER();
  // The property TIMER: the remaining seconds.
  int32_t TIMERVALUE() const { return _NSECONDS - _NELAPSED; }
  // The countdown's tick, once a second.
  void TIMER() override;
  // With hide on close the box hides instead of closing.
  bool QUERYCLOSE(EVENT& e) override;
  void DESTROY() override;

  int32_t _NSECONDS = 0;
  int32_t _NELAPSED = 0;
  int32_t _NWRAPWIDTH = 400;
  std::string _CCAPTIONPREFIX;
  bool _LFIXEDWIDTH = false;
  bool _LPICTURERIGHT = false;
  bool _LHIDEONCLOSE = false;
  std::unique_ptr<FIXEDTEXT> _OFIXEDTEXT;
  BOXPICTUREPART _OPICTURE;

 private:
  // The caption with the given number of seconds left.
  std::string CAPTIONWITH(int32_t remaining) const;
};
