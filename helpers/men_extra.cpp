/*
 * Builds a window menu, its accelerators and an optional toolbar from a table with one row per
 * item, and treats that table as the record of each item's check and disable state. INIT turns row
 * numbers into item IDs, gathers items into popups under header rows, and makes accelerators and
 * toolbar buttons. Unless language 0 is chosen, it then calls SPRACHE, which sets captions and
 * descriptions from a text set and gives each popup level distinct mnemonics. CHANGEITEM and
 * CHANGEALL update a row and notify the menu and the toolbar only when the value really changes.
 */
#include "helpers/men_extra.h"

#include <map>
#include <set>
#include <vector>

#include "helpers/fast_string.h"
#include "platform/sys/code_page.h"

namespace {

constexpr std::size_t COLUMNS = 9;

// Code points of a UTF-8 text and back: mnemonics are letters, not bytes.
std::u32string decodeUtf8(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte sets the length: one byte below 0x80, two for 110xxxxx, three for 1110xxxx,
    // four for 11110xxx. Any other byte, or a sequence cut off by the end of the text, stands
    // alone as its own value; 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + std::size_t(len) > s.size()) len = 1;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + std::size_t(k)]) & 0x3F);
    out.push_back(cp);
    i += std::size_t(len);
  }
  return out;
}

std::string encodeUtf8(const std::u32string& s) {
  std::string out;
  for (char32_t cp : s) sys::AppendUtf8(out, cp);
  return out;
}

// Lower case as the ANSI code page knows it: A-Z and the accented capitals U+00C0-U+00DE
// (without the multiplication sign).
char32_t lower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

// A digit, a letter a-z or a lower-case accented character (0xDF-0xFF of the code page).
bool isMnemonic(char32_t lowered) {
  return !FASTANSISELECT(encodeUtf8(std::u32string(1, lowered)), 1104).empty();
}

std::u32string withoutMarks(const std::u32string& s) {
  std::u32string out;
  for (char32_t c : s)
    if (c != U'&') out.push_back(c);
  return out;
}

// Keys match only when their types are equal too, so the string "1" and the number 1 name
// different rows.
bool sameKey(const USUAL& a, const USUAL& b) { return a.type() == b.type() && a == b; }

bool isMinusOne(const USUAL& v) { return v.isNumeric() && v.asFloat() == -1.0; }

// Padding for short rows: column 2 gets a placeholder symbol, columns 4 and 5 (checked, disabled)
// get false, and every other column gets NIL.
USUAL defaultOf(std::size_t column) {
  switch (column) {
    case 2: return SYMBOL("DUMMY");
    case 4:
    case 5: return false;
    default: return NIL;
  }
}

}  // namespace

MENEXTBR::MENEXTBR() {
  LOCATION = 0;
  BORDERSTYLE = 2;
  BUTTONSTYLE = 1;
  GAPSIZE = 0;
  SEPARATORSIZE = 10;
  ENABLEBANDS(true);
}

ARRAY MENUEXTRA::ROW(std::size_t n) const {
  // Rows are numbered from 1; a number out of range, or a row that is not a list, reads as an
  // empty row.
  if (n < 1 || n > _AMENUDEF.size() || !_AMENUDEF[n].isArray()) return ARRAY();
  return _AMENUDEF[n].asArray();
}

int MENUEXTRA::ITEMIDOF(std::size_t n) const {
  return n >= 1 && n <= _AITEMID.size() ? int(_AITEMID[n].asLong()) : -1;
}

std::size_t MENUEXTRA::ROWOFKEY(const USUAL& key) const {
  for (std::size_t n = 1; n <= _AMENUDEF.size(); ++n) {
    const ARRAY row = ROW(n);
    if (row.size() >= 1 && sameKey(row[1], key)) return n;
  }
  return 0;
}

MENUEXTRA& MENUEXTRA::INIT(OBJECT* owner, ARRAY table, const USUAL& language, const USUAL& textSets,
                           const USUAL& autoUpdate, const USUAL& toolBarBitmap, const USUAL& shortcutMode) {
  using namespace user;
  _OOWNER = owner;
  _AMENUDEF = table;
  _ATEXTSETS = ARRAY();
  _AITEMID = ARRAY();

  // A list whose first element is not a list is one text set; otherwise sets are taken in order up
  // to the first that is not a non-empty list.
  if (textSets.isArray()) {
    const ARRAY sets = textSets.asArray();
    if (sets.size() >= 1 && !sets[1].isArray()) {
      _ATEXTSETS.add(sets);
    } else {
      for (std::size_t k = 1; k <= sets.size(); ++k) {
        if (!sets[k].isArray() || sets[k].asArray().size() == 0) break;
        _ATEXTSETS.add(sets[k]);
      }
    }
  }
  int64_t lang = language.isNumeric() ? language.asLong() : -1;
  // A missing, negative or too large language falls back to 1; 0 stays 0, and then no texts are
  // applied below.
  if (!language.isNumeric() || lang < 0 || lang > int64_t(_ATEXTSETS.size())) lang = 1;
  _WSHORTCUT = shortcutMode.isNumeric() ? uint16_t(shortcutMode.asLong()) : 1;

  // item IDs: a row that is not a non-empty list cannot name an item and counts as a separator
  for (std::size_t n = 1; n <= _AMENUDEF.size(); ++n) {
    const ARRAY row = ROW(n);
    // Row n gets MENUEXTRA_FIRSTID + n, so row 3 gets MENUEXTRA_FIRSTID + 3; an empty row or a key
    // of -1 marks a separator and gets -1.
    _AITEMID.add(row.size() == 0 || isMinusOne(row[1]) ? -1 : MENUEXTRA_FIRSTID + int(n));
  }

  const bool bitmapGiven = toolBarBitmap.isString();
  bool ownBitmap = false, toolBar = false;
  for (std::size_t n = 1; n <= _AMENUDEF.size(); ++n) {
    ARRAY row = ROW(n);
    if (row.size() == 0) continue;
    for (std::size_t c = row.size() + 1; c <= COLUMNS; ++c) row.add(defaultOf(c));
    // A negative column 9 names a picture of the bitmap passed in, so it is dropped when no bitmap
    // name was given; any number still left asks for a toolbar.
    if (row[9].isNumeric()) {
      if (row[9].asFloat() < 0 && !bitmapGiven) row[9] = NIL;
      else if (row[9].asFloat() < 0) ownBitmap = true;
      if (!row[9].isNil()) toolBar = true;
    } else {
      row[9] = NIL;
    }
  }

  // popups and items
  auto* popup = new MENU();
  std::size_t header = 0;
  // A popup with neither a header nor items is deleted; any other popup gets a closing empty item
  // and, when it has a header, is registered under that header's ID, label and column-3 number.
  auto closePopup = [&]() {
    if (header == 0 && GetMenuItemCount(popup->HANDLE()) == 0) {
      delete popup;
      return;
    }
    MENU::APPENDITEM(popup, "");
    if (header != 0) {
      const ARRAY h = ROW(header);
      MENU::REGISTERITEM(ITEMIDOF(header), ::HYPERLABEL(SYMBOL(h[2].asString())), HANDLE(), int(h[3].asLong()));
    }
  };
  for (std::size_t n = 1; n <= _AMENUDEF.size(); ++n) {
    const ARRAY row = ROW(n);
    // A row with a numeric column 3 closes the popup built so far and starts a new one, except in
    // row 1, where nothing has been built yet.
    if (row.size() == 0 || isMinusOne(row[1])) {
      popup->APPENDITEM(-1);
    } else if (row[3].isNumeric()) {
      if (n != 1) {
        closePopup();
        popup = new MENU();
      }
      header = n;
    } else {
      popup->APPENDITEM(ITEMIDOF(n), ::HYPERLABEL(SYMBOL(row[2].asString())));
    }
  }
  closePopup();

  // accelerators: every row with a key, so that every shortcut the menu shows works
  std::vector<ACCEL> entries;
  for (std::size_t n = 1; n <= _AMENUDEF.size(); ++n) {
    const ARRAY row = ROW(n);
    if (row.size() < 6 || !row[6].isNumeric()) continue;
    ACCEL a;
    a.key = WORD(row[6].asLong());
    a.fVirt = BYTE(FVIRTKEY | (row[7].isNumeric() ? row[7].asLong() : 0));
    // The command is the ID of the first row with this key, so rows that share a key all trigger
    // that one row.
    a.cmd = WORD(SUCHEITEM(row[1]));
    entries.push_back(a);
  }
  if (!entries.empty()) {
    _PACCEL = CreateAcceleratorTableA(entries.data(), int(entries.size()));
    SETACCELERATOR(new MENUEXACC(_PACCEL));
  }

  if (autoUpdate.isNumeric()) SETAUTOUPDATE(int(autoUpdate.asLong()));

  if (lang > 0) SPRACHE(lang);
  auto* window = dynamic_cast<APPWINDOW*>(_OOWNER);
  if (window != nullptr && window->MENUOBJECT() != this) ATTACHTOOWNER();

  if (toolBar && window != nullptr) {
    auto* bar = new MENEXTBR();
    window->SETTOOLBAR(bar);
    BITMAP bitmap;
    if (ownBitmap) bitmap.SETHANDLE(LOADBITMAPRESOURCE(RESOURCEID(toolBarBitmap.asString()), LR_LOADMAP3DCOLORS));
    bool pendingSeparator = false;
    // Buttons from the bitmap passed in are numbered from 133 up, since the counter is raised
    // before each use.
    int button = 132;
    for (std::size_t n = 1; n <= _AMENUDEF.size(); ++n) {
      const ARRAY row = ROW(n);
      if (row.size() < COLUMNS) continue;
      // A header with a positive column 3 puts one separator before the next button rather than at
      // once, so several headers in a row give one separator and none is left trailing.
      if (row[3].isNumeric() && row[3].asFloat() > 0) pendingSeparator = true;
      if (row[9].isNil()) continue;
      if (pendingSeparator) {
        bar->APPENDITEM(0);
        pendingSeparator = false;
      }
      const int image = int(row[9].asLong());
      if (image >= 0) {
        bar->APPENDITEM(image, ITEMIDOF(n));
      } else if (ownBitmap) {
        ++button;
        bar->APPENDITEM(button, ITEMIDOF(n), bitmap, -image);
      }
    }
  }
  return *this;
}

void MENUEXTRA::ATTACHTOOWNER() {
  if (auto* window = dynamic_cast<APPWINDOW*>(_OOWNER)) window->SETMENU(this);
}

TOOLBAR* MENUEXTRA::OWNERTOOLBAR() const {
  auto* window = dynamic_cast<APPWINDOW*>(_OOWNER);
  return window ? window->TOOLBAROBJECT() : nullptr;
}

void MENUEXTRA::DESTROY() {
  MENU::DESTROY();
  DestroyAcceleratorTable(_PACCEL);
  _AMENUDEF = ARRAY();
  _AITEMID = ARRAY();
  _ATEXTSETS = ARRAY();
  _OOWNER = nullptr;
  _PACCEL = nullptr;
}

int MENUEXTRA::SUCHEITEM(const USUAL& key) const {
  const std::size_t n = ROWOFKEY(key);
  // The ID is narrowed to a signed 16-bit value, the width of an accelerator command; -1 when no
  // row has the key.
  return n == 0 ? -1 : int(int16_t(ITEMIDOF(n)));
}

void MENUEXTRA::TELL(std::size_t n, std::size_t column, bool to) {
  const int id = ITEMIDOF(n);
  const ARRAY row = ROW(n);
  // The toolbar is told only about rows that have a button in column 9.
  TOOLBAR* bar = row.size() >= COLUMNS && !row[9].isNil() ? OWNERTOOLBAR() : nullptr;
  if (column == 4) {
    if (to) MENU::CHECKITEM(id); else MENU::UNCHECKITEM(id);
    if (bar) { if (to) bar->CLICKITEM(id); else bar->UNCLICKITEM(id); }
  } else {
    if (to) MENU::DISABLEITEM(id); else MENU::ENABLEITEM(id);
    if (bar) { if (to) bar->DISABLEITEM(id); else bar->ENABLEITEM(id); }
  }
}

MENUEXTRA& MENUEXTRA::CHANGEITEM(const USUAL& key, std::size_t column, bool to) {
  const int id = SUCHEITEM(key);
  if (id == -1) return *this;
  for (std::size_t n = 1; n <= _AITEMID.size(); ++n) {
    if (ITEMIDOF(n) != id) continue;
    ARRAY row = ROW(n);
    if (row.size() < column) return *this;
    // the row is the state of record: the platform hears only of a change
    if (row[column].asLogic() == to) return *this;
    row[column] = to;
    TELL(n, column, to);
    return *this;
  }
  return *this;
}

MENUEXTRA& MENUEXTRA::CHECKITEM(const USUAL& key) { return CHANGEITEM(key, 4, true); }
MENUEXTRA& MENUEXTRA::UNCHECKITEM(const USUAL& key) { return CHANGEITEM(key, 4, false); }
MENUEXTRA& MENUEXTRA::DISABLEITEM(const USUAL& key) { return CHANGEITEM(key, 5, true); }
MENUEXTRA& MENUEXTRA::ENABLEITEM(const USUAL& key) { return CHANGEITEM(key, 5, false); }

bool MENUEXTRA::ISCHECKED(const USUAL& key) const {
  const ARRAY row = ROW(ROWOFKEY(key));
  return row.size() >= 4 && row[4].isLogic() && row[4].asLogic();
}

bool MENUEXTRA::ISDISABLED(const USUAL& key) const {
  const ARRAY row = ROW(ROWOFKEY(key));
  return row.size() >= 5 && row[5].isLogic() && row[5].asLogic();
}

void MENUEXTRA::CHANGEALL(bool disable) {
  for (std::size_t n = 1; n <= _AMENUDEF.size(); ++n) {
    ARRAY row = ROW(n);
    // Rows without a column 5 are skipped, and rows already in the wanted state are not reported
    // again.
    if (row.size() < 5 || row[5].asLogic() == disable) continue;
    row[5] = disable;
    TELL(n, 5, disable);
  }
}

MENUEXTRA& MENUEXTRA::DISABLEALLITEMS() {
  CHANGEALL(true);
  return *this;
}

MENUEXTRA& MENUEXTRA::ENABLEALLITEMS() {
  CHANGEALL(false);
  return *this;
}

MENUEXTRA& MENUEXTRA::SPRACHEARRAY(const USUAL& textSet) {
  if (!textSet.isArray()) return *this;
  _ATEXTSETS = ARRAY{textSet};
  return SPRACHE(1);
}

MENUEXTRA& MENUEXTRA::SHORTCUT(const USUAL& mode) {
  _WSHORTCUT = uint16_t(mode.asLong());
  return *this;
}

MENUEXTRA& MENUEXTRA::SPRACHE(const USUAL& number) {
  const int64_t k = number.isNumeric() ? number.asLong() : 0;
  if (k < 1 || k > int64_t(_ATEXTSETS.size())) return *this;
  const ARRAY set = _ATEXTSETS[std::size_t(k)].asArray();
  const std::size_t rows = _AMENUDEF.size();

  // each row's level (-1 the bar, popups 0, 1, ... by their headers) and its text element; an
  // element the set lacks, or one that is not a list, reads as empty texts
  std::vector<int> level(rows + 1, 0);
  std::vector<ARRAY> element(rows + 1);
  int popup = 0;
  for (std::size_t n = 1; n <= rows; ++n) {
    const ARRAY row = ROW(n);
    if (row.size() < COLUMNS || isMinusOne(row[1])) continue;
    // Headers stand on the menu bar at level -1; each item takes the number of headers seen before
    // it, so items ahead of any header are level 0.
    if (row[3].isNumeric()) {
      ++popup;
      level[n] = -1;
    } else {
      level[n] = popup;
    }
    if (n <= set.size() && set[n].isArray()) {
      element[n] = set[n].asArray();
      while (element[n].size() < 2) element[n].add(std::string());
    } else {
      element[n] = ARRAY{std::string(), std::string()};
    }
  }
  auto separator = [&](std::size_t n) {
    const ARRAY row = ROW(n);
    return row.size() < COLUMNS || isMinusOne(row[1]);
  };

  std::map<int, std::set<char32_t>> used, first;
  for (std::size_t n = 1; n <= rows; ++n) {
    if (separator(n)) continue;
    std::u32string caption = decodeUtf8(element[n][1].asString());
    // Mode 1 keeps an author's & when the character after it is a mnemonic not yet used at this
    // level; otherwise, and in every other mode, all & marks are removed.
    if (_WSHORTCUT == 1 && !caption.empty()) {
      const std::size_t amp = caption.find(U'&');
      if (amp != std::u32string::npos) {
        const bool has = amp + 1 < caption.size();
        const char32_t c = has ? lower(caption[amp + 1]) : 0;
        if (!has || !isMnemonic(c) || used[level[n]].count(c)) caption = withoutMarks(caption);
        else used[level[n]].insert(c);
      }
    } else {
      caption = withoutMarks(caption);
    }
    // Captions still without a mark record their first character, which the second pass avoids at
    // other positions on the same level.
    if (_WSHORTCUT >= 1 && caption.find(U'&') == std::u32string::npos && !caption.empty())
      first[level[n]].insert(lower(caption[0]));
    element[n][1] = encodeUtf8(caption);
  }

  for (std::size_t n = 1; n <= rows; ++n) {
    if (separator(n)) continue;
    const ARRAY row = ROW(n);
    std::u32string caption = decodeUtf8(element[n][1].asString());
    // Each caption without a mark gets & before its first free mnemonic: at one level, "File" and
    // "Format" become "&File" and "F&ormat", because f is taken by then. Mode 0 adds no marks.
    if (_WSHORTCUT >= 1 && !caption.empty() && caption.find(U'&') == std::u32string::npos) {
      for (std::size_t i = 0; i < caption.size(); ++i) {
        const char32_t c = lower(caption[i]);
        if (!isMnemonic(c)) continue;
        if (i > 0 && first[level[n]].count(c)) continue;
        if (used[level[n]].count(c)) continue;
        used[level[n]].insert(c);
        caption.insert(i, 1, U'&');
        break;
      }
    }
    element[n][1] = encodeUtf8(caption);

    const int id = ITEMIDOF(n);
    ::HYPERLABEL label(SYMBOL(row[2].asString()));
    // A label already bound to the ID wins over the column-2 symbol; only its caption and
    // description are replaced.
    if (const ::HYPERLABEL* bound = MENU::HYPERLABEL(id)) label = *bound;
    label.CAPTION = element[n][1].asString();
    if (row[8].isString()) label.CAPTION += "\t" + row[8].asString();
    label.DESCRIPTION = element[n][2].asString();
    if (row[3].isNumeric()) {
      MENU::REGISTERITEM(id, label, HANDLE(), int(row[3].asLong()));
    } else {
      MENU::REGISTERITEM(id, label);
      // Check and disable state are applied again from columns 4 and 5 after each new
      // registration.
      if (row[4].asLogic()) MENU::CHECKITEM(id);
      if (row[5].asLogic()) MENU::DISABLEITEM(id);
    }
  }
  ATTACHTOOWNER();
  return *this;
}
