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
  HWND lastFocus = nullptr;  // the descendant that last had the keyboard focus
  bool qtFocusTaken = false;  // the layer took Qt's focus out of the window (see FocusLeaves)
  bool helpButton = false;   // a Help button: the Enter key never presses it

  // Telling the program's own geometry changes from the user's.
  int programmatic = 0;            // > 0 while the layer itself moves, sizes or changes state
  QSize expectedSize;              // the last size the layer asked for (top-level windows)
  // The desktop's frame around a top-level window: the outer rectangle the program reads and sets
  // is the frame's, as the desktop shows it. A window manager frames a window only when it maps
  // it, so the rectangle asked for before is kept until the window is on the screen.
  QMargins frame;                  // the frame as the desktop last showed it (none before)
  bool frameSettled = false;       // shown and exposed since it was last shown: the frame is known
  bool frameKnown = false;         // ... at least once
  QRect pendingOuter;              // the outer rectangle asked for before the frame was known
  bool pendingKeepsClient = false; // ... when it was only moved: its client size stays
  QRect seenOuter;                 // the outer rectangle as the last geometry change left it
  QPoint expectedPos;              // the last position the layer asked for (top-level windows)
  bool expectingPos = false;
  QRect keptFrame;                 // where a disabled top-level window stands (outer pos, size):
                                   // the user's drags and sizes of it are undone
  int knownStates = 0;             // the top-level window's states as the last change saw them
  bool statePutBack = false;       // Qt's idea of the window's state is being put right
  bool stateCheckDue = false;      // on X: the window manager changed the state, not looked at yet
  bool sizeAnswerDue = false;      // on X: a size report came while Qt had not read the server's
                                   // newest size yet: the program hears the size once Qt has
  // A change of state brings the window a new rectangle, which the desktop delivers after the
  // change: until the desktop has said it delivered it, the window settles and its geometry
  // changes are the state's, not the user's.
  int stateAnswersDue = 0;         // the desktop's answers still to come about the changes of state
  bool settlesAfterChange = false; // ... all came, but the geometry change they came in runs still
  int geometryRuns = 0;            // geometry changes of the window being dealt with (nested)
  bool stateReportRuns = false;    // the platform's report of a state is being dealt with
  uint32_t stateProbe = 0;         // on X: the probe whose answer from the window manager is due
  unsigned long settlePress = 0;   // on X: the presses read when the window began to settle
  QPointer<QObject> stateReports;  // without X: the watch for the platform's reports of states
  bool inSizeMove = false;         // a synthesised border drag or move is running
  bool sizing = false;             // ... and it has resized the window
  QRect dragStart;                 // ... the outer rectangle before it began
  int dragSides = 0;               // ... the sides the user drags, on X (DragSide; see OuterRect)
  QRect dragAsked;                 // ... the client rectangle the program asked for last in it
  QSize dragStepSize;              // ... the outer size its last step gave the window (until the next drag)
  QRect askedAtDragEnd;            // on X: the client rectangle asked for in a drag the buttons ended,
                                   // until the next change
  bool dragHeld = false;           // the user holds the drag: the quiet time does not end it
  bool askedInDrag = false;        // the program set the rectangle while the desktop dragged it
  bool refusedDrag = false;        // the user drags the frame of the window while it is disabled
  unsigned long dragPress = 0;     // on X: the press the drag (or the refused one) began with
  unsigned long endedPress = 0;    // ... of the last drag that ended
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

// Qt's window flags for a top-level window of the given styles (caption, frame, boxes), owned by
// another window or not.
Qt::WindowFlags TopLevelFlags(DWORD style, DWORD exStyle, bool owned);

// True while the window is a top-level window (no WS_CHILD).
inline bool IsTopLevel(const Wnd& w) { return (w.style & WS_CHILD) == 0; }
// Child windows with a caption have a frame of their own (the outer widget).
bool HasChildFrame(const Wnd& w);
// The outer rectangle of a window on the screen (top-level: its frame as the desktop shows it).
// While the user drags the left or top border of a top-level window on X, the opposite side stays
// where it was when the drag began: the desktop reports a step's new size before it has moved the
// window for it, so the position it reports with a size can be that of the step before (or after).
// A rectangle the program asked for during the drag is where the program put the window.
QRect OuterRect(const Wnd& w);
// The outer rectangle of a top-level window when the mouse button of the press numbered `press`
// went down (on X); `otherwise` where that is not known.
QRect OuterRectAtPress(const Wnd& w, unsigned long press, const QRect& otherwise);
// The sides of a border drag: the left rather than the right one, the top rather than the lower
// one; and whether the side of each dimension is known yet.
enum DragSide { DRAG_LEFT = 1, DRAG_TOP = 2, DRAG_WIDTH_KNOWN = 4, DRAG_HEIGHT_KNOWN = 8 };
// A top-level window placed before its frame was known gets the outer rectangle it was given once
// it is on the screen and the desktop has framed it; ShowWindow starts the watch for that moment.
void WatchFrame(Wnd& w);
void SettleFrame(Wnd& w);
// Before the first captioned window shows, the desktop is asked for the frame it will draw, so that
// the window maps at the size it was given instead of being sized again once it is framed (which
// would ask the program to paint anew what it painted for its first sight).
void AskFrameBeforeShow(Wnd& w);
// A control takes the focus by the Tab key only with WS_TABSTOP (so a dialog shown without a tab
// stop leaves the focus where the program put it); a click still focuses it.
void ApplyTabStop(Wnd& w);
// Escape in a dialog built from a template: the dialog hears its Cancel (WM_COMMAND IDCANCEL, from
// the IDCANCEL button when it has an enabled one), as the platform's dialog keys give it. False
// when the window is in no such dialog.
bool CancelDialog(HWND hwnd);
// Enter in a dialog built from a template (the nearest such window up from hwnd): a push button
// with the keyboard presses itself, a Help button excepted; from any other control, and from a
// Help button, Enter presses the dialog's default push button (BS_DEFPUSHBUTTON), and without one
// a Help button ignores it. True when Enter was used up here.
bool EnterInDialog(HWND hwnd);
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
// A top-level window whose size report came before Qt had read the server's newest size: the
// program hears the window's size now, if Qt has caught up with the server (on X).
void AnswerDueSize(Wnd& w);
// The program hears of a change of the window's state (the program's own, or the desktop's).
void DeliverStateChange(Wnd& w, Qt::WindowStates oldState, Qt::WindowStates newState);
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

// Activation as the program hears it (WM_NCACTIVATE, WM_ACTIVATE): told once per change, whether
// the desktop reports it or the program's own SetActiveWindow makes it.
void DeliverActivation(HWND hwnd, bool active);
// The top-level window last told it is active (null when none is).
HWND ActivatedWindow();

// Focus kept by the layer.
void NoteQtFocusIn(HWND hwnd);
HWND FocusWindow();
void ForgetFocus(HWND hwnd);
// Whether the focus window is the window or lies inside it (a child, a child's child; not a
// window it owns).
bool FocusWithin(HWND hwnd);
// The window is about to be disabled, hidden or destroyed: where it holds the keyboard focus, the
// focus goes where the platform sends it (`to`: null when no window is to have it, else the
// parent), and Qt's focus leaves the window's widgets without Qt handing it along its tab chain
// to the next control, which would give that control the focus and take it away again.
void FocusLeaves(Wnd& w, HWND to);
// The top-level window has been activated and the program has heard of it. Where the layer took
// Qt's focus out of the window meanwhile, Qt has no control of the window to give the focus back
// to and would take the first of its tab chain: the focus goes back to the control that had it
// last, as a dialog keeps it, or where that control can no longer take it, to the window itself
// (a dialog's first control, as Qt would choose it).
void FocusOnActivation(HWND top);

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
