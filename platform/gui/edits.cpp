/*
 * Wraps the platform's edit, scroll bar and track bar controls. Each method sends one control
 * message to the window handle and reads the reply, and does nothing or returns zero while the
 * control has no window. The constructors pick the platform class and OR default styles into the
 * caller's style, so a caller can add bits but cannot remove those defaults.
 */
#include "platform/gui/edits.h"

#include <algorithm>

#include "platform/user/user.h"

void EDIT::SETREADONLY(bool on) {
  using namespace user;
  if (_hwnd != nullptr) SendMessageA(_hwnd, EM_SETREADONLY, on ? TRUE : FALSE, 0);
}

// Reads the style bit, which EM_SETREADONLY also sets and clears, so the result agrees with
// SETREADONLY.
bool EDIT::READONLY() const { return (GETSTYLE() & user::ES_READONLY) != 0; }

void EDIT::SETTEXTLIMIT(int characters) {
  // A negative count is sent as 0.
  if (_hwnd != nullptr) SendMessageA(_hwnd, user::EM_LIMITTEXT, user::WPARAM(std::max(0, characters)), 0);
}

EDIT::RANGE EDIT::SELECTION() const {
  using namespace user;
  RANGE r;
  if (_hwnd == nullptr) return r;
  DWORD from = 0, to = 0;
  // EM_GETSEL writes the two character offsets into the DWORDs passed by address; without a window
  // the result is {0, 0}.
  SendMessageA(_hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  r.START = int(from);
  r.FINISH = int(to);
  return r;
}

void EDIT::SETSELECTION(RANGE range) {
  using namespace user;
  // Sent as given; in the platform's convention a START of -1 drops the selection, and {0, -1}
  // selects the whole text.
  if (_hwnd != nullptr) SendMessageA(_hwnd, EM_SETSEL, WPARAM(range.START), LPARAM(range.FINISH));
}

// ES_AUTOHSCROLL lets the text scroll past the visible width; the border, client edge and tab stop
// are always on.
SINGLELINEEDIT::SINGLELINEEDIT(WINDOW* owner, CONTROLID id, std::optional<::POINT> origin,
                               std::optional<DIMENSION> size, uint32_t style)
    : EDIT(owner, id, origin, size, "EDIT", user::ES_AUTOHSCROLL | user::WS_BORDER | user::WS_TABSTOP | style,
           user::WS_EX_CLIENTEDGE) {}

// Multi-line, with vertical auto-scroll and a scroll bar; as with the single-line edit, the style
// argument only adds bits.
MULTILINEEDIT::MULTILINEEDIT(WINDOW* owner, CONTROLID id, std::optional<::POINT> origin,
                             std::optional<DIMENSION> size, uint32_t style)
    : EDIT(owner, id, origin, size, "EDIT",
           user::ES_MULTILINE | user::ES_AUTOVSCROLL | user::WS_VSCROLL | user::WS_BORDER |
               user::WS_TABSTOP | style,
           user::WS_EX_CLIENTEDGE) {}

SCROLLBAR::SCROLLBAR(WINDOW* owner, CONTROLID id, std::optional<::POINT> origin,
                     std::optional<DIMENSION> size, uint32_t style)
    : CONTROL(owner, id, origin, size, "SCROLLBAR", style) {}

void SCROLLBAR::SETRANGE(int minimum, int maximum) {
  using namespace user;
  // The range changes without a redraw of the bar, whereas SETTHUMBPOSITION passes TRUE to redraw
  // it.
  if (_hwnd != nullptr) SendMessageA(_hwnd, SBM_SETRANGE, WPARAM(minimum), LPARAM(maximum));
}
int SCROLLBAR::THUMBPOSITION() const { return _hwnd ? int(SendMessageA(_hwnd, user::SBM_GETPOS, 0, 0)) : 0; }
void SCROLLBAR::SETTHUMBPOSITION(int position) {
  using namespace user;
  if (_hwnd != nullptr) SendMessageA(_hwnd, SBM_SETPOS, WPARAM(position), TRUE);
}

// Every slider is made a tab stop.
SLIDER::SLIDER(WINDOW* owner, CONTROLID id, std::optional<::POINT> origin,
               std::optional<DIMENSION> size, uint32_t style)
    : CONTROL(owner, id, origin, size, "msctls_trackbar32", style | user::WS_TABSTOP) {}

void SLIDER::SETRANGE(int minimum, int maximum) {
  using namespace user;
  // Both limits travel in one LPARAM as 16-bit halves, so each must fit in 16 bits; TRUE redraws
  // the slider.
  if (_hwnd != nullptr) SendMessageA(_hwnd, TBM_SETRANGE, TRUE, MAKELPARAM(minimum, maximum));
}
int SLIDER::RANGEMIN() const { return _hwnd ? int(SendMessageA(_hwnd, user::TBM_GETRANGEMIN, 0, 0)) : 0; }
int SLIDER::RANGEMAX() const { return _hwnd ? int(SendMessageA(_hwnd, user::TBM_GETRANGEMAX, 0, 0)) : 0; }
void SLIDER::SETBLOCKSIZE(int size) {
  if (_hwnd != nullptr) SendMessageA(_hwnd, user::TBM_SETPAGESIZE, 0, user::LPARAM(size));
}
int SLIDER::BLOCKSIZE() const { return _hwnd ? int(SendMessageA(_hwnd, user::TBM_GETPAGESIZE, 0, 0)) : 0; }
void SLIDER::CLEARTICKS() {
  if (_hwnd != nullptr) SendMessageA(_hwnd, user::TBM_CLEARTICS, user::TRUE, 0);
}
bool SLIDER::SETTICKPOS(int position) {
  using namespace user;
  // TBM_SETTIC reports whether the mark was placed.
  return _hwnd != nullptr && SendMessageA(_hwnd, TBM_SETTIC, 0, LPARAM(position)) != FALSE;
}
std::vector<int> SLIDER::TICKPOSITIONS() const {
  using namespace user;
  std::vector<int> ticks;
  if (_hwnd == nullptr) return ticks;
  // the count includes the marks of the first and the last value
  const LRESULT count = SendMessageA(_hwnd, TBM_GETNUMTICS, 0, 0);
  // TBM_GETTIC indexes only the inner marks, so a count of 5 reads indices 0 to 2 and returns
  // three values; a count of 2 or less returns none.
  for (LRESULT i = 0; i + 2 < count; ++i) ticks.push_back(int(SendMessageA(_hwnd, TBM_GETTIC, WPARAM(i), 0)));
  return ticks;
}
int SLIDER::THUMBPOSITION() const { return _hwnd ? int(SendMessageA(_hwnd, user::TBM_GETPOS, 0, 0)) : 0; }
void SLIDER::SETTHUMBPOSITION(int position) {
  using namespace user;
  if (_hwnd != nullptr) SendMessageA(_hwnd, TBM_SETPOS, TRUE, LPARAM(position));
}

// TBS_VERT is stripped from the caller's style, so the slider stays horizontal whatever style is
// passed.
HORIZONTALSLIDER::HORIZONTALSLIDER(WINDOW* owner, CONTROLID id, std::optional<::POINT> origin,
                                   std::optional<DIMENSION> size, uint32_t style)
    : SLIDER(owner, id, origin, size, user::TBS_HORZ | (style & ~user::TBS_VERT)) {}
