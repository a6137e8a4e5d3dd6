/*
 * Answers the window layer's questions about the system and draws text with the GDI layer. Metrics
 * are looked up first in a table of overrides the program sets, then taken from Qt's screens, and
 * otherwise come from fixed sizes. Colours come from one fixed table, and each colour's solid
 * brush is made once and cached. The rectangle helpers treat a null pointer as failure. DrawTextA
 * splits, wraps and measures text with the GDI text functions, then draws each line with TextOutA.
 */
#include "platform/user/system.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <map>

#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/sys/sound.h"
#include "platform/user/wnd.h"

namespace user {

namespace {

// Index to value. An entry wins over the computed metric until it is cleared.
std::map<int, int>& overrides() {
  static std::map<int, int> m;
  return m;
}

QRect primaryScreen() {
  detail::EnsureApplication();
  const QScreen* s = QGuiApplication::primaryScreen();
  // Without a primary screen, a 1024x768 screen is assumed.
  return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

QRect virtualScreen() {
  detail::EnsureApplication();
  QRect r;
  // The union of all screens: two 1920x1080 screens side by side give 3840x1080. An empty union
  // falls back to the primary screen.
  for (const QScreen* s : QGuiApplication::screens()) r |= s->geometry();
  return r.isEmpty() ? primaryScreen() : r;
}

}  // namespace

void OverrideSystemMetric(int index, int value) { overrides()[index] = value; }
void ClearSystemMetricOverrides() { overrides().clear(); }

int GetSystemMetrics(int index) {
  if (auto it = overrides().find(index); it != overrides().end()) return it->second;
  switch (index) {
    case SM_CXSCREEN: return primaryScreen().width();
    case SM_CYSCREEN: return primaryScreen().height();
    case SM_CXFULLSCREEN: return primaryScreen().width();
    // Takes off the same 22 pixels that SM_CYCAPTION reports.
    case SM_CYFULLSCREEN: return primaryScreen().height() - 22;
    case SM_CXVIRTUALSCREEN: return virtualScreen().width();
    case SM_CYVIRTUALSCREEN: return virtualScreen().height();
    case SM_CMONITORS: {
      detail::EnsureApplication();
      // Never below 1, even when Qt lists no screens.
      return std::max<int>(1, int(QGuiApplication::screens().size()));
    }
    case SM_CYCAPTION: return 22;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 20;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    // Indexes with no value here read as 0.
    default: return 0;
  }
}

COLORREF GetSysColor(int index) {
  // Position i holds the colour for index i, in the order given by the comments.
  static const COLORREF scheme[] = {
      gdi::RGB(200, 200, 200),  // COLOR_SCROLLBAR
      gdi::RGB(0, 0, 0),        // COLOR_BACKGROUND
      gdi::RGB(153, 180, 209),  // COLOR_ACTIVECAPTION
      gdi::RGB(191, 205, 219),  // COLOR_INACTIVECAPTION
      gdi::RGB(240, 240, 240),  // COLOR_MENU
      gdi::RGB(255, 255, 255),  // COLOR_WINDOW
      gdi::RGB(100, 100, 100),  // COLOR_WINDOWFRAME
      gdi::RGB(0, 0, 0),        // COLOR_MENUTEXT
      gdi::RGB(0, 0, 0),        // COLOR_WINDOWTEXT
      gdi::RGB(0, 0, 0),        // COLOR_CAPTIONTEXT
      gdi::RGB(180, 180, 180),  // COLOR_ACTIVEBORDER
      gdi::RGB(244, 247, 252),  // COLOR_INACTIVEBORDER
      gdi::RGB(171, 171, 171),  // COLOR_APPWORKSPACE
      gdi::RGB(51, 153, 255),   // COLOR_HIGHLIGHT
      gdi::RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
      gdi::RGB(240, 240, 240),  // COLOR_BTNFACE
      gdi::RGB(160, 160, 160),  // COLOR_BTNSHADOW
      gdi::RGB(109, 109, 109),  // COLOR_GRAYTEXT
      gdi::RGB(0, 0, 0),        // COLOR_BTNTEXT
      gdi::RGB(67, 78, 84),     // COLOR_INACTIVECAPTIONTEXT
      gdi::RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
      gdi::RGB(105, 105, 105),  // COLOR_3DDKSHADOW
      gdi::RGB(227, 227, 227),  // COLOR_3DLIGHT
      gdi::RGB(0, 0, 0),        // COLOR_INFOTEXT
      gdi::RGB(255, 255, 225),  // COLOR_INFOBK
  };
  // An index outside the table gives 0.
  if (index < 0 || index >= int(std::size(scheme))) return 0;
  return scheme[index];
}

gdi::HBRUSH GetSysColorBrush(int index) {
  // One brush per index, kept for the life of the program, so repeated calls return the same
  // handle.
  static std::map<int, gdi::HBRUSH> brushes;
  auto it = brushes.find(index);
  if (it != brushes.end()) return it->second;
  auto b = std::make_shared<gdi::Brush>();
  b->style = gdi::BS_SOLID;
  b->color = GetSysColor(index);
  b->stock = true;  // like the platform's system-colour brushes, never deleted
  gdi::HBRUSH h = gdi::Register(std::move(b));
  brushes[index] = h;
  return h;
}

BOOL SetRect(RECT* r, int left, int top, int right, int bottom) {
  if (r == nullptr) return FALSE;
  *r = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(RECT* r) { return SetRect(r, 0, 0, 0, 0); }

BOOL IsRectEmpty(const RECT* r) {
  // Null, zero-width, zero-height and inverted rectangles all count as empty.
  return (r == nullptr || r->right <= r->left || r->bottom <= r->top) ? TRUE : FALSE;
}

BOOL OffsetRect(RECT* r, int dx, int dy) {
  if (r == nullptr) return FALSE;
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
  return TRUE;
}

BOOL InflateRect(RECT* r, int dx, int dy) {
  if (r == nullptr) return FALSE;
  r->left -= dx;
  r->right += dx;
  r->top -= dy;
  r->bottom += dy;
  return TRUE;
}

BOOL PtInRect(const RECT* r, POINT p) {
  // Right and bottom are excluded: (0,0,10,10) holds (9,9) but not (10,5).
  return (r != nullptr && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom)
             ? TRUE
             : FALSE;
}

// (0,0,10,10) and (5,5,20,20) give (5,5,10,10). Rectangles that only touch or don't overlap give a
// zeroed out and FALSE.
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
  if (out == nullptr || a == nullptr || b == nullptr) return FALSE;
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (r.left >= r.right || r.top >= r.bottom) {
    *out = RECT{};
    return FALSE;
  }
  *out = r;
  return TRUE;
}

BOOL UnionRect(RECT* out, const RECT* a, const RECT* b) {
  if (out == nullptr || a == nullptr || b == nullptr) return FALSE;
  // An empty input is ignored. If both are empty, b is copied and FALSE is returned.
  if (IsRectEmpty(a)) {
    *out = *b;
  } else if (IsRectEmpty(b)) {
    *out = *a;
  } else {
    *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
  }
  return IsRectEmpty(out) ? FALSE : TRUE;
}

namespace {

int textWidth(gdi::HDC dc, const std::string& s) {
  SIZE sz;
  // Empty text, or a failed measurement, counts as 0 wide.
  if (s.empty() || !gdi::GetTextExtentPoint32A(dc, s.data(), int(s.size()), &sz)) return 0;
  return sz.cx;
}

// "&x" shows x (the mnemonic), "&&" shows "&".
std::string withoutPrefixes(const std::string& s) {
  // "Save &As" becomes "Save As" and "A&&B" becomes "A&B"; a lone trailing '&' is dropped.
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&') {
      if (i + 1 < s.size()) out += s[++i];
      continue;
    }
    out += s[i];
  }
  return out;
}

// Greedy wrapping at spaces. A word is never split, so a word wider than the box stands alone on
// an over-wide line. An empty line gives one empty line.
std::vector<std::string> wrapLine(gdi::HDC dc, const std::string& line, int width) {
  std::vector<std::string> out;
  std::string current;
  std::size_t i = 0;
  while (i < line.size()) {
    std::size_t j = line.find(' ', i);
    if (j == std::string::npos) j = line.size();
    const std::string word = line.substr(i, j - i);
    const std::string candidate = current.empty() ? word : current + " " + word;
    if (!current.empty() && textWidth(dc, candidate) > width) {
      out.push_back(current);
      current = word;
    } else {
      current = candidate;
    }
    i = j + 1;
    if (j == line.size()) break;
  }
  out.push_back(current);
  return out;
}

}  // namespace

int DrawTextA(gdi::HDC dc, const char* text, int length, RECT* rect, UINT format) {
  if (dc == nullptr || text == nullptr || rect == nullptr) return 0;
  // A negative length reads up to the terminating NUL.
  std::string s = length < 0 ? std::string(text) : std::string(text, std::size_t(length));
  if ((format & DT_NOPREFIX) == 0) s = withoutPrefixes(s);
  gdi::TEXTMETRICA tm;
  gdi::GetTextMetricsA(dc, &tm);
  // At least 1, so line positions always advance.
  const int lineHeight = std::max<int>(1, tm.tmHeight);
  const int boxWidth = rect->right - rect->left;

  std::vector<std::string> lines;
  if (format & DT_SINGLELINE) {
    std::string one;
    // Single-line text drops CR and LF and joins what was around them.
    for (char c : s)
      if (c != '\r' && c != '\n') one += c;
    lines.push_back(one);
  } else {
    // Breaks at each LF and strips a CR before it. A trailing newline adds an empty last line that
    // counts toward the height.
    std::size_t start = 0;
    while (true) {
      std::size_t nl = s.find('\n', start);
      std::string piece = s.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      if (!piece.empty() && piece.back() == '\r') piece.pop_back();
      if (format & DT_WORDBREAK) {
        for (std::string& l : wrapLine(dc, piece, boxWidth)) lines.push_back(std::move(l));
      } else {
        lines.push_back(piece);
      }
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
  }
  const int height = int(lines.size()) * lineHeight;
  // Only measures: right and bottom grow or shrink to the text, and nothing is drawn. Three lines
  // at tmHeight 16 return 48.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, textWidth(dc, l));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  int y = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (format & DT_BOTTOM) y = rect->bottom - lineHeight;
  }
  // The x and y worked out here are the line's top-left corner, so the DC's alignment is pinned
  // for the drawing and restored after it.
  const UINT oldAlign = gdi::SetTextAlign(dc, gdi::TA_LEFT | gdi::TA_TOP);
  for (const std::string& l : lines) {
    const int w = textWidth(dc, l);
    int x = rect->left;
    // A 40-pixel line in a 100-pixel box starts 30 pixels in; DT_CENTER wins over DT_RIGHT.
    if (format & DT_CENTER) x = rect->left + (boxWidth - w) / 2;
    else if (format & DT_RIGHT) x = rect->right - w;
    if (!l.empty()) gdi::TextOutA(dc, x, y, l.data(), int(l.size()));
    y += lineHeight;
  }
  gdi::SetTextAlign(dc, oldAlign);
  return height;
}

BOOL MessageBeep(UINT type) {
  // The icon bits pick the sound alias, which plays without waiting.
  switch (type & 0xF0) {
    case MB_ICONHAND: return sys::PlaySound("SystemHand", sys::SND_ALIAS | sys::SND_ASYNC);
    case MB_ICONQUESTION: return sys::PlaySound("SystemQuestion", sys::SND_ALIAS | sys::SND_ASYNC);
    case MB_ICONEXCLAMATION:
      return sys::PlaySound("SystemExclamation", sys::SND_ALIAS | sys::SND_ASYNC);
    case MB_ICONASTERISK: return sys::PlaySound("SystemAsterisk", sys::SND_ALIAS | sys::SND_ASYNC);
    default:
      // A type of all ones calls sys::Beep; any other type without a known icon bit plays
      // SystemDefault.
      if (type == 0xFFFFFFFFu) return sys::Beep(750, 100);
      return sys::PlaySound("SystemDefault", sys::SND_ALIAS | sys::SND_ASYNC);
  }
}

}  // namespace user
