#pragma once
// Inside the window layer only: the window records, the table of live windows, and the link
// between a window and the Qt widgets that show it.
//
// Each window has a client widget (its client area, which receives input and shows the window's
// picture or draws the native control) and an outer widget (the same widget, or the frame of a
// captioned child window). Widgets never call the program directly: they turn Qt's events into
// messages for the window's procedure.
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/user/types.h"

class QTimer;

namespace user::detail {

enum class Kind { PROGRAM, DIALOG, BUTTON, STATIC, EDIT, LISTBOX, SCROLLBAR, TRACKBAR, STATUSBAR, PROGRESS,
                  MDICLIENT, LISTVIEW };

struct ClassInfo {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HCURSOR cursor = nullptr;
  bool hasBackground = false;
  COLORREF background = 0;
  Kind kind = Kind::PROGRAM;
};

class NativeLink;

struct Wnd {
  HWND handle = nullptr;
  const ClassInfo* cls = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // the parent of a child window, the owner of a top-level one
  std::vector<HWND> children;  // child windows in creation order
  std::vector<HWND> owned;     // top-level windows this one owns
  WNDPROC proc = nullptr;
  LONG_PTR userData = 0;
  int id = 0;
  std::string text;
  void* object = nullptr;
  gdi::HFONT font = nullptr;
  gdi::HFONT ownedFont = nullptr;  // the font of a dialog built from a template, deleted with it
  SIZE dialogBase{};               // base units of a dialog built from a template
  bool unicode = false;            // made by CreateWindowExW

  QPointer<QWidget> outer;   // geometry of the window rectangle
  QPointer<QWidget> client;  // the client area
  NativeLink* native = nullptr;

  std::shared_ptr<gdi::Bitmap> image;  // the window's picture, client size
  QRegion update;
  bool updateErase = false;
  bool paintPosted = false;
  gdi::HRGN shape = nullptr;
  HCURSOR ownCursor = nullptr;
  bool destroyed = false;
  bool shownOnce = false;
  bool enabled = true;
  std::string toolTip;  // the tooltip the window shows when the mouse rests on it ("" none)

  // Telling the program's own geometry changes from the user's.
  int programmatic = 0;            // > 0 while the layer itself moves, sizes or changes state
  QSize expectedSize;              // the last size the layer asked for (top-level windows)
  QRect hiddenOuter;               // the outer rectangle asked for while the top-level window was
                                   // hidden, its frame not yet known; made exact once it shows
  bool hiddenKeepsClient = false;  // ... when it was only moved: its client size stays
  QPoint expectedPos;              // the last position the layer asked for (top-level windows)
  bool expectingPos = false;
  QRect keptFrame;                 // where a disabled top-level window stands (outer pos, size):
                                   // the user's drags and sizes of it are undone
  long long stateChangeAt = -1;    // when the last change of minimised/maximised state happened
  int knownStates = 0;             // the top-level window's states as the last change saw them
  bool inSizeMove = false;         // a synthesised border drag or move is running
  bool sizing = false;             // ... and it has resized the window
  bool dragHeld = false;           // the user holds the drag: the quiet time does not end it
  QTimer* quietTimer = nullptr;
  QRect normalGeometry;            // a maximised child window's rectangle before it was maximised
  bool childMaximized = false;
  bool childMinimized = false;
};

// The live windows.
std::shared_ptr<Wnd> Find(HWND hwnd);
Wnd* Get(HWND hwnd);
HWND NewHandle(std::shared_ptr<Wnd> wnd);
void Remove(HWND hwnd);
int Count();

// Classes.
const ClassInfo* FindClass(const std::string& name);

// The window a widget belongs to (null for widgets of no window).
HWND WindowOfWidget(const QWidget* widget);

// Qt's window flags for a top-level window of the given styles (caption, frame, boxes).
Qt::WindowFlags TopLevelFlags(DWORD style, DWORD exStyle);

// True while the window is a top-level window (no WS_CHILD).
inline bool IsTopLevel(const Wnd& w) { return (w.style & WS_CHILD) == 0; }
// Child windows with a caption have a frame of their own (the outer widget).
bool HasChildFrame(const Wnd& w);
// A top-level window placed while hidden gets the outer rectangle it was given once it shows and
// its frame is known (the desktop tells the frame only then).
void ApplyHiddenOuter(Wnd& w);
// A control takes the focus by the Tab key only with WS_TABSTOP (so a dialog shown without a tab
// stop leaves the focus where the program put it); a click still focuses it.
void ApplyTabStop(Wnd& w);
// Group boxes and static controls draw on their parent.
bool DrawsOnParent(const Wnd& w);
// The window's picture, made (or resized) to the client size on demand.
std::shared_ptr<gdi::Bitmap> Image(Wnd& w);
// Resizes the picture after the client area changed size, keeping what it shows at the
// top-left corner and filling new parts with the window's background colour.
void ResizeImage(Wnd& w, int width, int height);
COLORREF BackgroundColor(const Wnd& w);

// The nesting of event handling. Widgets of windows destroyed while events are being handled are
// deleted when the outermost handler returns, so no Qt handler runs on a deleted widget.
class EventDepth {
 public:
  EventDepth();
  ~EventDepth();
  EventDepth(const EventDepth&) = delete;
  EventDepth& operator=(const EventDepth&) = delete;
};
void DeleteWidgetLater(QWidget* widget);

// Paint requests and the copy of the picture to the screen.
void PostPaint(Wnd& w);
void ShowImageChange(Wnd& w);
// What the contexts still held have drawn into their windows' pictures goes to the screen at the
// next paint (a drawing that runs the events itself is seen while it draws).
void ShowHeldImageChanges();
void FlushPaintRequests(HWND hwnd);

// The synthesised border drags and moves of top-level and framed child windows.
void NoteOuterResize(Wnd& w, bool spontaneous);
void NoteOuterMove(Wnd& w, bool spontaneous);
void NoteStateChange(Wnd& w, Qt::WindowStates oldState, Qt::WindowStates newState);
// While alive, geometry and state changes of the window count as the program's own.
class ProgrammaticChange {
 public:
  explicit ProgrammaticChange(HWND hwnd);
  ~ProgrammaticChange();
  ProgrammaticChange(const ProgrammaticChange&) = delete;
  ProgrammaticChange& operator=(const ProgrammaticChange&) = delete;

 private:
  HWND hwnd_;
};

// Focus kept by the layer.
void NoteQtFocusIn(HWND hwnd);
HWND FocusWindow();
void ForgetFocus(HWND hwnd);

// Cursor: the window whose mouse message is being handled (SetCursor gives it its cursor).
void SetCursorTarget(HWND hwnd);
HWND CursorTarget();
void ApplyCursor(Wnd& w);

// Timers of a window are killed when it is destroyed.
void KillWindowTimers(HWND hwnd);

// Qt font of a font handle (with the explicit substitutions of the layer).
QFont QtFont(gdi::HFONT font);

// The application object (a QApplication), made on first use.
void EnsureApplication();

}  // namespace user::detail
