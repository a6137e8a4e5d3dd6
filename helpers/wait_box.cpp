#include "helpers/wait_box.h"

#include <algorithm>
#include <cstdio>

#include "helpers/fast_string.h"
#include "platform/gdi/gdi.h"
#include "platform/sys/code_page.h"
#include "platform/sys/text.h"
#include "platform/user/user.h"

namespace {

constexpr int PICTUREID = 2376;
constexpr int WAITTEXTID = 1230;
// The margins around the text and the gap between picture and text.
constexpr int32_t WAITMARGIN = 10;

// Every CR LF, "<LF>" and "<lf>" becomes one LF, in this order.
std::string normaliseBreaks(std::string s) {
  for (const char* mark : {"\r\n", "<LF>", "<lf>"}) {
    const std::string m(mark);
    for (std::size_t at = s.find(m); at != std::string::npos; at = s.find(m, at + 1)) s.replace(at, m.size(), "\n");
  }
  return s;
}

int32_t widthOf(const GUIWINDOW& w, const std::string& s) { return w.SIZETEXT(s).WIDTH; }

// A word too wide for the width, cut in the middle until it fits with the marker ",.," in the
// cut; the marker then shows as "...". The first measurement is of the whole word. When no
// character is left before the marker the shortening stops there.
std::string shortenInTheMiddle(const GUIWINDOW& w, const std::string& word, int32_t width) {
  const std::u32string chars = sys::AnsiToChars(word);
  std::u32string left = chars.substr(0, chars.size() / 2), right = chars.substr(chars.size() / 2);
  std::string candidate = word;
  while (widthOf(w, candidate) > width && !left.empty()) {
    left.pop_back();
    if (!right.empty()) right.erase(0, 1);
    candidate = sys::CharsToAnsi(left) + ",.," + sys::CharsToAnsi(right);
  }
  return sys::CharsToAnsi(left) + "..." + sys::CharsToAnsi(right);
}

}  // namespace

std::vector<std::string> BOXWRAPTEXT(const GUIWINDOW& window, const std::string& text, int32_t width,
                                     const std::string& prefix) {
  std::vector<std::string> lines;
  const std::string all = normaliseBreaks(text);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = all.find('\n', start);
    const std::string piece(sys::TrimBlanks(all.substr(start, end == std::string::npos ? std::string::npos : end - start)));
    const ARRAY words = FASTTOKENWHITEARRAY(piece, " ", 0xFFFF, false);
    std::string line;
    for (std::size_t n = 1; n <= words.size();) {
      const std::string word = words[n].asString();
      if (widthOf(window, line + word) <= width) {
        // a continuation line gets the prefix; its first word is measured without it
        if (line.empty() && n > 1 && !prefix.empty()) line = prefix + word + " ";
        else line += word + " ";
        ++n;
      } else if (!line.empty()) {
        lines.push_back(line);
        line.clear();
      } else {
        lines.push_back(shortenInTheMiddle(window, word, width));
        ++n;
      }
    }
    // the line under construction ends the piece: empty after a shortened last word, as after
    // an empty piece
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::string BOXTEXTBLOCK::TEXT() const {
  std::string t;
  for (const std::string& l : LINES) t += l + "\n";
  return t;
}

BOXTEXTBLOCK BOXMEASURE(const GUIWINDOW& window, std::vector<std::string> lines) {
  BOXTEXTBLOCK b;
  b.LINES = std::move(lines);
  if (b.LINES.empty()) return b;
  b.HEIGHT = int32_t(b.LINES.size()) * window.SIZETEXT(b.LINES.front()).HEIGHT;
  for (const std::string& l : b.LINES) b.WIDTH = std::max(b.WIDTH, widthOf(window, l));
  return b;
}

DIMENSION BOXOUTERSIZE(const GUIWINDOW& window, DIMENSION client) {
  const DIMENSION outer = window.WINDOWAREA().SIZE(), inner = window.CANVASAREA().SIZE();
  return DIMENSION(client.WIDTH + outer.WIDTH - inner.WIDTH, client.HEIGHT + outer.HEIGHT - inner.HEIGHT);
}

COLOR BOXSYSTEMCOLOR(int index) {
  const gdi::COLORREF c = user::GetSysColor(index);
  return COLOR(gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c));
}

void BOXPICTUREPART::MAKE(WINDOW* owner, const BOXPICTURE& picture, const BRUSH& background) {
  _LHASICON = _LHASBITMAP = false;
  if (picture.NUMBER() > 0) {
    _OICON = std::make_shared<::ICON>(picture.NUMBER());
    _LHASICON = true;
  } else if (auto icon = std::dynamic_pointer_cast<::ICON>(picture.OBJECTVALUE())) {
    _OICON = std::move(icon);
    _LHASICON = true;
  } else if (auto bitmap = std::dynamic_pointer_cast<::BITMAP>(picture.OBJECTVALUE())) {
    _OBITMAP = std::move(bitmap);
    _LHASBITMAP = true;
  }
  GUIWINDOW* control = nullptr;
  if (_LHASICON) {
    _OFIXEDICON = std::make_unique<FIXEDICON>(owner, PICTUREID, POINT(0, 0));
    _OFIXEDICON->SETICON(_OICON);
    control = _OFIXEDICON.get();
  } else if (_LHASBITMAP) {
    _OFIXEDBITMAP = std::make_unique<FIXEDBITMAP>(owner, PICTUREID, POINT(0, 0), DIMENSION(0, 0));
    _OFIXEDBITMAP->SETBITMAP(_OBITMAP);
    control = _OFIXEDBITMAP.get();
  }
  if (control == nullptr) {
    _NWIDTH = _NHEIGHT = 0;
    return;
  }
  control->SETBACKGROUND(background);
  const DIMENSION s = control->SIZE();
  _NWIDTH = s.WIDTH;
  _NHEIGHT = s.HEIGHT;
}

void BOXPICTUREPART::PLACE(POINT origin) {
  GUIWINDOW* control = _OFIXEDICON ? static_cast<GUIWINDOW*>(_OFIXEDICON.get()) : _OFIXEDBITMAP.get();
  if (control == nullptr) return;
  control->SETORIGIN(origin);
  control->SHOW();
}

void BOXPICTUREPART::DESTROY() {
  if (_OFIXEDICON) _OFIXEDICON->DESTROY();
  _OFIXEDICON.reset();
  if (_OICON) _OICON->DESTROY();
  if (_OFIXEDBITMAP) _OFIXEDBITMAP->DESTROY();
  _OFIXEDBITMAP.reset();
  if (_OBITMAP) _OBITMAP->DESTROY();
}

WAITBOX::WAITBOX(const USUAL&, const USUAL& caption, const USUAL& text, const USUAL& seconds,
                 const USUAL& wrapWidth, const BOXPICTURE& picture, const USUAL& fixedWidth,
                 const USUAL& pictureRight, const USUAL& hideOnClose)
    : CHILDAPPWINDOW(nullptr) {
  _NWRAPWIDTH = wrapWidth.isNumeric() ? std::max<int32_t>(int32_t(wrapWidth.asLong()), 100) : 400;
  _LFIXEDWIDTH = fixedWidth.asLogic();
  _LPICTURERIGHT = pictureRight.asLogic();
  _LHIDEONCLOSE = hideOnClose.asLogic();
  ENABLEMAXBOX(false);
  ENABLEMINBOX(false);
  const BRUSH background(BOXSYSTEMCOLOR(user::COLOR_WINDOW));
  SETBACKGROUND(background);
  SETFONT(::FONT(0, 10, "Arial"));

  _OPICTURE.MAKE(this, picture, background);
  SETICON(_OPICTURE._LHASICON ? _OPICTURE._OICON : std::make_shared<::ICON>(4));

  _NSECONDS = seconds.isNumeric() && seconds.asFloat() > 0 ? int32_t(seconds.asLong()) : 0;
  _CCAPTIONPREFIX = caption.isString() ? caption.asString() : std::string();
  if (_NSECONDS > 0 && !_CCAPTIONPREFIX.empty()) _CCAPTIONPREFIX += " -- ";
  SETCAPTION(CAPTIONWITH(_NSECONDS));

  _OFIXEDTEXT = std::make_unique<FIXEDTEXT>(this, WAITTEXTID, POINT(0, 0), DIMENSION(0, 0));
  _OFIXEDTEXT->SETFONT(*FONT());
  _OFIXEDTEXT->SETBACKGROUND(background);
  // a plain left-aligned label of the lines as they were wrapped, "&" shown as it is
  _OFIXEDTEXT->SETDRAWSTYLE(user::SS_LEFTNOWORDWRAP | user::SS_NOPREFIX, true);
  if (text.isString()) SETTEXT(text);

  if (_NSECONDS > 0) {
    REGISTERTIMER(1);
    _NELAPSED = 0;
  }
}

WAITBOX::~WAITBOX() { WAITBOX::DESTROY(); }

std::string WAITBOX::CAPTIONWITH(int32_t remaining) const {
  // without a countdown a caption stands alone; without a caption the seconds do
  if (_NSECONDS <= 0 && !_CCAPTIONPREFIX.empty()) return _CCAPTIONPREFIX;
  return _CCAPTIONPREFIX + std::to_string(remaining);
}

void WAITBOX::SHOW() {
  if (HANDLE() == nullptr) return;
  if (!user::IsGuiThread()) {
    // a window can only be shown from the GUI thread; the message must not be lost
    std::fprintf(stderr, "%s: %s\n", CAPTION().c_str(), _OFIXEDTEXT ? _OFIXEDTEXT->CAPTION().c_str() : "");
    return;
  }
  CHILDAPPWINDOW::SHOW();
  user::PumpEvents();
}

WAITBOX& WAITBOX::SETTEXT(const USUAL& text) {
  if (HANDLE() == nullptr || !user::IsGuiThread()) return *this;
  std::string t = text.isString() ? text.asString() : std::string();
  if (sys::TrimBlanks(t).empty()) t = "Wait!";
  const BOXTEXTBLOCK block = BOXMEASURE(*this, BOXWRAPTEXT(*this, t, _NWRAPWIDTH));
  const bool picture = _OPICTURE.ANY();
  const int32_t pw = _OPICTURE._NWIDTH, ph = _OPICTURE._NHEIGHT;
  const int32_t column = _LFIXEDWIDTH ? _NWRAPWIDTH : block.WIDTH;

  DIMENSION client(column + 2 * WAITMARGIN + (picture ? pw + WAITMARGIN : 0), block.HEIGHT + 2 * WAITMARGIN);
  int32_t off = 0;
  if (picture && ph > client.HEIGHT) {
    // a taller picture sets the height; the text block stands in its middle
    off = (ph - (block.HEIGHT + 2 * WAITMARGIN)) / 2;
    client.HEIGHT = ph;
  }
  SETSIZE(BOXOUTERSIZE(*this, client));

  const int32_t textX = WAITMARGIN + (picture && !_LPICTURERIGHT ? pw + WAITMARGIN : 0);
  _OFIXEDTEXT->SETSIZE(DIMENSION(block.WIDTH, block.HEIGHT));
  _OFIXEDTEXT->SETORIGIN(POINT(textX, WAITMARGIN + off));
  _OFIXEDTEXT->SETCAPTION(block.TEXT());
  _OFIXEDTEXT->SHOW();
  if (picture) {
    const int32_t x = _LPICTURERIGHT ? WAITMARGIN + column + WAITMARGIN : WAITMARGIN;
    _OPICTURE.PLACE(POINT(x, WAITMARGIN + off + block.HEIGHT / 2 - ph / 2));
  }
  return *this;
}

WAITBOX& WAITBOX::RESETTIMER() {
  _NELAPSED = -1;
  if (user::IsGuiThread()) SETCAPTION(CAPTIONWITH(_NSECONDS));
  return *this;
}

void WAITBOX::TIMER() {
  CHILDAPPWINDOW::TIMER();
  ++_NELAPSED;
  // the close request comes once per countdown; the count goes on after it
  if (_NELAPSED == _NSECONDS) ENDWINDOW();
  else SETCAPTION(CAPTIONWITH(_NSECONDS - _NELAPSED));
}

bool WAITBOX::QUERYCLOSE(EVENT&) {
  if (!_LHIDEONCLOSE) return true;
  HIDE();
  return false;
}

void WAITBOX::DESTROY() {
  _OPICTURE.DESTROY();
  if (_OFIXEDTEXT) _OFIXEDTEXT->DESTROY();
  _OFIXEDTEXT.reset();
  CHILDAPPWINDOW::DESTROY();
}
