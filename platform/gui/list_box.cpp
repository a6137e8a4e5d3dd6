/*
 * Wraps the platform list box and keeps _values beside it, one program value per entry in the
 * control's order. Entry numbers count from 1 here and from 0 in the control. Entries added or
 * removed here go through ADDITEM or CLEAR, which change the control and _values together.
 */
#include "platform/gui/list_box.h"

#include "platform/user/user.h"

LISTBOX::LISTBOX(WINDOW* owner, CONTROLID id, std::optional<::POINT> origin,
                 std::optional<DIMENSION> size, uint32_t style)
    : TEXTCONTROL(owner, id, origin, size, "LISTBOX",
                  user::LBS_NOTIFY | user::WS_VSCROLL | user::WS_BORDER | user::WS_TABSTOP | style,
                  user::WS_EX_CLIENTEDGE) {
  // a list of the form template may hold entries already; they carry their texts as values
  for (int n = 1; n <= ITEMCOUNT(); ++n) _values.emplace_back(GETITEM(n));
}

void LISTBOX::FILLUSING(const ARRAY& aContents) {
  CLEAR();
  for (const USUAL& entry : aContents.items()) {
    if (entry.isArray()) {
      const ARRAY pair = entry.asArray();
      // ARRAY indices count from 1 here. {"Red", 7} shows Red with the value 7, and {"Red"}
      // carries its text as its value.
      const std::string text = pair.size() >= 1 ? pair[1].asString() : std::string();
      ADDITEM(text, pair.size() >= 2 ? pair[2] : USUAL(text));
    } else {
      ADDITEM(entry.asString(), entry);
    }
  }
}

int LISTBOX::ADDITEM(const std::string& cText, const USUAL& uValue) {
  using namespace user;
  if (_hwnd == nullptr) return 0;
  const LRESULT index = SendMessageA(_hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cText.c_str()));
  // A negative result is the control's error; nothing is stored and 0 is returned.
  if (index < 0) return 0;
  // The value goes where the control put the text, which need not be the end. If LB_ADDSTRING
  // returns 2, the value is inserted at _values[2] and the entry number is 3.
  _values.insert(_values.begin() + index, uValue);
  return int(index) + 1;
}

void LISTBOX::CLEAR() {
  if (_hwnd != nullptr) SendMessageA(_hwnd, user::LB_RESETCONTENT, 0, 0);
  _values.clear();
}

int LISTBOX::ITEMCOUNT() const { return _hwnd ? int(SendMessageA(_hwnd, user::LB_GETCOUNT, 0, 0)) : 0; }

std::string LISTBOX::GETITEM(int n) const {
  using namespace user;
  if (_hwnd == nullptr || n < 1 || n > ITEMCOUNT()) return {};
  const LRESULT length = SendMessageA(_hwnd, LB_GETTEXTLEN, WPARAM(n - 1), 0);
  if (length < 0) return {};
  // The buffer has one more byte for the terminating zero the control writes, which is cut off
  // afterwards.
  std::string text(size_t(length) + 1, '\0');
  SendMessageA(_hwnd, LB_GETTEXT, WPARAM(n - 1), reinterpret_cast<LPARAM>(text.data()));
  text.resize(size_t(length));
  return text;
}

USUAL LISTBOX::GETITEMVALUE(int n) const {
  if (n < 1 || size_t(n) > _values.size()) return NIL;
  return _values[size_t(n) - 1];
}

int LISTBOX::CURRENTITEMNO() const {
  if (_hwnd == nullptr) return 0;
  const user::LRESULT index = SendMessageA(_hwnd, user::LB_GETCURSEL, 0, 0);
  return index < 0 ? 0 : int(index) + 1;
}

void LISTBOX::SETCURRENTITEMNO(int n) {
  using namespace user;
  if (_hwnd == nullptr) return;
  const bool inside = n >= 1 && n <= ITEMCOUNT();
  // A wParam of -1 clears the selection.
  SendMessageA(_hwnd, LB_SETCURSEL, inside ? WPARAM(n - 1) : WPARAM(-1), 0);
}

std::string LISTBOX::CURRENTITEM() const { return GETITEM(CURRENTITEMNO()); }

USUAL LISTBOX::VALUE() const { return GETITEMVALUE(CURRENTITEMNO()); }
