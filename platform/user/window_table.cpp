// The table of live windows and the window classes: handles, the built-in control classes, the
// class records shared by every window of a class, and the link from a window to its object of the
// GUI class library.
#include <QVariant>
#include <algorithm>
#include <cstring>
#include <map>

#include "platform/gdi/brush.h"
#include "platform/gdi/object.h"
#include "platform/sys/text.h"
#include "platform/user/controls.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "platform/user/wnd.h"

namespace user {

namespace detail {

namespace {

// Maps each handle to the shared record of its window. Find hands out shared ownership, so a
// caller holding its result keeps the record alive past Remove. Get returns a raw pointer that is
// valid only while the entry stays in the table.
std::map<HWND, std::shared_ptr<Wnd>>& table() {
  static std::map<HWND, std::shared_ptr<Wnd>> t;
  return t;
}

// Handles are numbers that are never reused, so a stale handle can never name a newer window.
uintptr_t& nextHandle() {
  // NewHandle advances this counter by 4 per window, so every handle is nonzero and differs from
  // all earlier ones.
  static uintptr_t n = 0x10000;
  return n;
}

struct ClassTable {
  // Each ClassInfo is owned here, and windows point at it through their cls field. The key is
  // sys::FoldCase of the name, so lookups ignore case, while ClassInfo::name keeps the spelling as
  // registered.
  std::map<std::string, std::unique_ptr<ClassInfo>> byName;  // upper-cased names
};

ClassTable& classes() {
  static ClassTable t;
  return t;
}

// Assigning to the map replaces and frees any record under the same folded name. RegisterClassA
// checks FindClass first, so a program cannot displace a class that windows may still point at.
void addClass(const std::string& name, Kind kind, WNDPROC proc, UINT style, COLORREF background,
              bool hasBackground, HCURSOR cursor) {
  auto c = std::make_unique<ClassInfo>();
  c->name = name;
  c->kind = kind;
  c->proc = proc;
  c->style = style;
  c->background = background;
  c->hasBackground = hasBackground;
  c->cursor = cursor;
  classes().byName[sys::FoldCase(name)] = std::move(c);
}

}  // namespace

namespace {

// Runs once, on the first FindClass, so system colours and stock cursors are read at that moment
// and later colour changes do not reach these records. Only MDICLIENT and "#32770" are given a
// background, so GCL_HBRBACKGROUND answers 0 for the other built-ins.
void registerBuiltIns() {
  static bool done = false;
  if (done) return;
  done = true;
  const HCURSOR arrow = LoadStockCursor(IDC_ARROW);
  const HCURSOR ibeam = LoadStockCursor(IDC_IBEAM);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  addClass("BUTTON", Kind::BUTTON, ButtonProc, CS_PARENTDC | CS_DBLCLKS, face, false, arrow);
  addClass("STATIC", Kind::STATIC, StaticProc, CS_PARENTDC, face, false, arrow);
  addClass("EDIT", Kind::EDIT, EditProc, CS_PARENTDC | CS_DBLCLKS, GetSysColor(COLOR_WINDOW),
           false, ibeam);
  addClass("LISTBOX", Kind::LISTBOX, ListBoxProc, CS_PARENTDC | CS_DBLCLKS, GetSysColor(COLOR_WINDOW),
           false, arrow);
  addClass("SCROLLBAR", Kind::SCROLLBAR, ScrollBarProc, 0, face, false, arrow);
  addClass("msctls_trackbar32", Kind::TRACKBAR, TrackBarProc, 0, face, false, arrow);
  addClass("msctls_statusbar32", Kind::STATUSBAR, StatusBarProc, 0, face, false, arrow);
  addClass("msctls_progress32", Kind::PROGRESS, ProgressBarProc, 0, face, false, arrow);
  addClass("SysListView32", Kind::LISTVIEW, ListViewProc, CS_DBLCLKS, GetSysColor(COLOR_WINDOW), false,
           arrow);
  addClass("MDICLIENT", Kind::MDICLIENT, DefWindowProcA, 0, GetSysColor(COLOR_APPWORKSPACE), true,
           arrow);
  addClass("#32770", Kind::DIALOG, DialogProc, CS_DBLCLKS, face, true, arrow);
}

}  // namespace

std::shared_ptr<Wnd> Find(HWND hwnd) {
  auto it = table().find(hwnd);
  return it == table().end() ? nullptr : it->second;
}

Wnd* Get(HWND hwnd) {
  auto it = table().find(hwnd);
  return it == table().end() ? nullptr : it->second.get();
}

// Takes ownership of the record and writes the handle into it before storing it, so Get(h) on the
// result finds a record whose handle is h.
HWND NewHandle(std::shared_ptr<Wnd> wnd) {
  HWND h = reinterpret_cast<HWND>(nextHandle());
  nextHandle() += 4;
  wnd->handle = h;
  table()[h] = std::move(wnd);
  return h;
}

// Drops the table's reference; the Wnd is freed here unless a shared_ptr obtained from Find is
// still held.
void Remove(HWND hwnd) { table().erase(hwnd); }

int Count() { return int(table().size()); }

// Registering the built-ins before every lookup makes RegisterClassA's duplicate check see them
// too, so a program cannot register "Button" or "edit" under its own procedure.
const ClassInfo* FindClass(const std::string& name) {
  registerBuiltIns();
  auto it = classes().byName.find(sys::FoldCase(name));
  return it == classes().byName.end() ? nullptr : it->second.get();
}

// The widget carries its window's handle in the "tsmWindow" property. A handle whose window is
// gone yields null, since handles are not reused.
HWND WindowOfWidget(const QWidget* widget) {
  if (widget == nullptr) return nullptr;
  const QVariant v = widget->property("tsmWindow");
  if (!v.isValid()) return nullptr;
  HWND h = reinterpret_cast<HWND>(uintptr_t(v.toULongLong()));
  return Get(h) != nullptr ? h : nullptr;
}

}  // namespace detail

using namespace detail;

BOOL RegisterClassA(const WNDCLASSA* cls) {
  if (cls == nullptr || cls->lpszClassName == nullptr || cls->lpfnWndProc == nullptr) return FALSE;
  if (FindClass(cls->lpszClassName) != nullptr) return FALSE;
  COLORREF bg = 0;
  bool hasBg = false;
  // Only the brush's colour is kept. A BS_NULL brush registers no background, and an unknown brush
  // handle leaves colour 0 with no background.
  if (auto b = gdi::Lookup<gdi::Brush>(cls->hbrBackground)) {
    bg = b->color;
    hasBg = b->style != gdi::BS_NULL;
  }
  addClass(cls->lpszClassName, Kind::PROGRAM, cls->lpfnWndProc, cls->style, bg, hasBg,
           cls->hCursor ? cls->hCursor : LoadStockCursor(IDC_ARROW));
  return TRUE;
}

BOOL GetClassInfoA(const char* className, WNDCLASSA* out) {
  const ClassInfo* c = className ? FindClass(className) : nullptr;
  if (c == nullptr || out == nullptr) return FALSE;
  out->style = c->style;
  out->lpfnWndProc = c->proc;
  out->hCursor = c->cursor;
  // No brush is handed back, and the name points into the class record's own string.
  out->hbrBackground = nullptr;
  out->lpszClassName = c->name.c_str();
  return TRUE;
}

uintptr_t GetClassLongA(HWND hwnd, int index) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->cls == nullptr) return 0;
  switch (index) {
    case GCL_WNDPROC: return reinterpret_cast<uintptr_t>(w->cls->proc);
    case GCL_HCURSOR: return reinterpret_cast<uintptr_t>(w->cls->cursor);
    case GCL_STYLE: return w->cls->style;
    case GCL_HBRBACKGROUND:
      // Any class with a background reports the button-face system brush, whatever colour it was
      // registered with.
      return w->cls->hasBackground ? reinterpret_cast<uintptr_t>(GetSysColorBrush(COLOR_BTNFACE))
                                   : 0;
    default: return 0;
  }
}

uintptr_t SetClassLongA(HWND hwnd, int index, uintptr_t value) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->cls == nullptr) return 0;
  // a class is shared by every window of it: a change reaches them all
  ClassInfo* c = const_cast<ClassInfo*>(w->cls);
  switch (index) {
    case GCL_HCURSOR: {
      const uintptr_t old = reinterpret_cast<uintptr_t>(c->cursor);
      c->cursor = reinterpret_cast<HCURSOR>(value);
      // Every live window of the class gets the new cursor at once.
      for (auto& [h, other] : table())
        if (other->cls == c) ApplyCursor(*other);
      return old;
    }
    case GCL_WNDPROC: {
      const uintptr_t old = reinterpret_cast<uintptr_t>(c->proc);
      // A zero value leaves the procedure in place but still returns the current one.
      if (value != 0) c->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    }
    case GCL_STYLE: {
      const uintptr_t old = c->style;
      c->style = UINT(value);
      return old;
    }
    default: return 0;
  }
}

int GetClassNameA(HWND hwnd, char* buffer, int size) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || buffer == nullptr || size <= 0 || w->cls == nullptr) return 0;
  // With size 4 and name "EDIT", n is 3: the buffer gets "EDI" and a zero, and 3 is returned.
  const int n = std::min<int>(size - 1, int(w->cls->name.size()));
  std::memcpy(buffer, w->cls->name.data(), std::size_t(n));
  buffer[n] = '\0';
  return n;
}

std::string GetClassName(HWND hwnd) {
  Wnd* w = Get(hwnd);
  return (w && w->cls) ? w->cls->name : std::string();
}

void SetWindowObject(HWND hwnd, void* object) {
  if (Wnd* w = Get(hwnd)) w->object = object;
}

void* GetWindowObject(HWND hwnd) {
  Wnd* w = Get(hwnd);
  // A record flagged destroyed but still in the table answers null, so the library object is not
  // reached through a dying window.
  return (w && !w->destroyed) ? w->object : nullptr;
}

// Counts every record still in the table, including any flagged destroyed but not yet removed.
int CountWindows() { return Count(); }

}  // namespace user
