#pragma once
// A desktop of the test's own: an X server (Xvfb) on a free display, with or without a real window
// manager (openbox), and a connection to it through which the test looks at windows as the X
// server knows them (mapped, transient for, geometry, stacking order, properties) and acts as a
// user does (pointer and keys through the XTEST extension).
//
// Waiting is for X events: a wait returns as soon as the condition holds, and the condition is
// checked again whenever the server reports something (or, for conditions outside the server
// such as a file, at a short interval) until the time limit. What the server exposes of a watched
// window, and what is drawn into it since (the DAMAGE extension), tell when a program has drawn a
// part that another window uncovered.
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct _XDisplay;
struct _XRegion;

namespace tsmtest {

using XWindow = unsigned long;

struct XRect {
  int x = 0, y = 0, width = 0, height = 0;
  int right() const { return x + width; }
  int bottom() const { return y + height; }
  bool operator==(const XRect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};
std::string describe(const XRect& r);

// The frame a window manager draws around a client window (_NET_FRAME_EXTENTS).
struct XExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
};

class XDesktop {
 public:
  // Why a desktop cannot be had here ("" when it can): Xvfb or openbox missing.
  static std::string missing(bool windowManager);

  // Starts the server and, when asked, the window manager, and connects. ok() tells whether
  // everything came up; error() says what did not.
  explicit XDesktop(bool windowManager, const std::string& workFolder);
  // A connection to a desktop that runs already (a test's child process on the test's desktop):
  // nothing is started, nothing is ended.
  explicit XDesktop(const std::string& displayName);
  ~XDesktop();
  XDesktop(const XDesktop&) = delete;
  XDesktop& operator=(const XDesktop&) = delete;

  bool ok() const { return display_ != nullptr && error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& displayName() const { return name_; }
  bool hasWindowManager() const { return wm_ > 0 || foreignWindowManager_; }
  int screenWidth() const;
  int screenHeight() const;

  // ---- waiting
  // How long a wait lasts at most by default: a safety net for a desktop that hangs, far beyond
  // what a busy machine needs while nothing is wrong.
  static constexpr int kSafetyNetMs = 90000;

  // Waits until the condition holds; false after timeoutMs.
  bool waitUntil(const std::function<bool()>& condition, int timeoutMs = kSafetyNetMs);
  // Property changes the server reported for a window since it was watched (its client window's
  // properties, by atom name).
  int propertyChanges(XWindow w, const std::string& atomName);
  // Returns once the window manager has dealt with everything the server sent it so far (a click
  // it holds to decide on the focus first, for one): it answers a request for frame extents of a
  // window of the test's own, after the events before it. False when no answer came.
  bool syncWithWindowManager();
  // Returns once the program that shows the window has dealt with everything the server sent it
  // so far: it answers the desktop's ping (_NET_WM_PING) after the events before it. False when
  // no answer came.
  bool syncWithProgram(XWindow w);
  // A ping to the program that shows the window, and whether it has answered it: the program has
  // dealt with everything the server sent it before the ping once it answers.
  long ping(XWindow w);
  bool answered(long ping);
  // Holds the window manager (it deals with nothing until it goes on), as a window manager busy
  // with itself does, and lets it go on.
  void pauseWindowManager(bool paused);
  // The windows the programs asked the window manager the frame extents of (_NET_REQUEST_FRAME_EXTENTS).
  std::vector<XWindow> frameRequests();
  // Starts listening to a window's property and structure changes, to what the server exposes of it
  // and to what is drawn into it.
  void watch(XWindow w);
  // Whether every part of the watched windows that the server exposed since they were watched has
  // been drawn into since: the program has painted what a window that went away uncovered. A part
  // covered by another window now, or of a window no longer shown, cannot be drawn and counts as
  // drawn.
  bool drawn();
  // The heights the server reported for a watched window as it was configured, oldest first
  // (every size it took, also one taken back before anybody looked).
  std::vector<int> configuredHeights(XWindow w);

  // ---- what the server says
  // The top-level client windows, bottom to top (the window manager's stacking list, or the
  // root's children without one).
  std::vector<XWindow> stacking();
  // The windows that pass the window manager by (menus, tooltips) that show now, bottom to top.
  std::vector<XWindow> popups();
  std::string name(XWindow w);
  int pid(XWindow w);
  bool viewable(XWindow w);
  bool exists(XWindow w);
  XWindow transientFor(XWindow w);
  XRect clientRect(XWindow w);
  XExtents frameExtents(XWindow w);
  // The client rectangle with the window manager's frame around it.
  XRect frameRect(XWindow w);
  // The window's _NET_WM_STATE atoms, by name.
  std::vector<std::string> netState(XWindow w);
  // The functions word of _MOTIF_WM_HINTS (the boxes and actions the window offers), -1 without.
  long motifFunctions(XWindow w);
  XWindow activeWindow();
  // The window that has the X input focus (0 for none).
  XWindow inputFocus();
  // Whether the keyboard goes to the window: the window manager's active window, or without one
  // the X input focus.
  bool hasKeyboard(XWindow w);
  // Whether a is above b in the stacking order (both top-level client windows).
  bool above(XWindow a, XWindow b);
  // Whether the window manager shows the window maximised (vertically and horizontally), and
  // whether it has iconified it (_NET_WM_STATE).
  bool maximized(XWindow w);
  bool iconified(XWindow w);
  // The first top-level client window of the process whose name satisfies the test.
  XWindow findWindow(int processId, const std::function<bool(const std::string&)>& nameTest);
  // ... among the windows the process made, shown or not (not yet framed by the window manager).
  XWindow findMadeWindow(int processId, const std::function<bool(const std::string&)>& nameTest);
  // The colour of a screen pixel, 0xRRGGBB.
  unsigned long pixel(int x, int y);
  // The colours of a part of the screen, 0xRRGGBB, rows top to bottom (empty when it cannot be read).
  std::vector<uint32_t> pixels(const XRect& part);
  // Paints the window's client area over in one colour (0xRRGGBB) from outside, unknown to the
  // program that shows it: what shows there afterwards, the program has painted since.
  void paintOver(XWindow w, unsigned long rgb);
  // Tells the program that shows the window that all of it is exposed, as when a window above it
  // goes away: the program shows its picture there again.
  void expose(XWindow w);
  // A PNG picture of the whole screen; false when it could not be written.
  bool screenshot(const std::string& pngFile);
  // A PNG picture of a part of the screen; false when it could not be written.
  bool screenshot(const std::string& pngFile, const XRect& part);
  // A PNG picture of pixels read before (0xRRGGBB, rows top to bottom).
  static bool writePicture(const std::string& pngFile, const std::vector<uint32_t>& rows, int width, int height);

  // ---- what the user does
  void moveTo(int x, int y);
  void press(int button = 1);
  void release(int button = 1);
  // A click; returns once the window manager has let it through to the window.
  void click(int x, int y, int button = 1);
  // A key by its X name ("Return", "Escape", "Down", "b"), with modifiers held
  // ("ctrl", "alt", "shift").
  void key(const std::string& keyName, const std::vector<std::string>& modifiers = {});
  // A key held down and let go separately, as a person's key comes up a moment after it went down.
  void keyDown(const std::string& keyName);
  void keyUp(const std::string& keyName);
  // Types plain text (letters, digits, punctuation of the US keyboard).
  void type(const std::string& text);
  // Sends the close request of the window manager's close box (WM_DELETE_WINDOW).
  void requestClose(XWindow w);
  // ---- standing in for a window manager (on a desktop without one)
  // While redirecting, what programs ask for their top-level windows (a new rectangle, to be
  // shown) waits until the test grants it.
  void redirect(bool on);
  // The requests that have come since the last grant, and their grant in the order they came.
  std::size_t waitingRequests();
  void grantRequests();
  // Sizes or moves a top-level window.
  void resizeWindow(XWindow w, int width, int height);
  void moveWindow(XWindow w, int x, int y);
  void placeWindow(XWindow w, const XRect& r);  // both at once
  // Announces on the root window the hints a window manager supports (_NET_SUPPORTED), as a test
  // that stands in for one does.
  void announceSupport(const std::vector<std::string>& hints);
  // What a task bar or a script asks of the window manager to minimise a window (WM_CHANGE_STATE
  // to IconicState).
  void minimize(XWindow w);
  // What a task bar asks of the window manager when the user clicks a window's entry
  // (_NET_ACTIVE_WINDOW from a pager): an iconified window comes back and is activated.
  void activate(XWindow w);

  // ---- the window manager's caption
  // The buttons openbox puts on the caption of a window (a client window), as Debian's openbox
  // configuration lays them out (NLIMC: the window menu's icon, the title, then iconify, maximise
  // and close at the right end; the Clearlooks theme's paddings), and a point of the title, where
  // a press only focuses and raises the window. Screen points.
  enum class CaptionButton { Iconify, Maximize, Close };
  std::pair<int, int> captionButton(XWindow w, CaptionButton button);
  std::pair<int, int> captionTitle(XWindow w);

 private:
  // The children of a window, bottom to top (and its parent, where asked).
  std::vector<XWindow> children(XWindow w, XWindow* parent = nullptr);
  unsigned long atom(const std::string& name);
  std::vector<unsigned long> cardinals(XWindow w, const std::string& property, const std::string& type);
  void drain();
  // A message about a window to the window manager, through the root window (not flushed).
  void tellWindowManager(XWindow w, const std::string& type, std::array<long, 5> data = {});
  // A WM_PROTOCOLS message to a client window, as the window manager sends it.
  void sendProtocol(XWindow w, const std::string& protocol, long argument);
  void keyCode(unsigned keysym, bool down);

  std::string error_;
  std::string name_;
  pid_t server_ = -1;
  pid_t wm_ = -1;
  bool foreignWindowManager_ = false;  // a window manager runs on the display connected to
  struct _XDisplay* display_ = nullptr;
  XWindow root_ = 0;
  std::map<std::string, unsigned long> atoms_;
  std::map<std::pair<XWindow, unsigned long>, int> changes_;
  std::map<XWindow, std::vector<int>> heights_;
  int damageEvent_ = -1;  // the first event number of the DAMAGE extension
  std::map<XWindow, struct _XRegion*> undrawn_;  // per watched window: exposed and not drawn since
  XWindow probe_ = 0;  // a window of the test's own, never shown
  long pingStamp_ = 0;
  std::vector<long> pongs_;  // the stamps of the pings answered
  std::vector<XWindow> frameRequests_;
  std::vector<std::vector<long>> requests_;  // redirected: {kind, window, value mask, x, y, width, height}
};

}  // namespace tsmtest
