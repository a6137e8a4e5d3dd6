/*
 * Runs a status bar control along its owner's lower edge. `_texts` holds the message area at index
 * 0 and each added item after it. `applyParts` turns the item widths into part edges and resends
 * every text whenever the layout or the item list changes. One one-second timer, set in the
 * constructor, drives both the clock item and the second count that lets a message of kind 2 to 4
 * time out. `SETMESSAGE` decides by kind whether a text shows at once or is only remembered, and
 * `SHOWFROMKIND` falls back to the highest remembered kind below.
 */
#include "platform/gui/status_bar.h"

#include <algorithm>
#include <ctime>

#include "platform/gui/window.h"
#include "platform/user/user.h"

namespace {

// The only timer the bar sets; DISPATCH handles WM_TIMER with this identifier itself and passes
// other timers on to the base.
constexpr user::UINT CLOCKTIMER = 1;
const SYMBOL MESSAGEAREA("MESSAGEAREA");
const SYMBOL CLOCKITEM("SB_TIME");

}  // namespace

STATUSBAR::STATUSBAR(WINDOW* owner)
    : CONTROL(owner, owner ? owner->HANDLE() : nullptr, 0, "msctls_statusbar32", 0) {
  // Index 0 is the message area, so SETTEXT and GETTEXT on MESSAGEAREA work before any item is
  // added.
  _texts.assign(1, std::string());
  // SETMESSAGE, TIMEOUTEXPIRED and SHOWFROMKIND each return at once while this is empty, so
  // engaging it here switches the message kinds on.
  _AMESSAGES.emplace();
  // Without a window no timer is set, so neither the clock nor the time-out count ever advances.
  if (_hwnd != nullptr) SetTimer(_hwnd, CLOCKTIMER, 1000);
}

int STATUSBAR::BARHEIGHT() const {
  // At least 22 pixels, else the text height plus 8; e.g. a text 18 high gives a bar 26 high.
  return std::max(22, SIZETEXT("Mg").HEIGHT + 8);
}

void STATUSBAR::LAYOUT() {
  if (_hwnd == nullptr) return;
  user::RECT r;
  // The bar spans the full width of the parent's client area and sits flush against its bottom.
  GetClientRect(GetParent(_hwnd), &r);
  const int h = BARHEIGHT();
  MoveWindow(_hwnd, 0, r.bottom - h, r.right, h, user::TRUE);
  applyParts();
}

void STATUSBAR::applyParts() {
  using namespace user;
  if (_hwnd == nullptr) return;
  RECT r;
  GetClientRect(_hwnd, &r);
  std::vector<int> rights;
  int fixed = 0;
  for (const STATUSBARITEM& i : _items) fixed += i.WIDTH;
  // The items take their fixed widths from the right and the message area gets what remains, never
  // less than 0; e.g. a client 500 wide with items 100 and 65 gives edges 335, 435, 500.
  int x = std::max(0, int(r.right) - fixed);
  rights.push_back(x);
  for (const STATUSBARITEM& i : _items) {
    x += i.WIDTH;
    rights.push_back(x);
  }
  // The last edge -1 stretches the rightmost part to the bar's end; with no items that part is the
  // message area.
  rights.back() = -1;
  SendMessageA(_hwnd, SB_SETPARTS, WPARAM(rights.size()), reinterpret_cast<LPARAM>(rights.data()));
  // Resends every stored text after the parts are set; `_texts` has one entry per part, in the
  // same order as `rights`.
  for (std::size_t i = 0; i < _texts.size(); ++i)
    SendMessageA(_hwnd, SB_SETTEXTA, WPARAM(i), reinterpret_cast<LPARAM>(_texts[i].c_str()));
}

void STATUSBAR::DISPLAYMESSAGE() { applyParts(); }

void STATUSBAR::ADDITEM(const STATUSBARITEM& item) {
  _items.push_back(item);
  // Keeps `_texts` one longer than `_items`, so the text of item i sits at index i+1.
  _texts.emplace_back();
  applyParts();
}

void STATUSBAR::SETTEXT(const std::string& text, const SYMBOL& item) {
  using namespace user;
  std::size_t index = 0;
  if (!(item == MESSAGEAREA)) {
    // Starts past the last index so an unknown symbol returns without change; with duplicate names
    // the last match wins.
    index = _items.size() + 1;
    for (std::size_t i = 0; i < _items.size(); ++i)
      if (_items[i].NAME == item) index = i + 1;
    if (index > _items.size()) return;  // no such item
  }
  _texts[index] = text;
  if (_hwnd != nullptr)
    SendMessageA(_hwnd, SB_SETTEXTA, WPARAM(index), reinterpret_cast<LPARAM>(_texts[index].c_str()));
}

std::string STATUSBAR::GETTEXT(const SYMBOL& item) const {
  if (item == MESSAGEAREA) return _texts[0];
  for (std::size_t i = 0; i < _items.size(); ++i)
    if (_items[i].NAME == item) return _texts[i + 1];
  return {};
}

void STATUSBAR::DISPLAYTIME() {
  // A second call adds no second clock item.
  if (_clock) return;
  _clock = true;
  ADDITEM(STATUSBARITEM(CLOCKITEM, 65));
  // the clock shows the time at once, not only from its first tick
  showTime();
}

void STATUSBAR::showTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the local `tm` rather than a shared static one.
  localtime_r(&now, &local);
  char buf[16];
  // hh:mm:ss is eight characters plus the terminator, well within the 16 bytes.
  std::strftime(buf, sizeof buf, "%H:%M:%S", &local);
  SETTEXT(buf, CLOCKITEM);
}

void STATUSBAR::SHOWINAREA(const std::string& text, int kind) {
  SETTEXT(text);
  // Records the kind now shown and restarts the second count that DISPATCH compares against
  // TIMEOUT.
  _NSHOWNKIND = kind;
  _NTIMEOUTCOUNT = 0;
}

void STATUSBAR::SETMESSAGE(const USUAL& text, const USUAL& kindArg) {
  if (text.isNil() || !_AMESSAGES) return;
  // A missing kind means 1; kinds outside 1 to 4 are dropped without anything being remembered.
  const int kind = kindArg.isNil() ? 1 : int(kindArg.asLong());
  if (kind < 1 || kind > 4) return;
  const std::string t = text.asString();
  // Keeps the last text of each kind, even an empty one, as that kind's text property.
  _AKINDTEXTS[std::size_t(kind - 1)] = t;
  // Beeps only for an error message that holds something other than spaces.
  if (kind == 4 && ERRORMESSAGEBEEP && t.find_first_not_of(' ') != std::string::npos)
    user::MessageBeep(0xFFFFFFFFu);
  // A kind below the shown one is only remembered, and only when non-empty, so it shows once the
  // higher one gives way; e.g. kind 1 arriving while kind 3 shows waits in slot 0.
  if (kind < _NSHOWNKIND) {
    if (!t.empty()) (*_AMESSAGES)[std::size_t(kind - 1)] = t;
  } else if (!t.empty() || kind == 1) {
    (*_AMESSAGES)[std::size_t(kind - 1)] = t;
    // Kind 1 shows even when empty, so clearing the permanent text blanks the area.
    SHOWINAREA(t, kind);
  } else {
    // an empty message of the shown kind clears it: what lies below shows again
    (*_AMESSAGES)[std::size_t(kind - 1)].clear();
    SHOWFROMKIND(kind - 1);
  }
  // Every message of kind 2 to 4 arms the time-out when TIMEOUT is set, whether or not it was
  // shown.
  if (kind >= 2 && TIMEOUT >= 1) _LTIMEOUTPENDING = true;
}

void STATUSBAR::TIMEOUTEXPIRED() {
  // Only a shown kind of 2 or more times out; the permanent text stays.
  if (!_AMESSAGES || _NSHOWNKIND < 2) return;
  (*_AMESSAGES)[std::size_t(_NSHOWNKIND - 1)].clear();
  SHOWFROMKIND(_NSHOWNKIND - 1);
}

void STATUSBAR::SHOWFROMKIND(int kind) {
  if (!_AMESSAGES) return;
  // Clamps to 4 and walks down past empty slots; e.g. SHOWFROMKIND(3) with kinds 3 and 2 empty and
  // kind 1 set shows kind 1, and all slots empty shows nothing as kind 0.
  int n = std::min(kind, 4);
  while (n >= 1 && (*_AMESSAGES)[std::size_t(n - 1)].empty()) --n;
  SHOWINAREA(n >= 1 ? (*_AMESSAGES)[std::size_t(n - 1)] : std::string(), std::max(n, 0));
}

intptr_t STATUSBAR::DISPATCH(EVENT& e) {
  if (e.MESSAGE == user::WM_TIMER && e.WPARAM == CLOCKTIMER) {
    if (_clock) showTime();
    // Counts ticks since SHOWINAREA last reset the count; the message expires on the tick that
    // reaches TIMEOUT, e.g. about five seconds after it showed for TIMEOUT 5.
    ++_NTIMEOUTCOUNT;
    if (_LTIMEOUTPENDING && TIMEOUT >= 1 && _NTIMEOUTCOUNT >= TIMEOUT) {
      _LTIMEOUTPENDING = false;
      TIMEOUTEXPIRED();
    }
    return 0;
  }
  // A resize recomputes the part edges before the base sees the message.
  if (e.MESSAGE == user::WM_SIZE) applyParts();
  return CONTROL::DISPATCH(e);
}
