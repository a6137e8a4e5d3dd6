/*
 * Starts a private X server (Xvfb, optionally with openbox), or connects to a running display, and
 * gives tests a view of its windows and a way to send fake input. The constructor spawns Xvfb and
 * reads the display number from a pipe. It then connects and checks for the XTEST and DAMAGE
 * extensions. With a window manager it waits until openbox publishes its root properties and
 * answers a probe. Every query or wait first calls XSync and then drain, which files queued events
 * into shared maps and lists: property counts, configured heights, ping answers, frame-extent
 * requests, redirected requests and undrawn regions. Input goes out as XTEST fake events, and the
 * destructor closes the connection before stopping openbox and then Xvfb.
 */
#include "desktop/x_desktop.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/command.h"

namespace tsmtest {

namespace {

// What the desktop hears of the root window: the screen, the windows on it and their properties.
constexpr long kRootEvents = StructureNotifyMask | SubstructureNotifyMask | PropertyChangeMask;

using Clock = std::chrono::steady_clock;

// How long the test waits for the window manager's answer before it asks again.
constexpr int kAskAgainMs = 1000;

// Uses the steady clock, so the wait limits are not affected by changes to the wall clock.
long long msSince(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// Windows vanish while a test looks at them (a dialog closes): a request about a window that is
// gone fails, and the answer is simply "nothing".
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// A file that cannot be opened yields an empty string, because the failed stream gives no
// characters.
std::string readLog(const std::string& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Looks in three directories in order and returns the first executable path; it returns an empty
// string when none has one, which is what missing() tests.
std::string findProgram(const char* name) {
  for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"}) {
    const std::string p = std::string(dir) + name;
    if (::access(p.c_str(), X_OK) == 0) return p;
  }
  return {};
}

// Starts a program with its output in a log file; the environment gets the given variables.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env,
            const std::string& log, int keepFd = -1) {
  // The parent gets the child's pid, or -1 when fork fails; only the child runs past this line.
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::setpgid(0, 0);
  // The child is already the leader of its own process group, so stop() can signal the group as
  // -pid; stdout and stderr both go to the log, appended.
  const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (out >= 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
  }
  // Closes every inherited descriptor from 3 to 1023 except keepFd, so the child does not hold the
  // parent's X connection or the pipe's read end; Xvfb keeps the write end it is told about
  // through -displayfd.
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != keepFd) ::close(fd);
  // Overwrites inherited values, so DISPLAY and HOME point at this desktop and its work folder.
  for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
  // execv does not search PATH, so argv[0] must be a full path; the null entry ends the list, and
  // _exit(127) skips the parent's atexit handlers when exec fails.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  ::execv(args[0], args.data());
  ::_exit(127);
}

// A pid of 0 or below means nothing runs. SIGTERM goes to the process group and to the process
// itself. The loop polls for up to 100 × 20 ms = 2 s before SIGKILL and a blocking wait, and it
// resets pid to -1, so a second call does nothing.
void stop(pid_t& pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGCONT);  // a window manager a test held
  ::kill(-pid, SIGTERM);
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;
      return;
    }
    ::usleep(20000);
  }
  ::kill(-pid, SIGKILL);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace

// Uses the X geometry form WxH+X+Y, e.g. {10, 20, 300, 200} gives "300x200+10+20"; a negative x
// shows as "+-5".
std::string describe(const XRect& r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
         std::to_string(r.y);
}

// Checks Xvfb first and openbox only when a window manager is wanted; an empty string means
// everything needed is installed.
std::string XDesktop::missing(bool windowManager) {
  if (findProgram("Xvfb").empty()) return "Xvfb is not installed (scripts/deps.sh installs it)";
  if (windowManager && findProgram("openbox").empty())
    return "openbox is not installed (scripts/deps.sh installs it)";
  return {};
}

XDesktop::XDesktop(bool windowManager, const std::string& workFolder) {
  // The work folder holds xvfb.log, openbox.log and the window manager's home.
  std::filesystem::create_directories(workFolder);
  // With -displayfd, Xvfb writes the number of the display it chose, followed by a newline, on the
  // given descriptor.
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    error_ = "no pipe for the display number";
    return;
  }
  // the server tells the display it chose on the pipe once it accepts connections
  server_ = spawn({findProgram("Xvfb"), "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", "-noreset"},
                  {}, workFolder + "/xvfb.log", pipeFds[1]);
  ::close(pipeFds[1]);
  // The parent closes its copy of the write end before this loop, so read returns 0 when Xvfb
  // exits without writing. Each poll lasts 200 ms so the kSafetyNetMs limit is checked between
  // reads.
  std::string number;
  const auto started = Clock::now();
  while (number.find('\n') == std::string::npos && msSince(started) < kSafetyNetMs) {
    pollfd p{pipeFds[0], POLLIN, 0};
    if (::poll(&p, 1, 200) <= 0) continue;
    char buf[32];
    const ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, std::size_t(n));
  }
  ::close(pipeFds[0]);
  // No newline means Xvfb died or never answered; the error includes its log.
  if (number.find('\n') == std::string::npos) {
    error_ = "Xvfb did not start: " + readLog(workFolder + "/xvfb.log");
    return;
  }
  // For example, "12\n" from the pipe gives ":12".
  name_ = ":" + number.substr(0, number.find('\n'));
  // Installed before connecting and for the whole process, so a request about a vanished window
  // returns a failure status instead of reaching Xlib's default handler, which exits.
  XSetErrorHandler(ignoreErrors);
  display_ = XOpenDisplay(name_.c_str());
  if (display_ == nullptr) {
    error_ = "cannot connect to " + name_;
    return;
  }
  // Only the presence of XTEST is checked, because moveTo, press and the key methods depend on it;
  // its version is ignored.
  int event = 0, errorBase = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &event, &errorBase, &major, &minor)) {
    error_ = "the X server has no XTEST extension";
    return;
  }
  // damageEvent_ keeps the extension's event base, and drain adds XDamageNotify to it to recognise
  // damage events.
  if (!XDamageQueryExtension(display_, &damageEvent_, &errorBase)) {
    error_ = "the X server has no DAMAGE extension";
    return;
  }
  // XSync makes the root selection take effect before the server sees anything else from the test.
  root_ = DefaultRootWindow(display_);
  XSelectInput(display_, root_, kRootEvents);
  XSync(display_, False);
  // Without a window manager the desktop is ready here, and ok() is true while error_ is empty.
  if (!windowManager) return;
  // openbox gets HOME and XDG directories inside the work folder, so its configuration and cache
  // live there.
  const std::string home = workFolder + "/wm-home";
  std::filesystem::create_directories(home);
  wm_ = spawn({findProgram("openbox"), "--sm-disable"},
              {{"DISPLAY", name_}, {"HOME", home}, {"XDG_CONFIG_HOME", home + "/.config"},
               {"XDG_CACHE_HOME", home + "/.cache"}},
              workFolder + "/openbox.log");
  // the window manager is there once it names itself on the root window
  const bool up = waitUntil(
      [&] {
        // Both root properties must be non-empty; the wait uses the default kSafetyNetMs limit.
        const auto check = cardinals(root_, "_NET_SUPPORTING_WM_CHECK", "WINDOW");
        return !check.empty() && !cardinals(root_, "_NET_SUPPORTED", "ATOM").empty();
      });
  // A window manager that has named itself may still drop requests, so syncWithWindowManager also
  // has to get an answer before the desktop counts as up.
  if (!up) error_ = "openbox did not start: " + readLog(workFolder + "/openbox.log");
  // and it listens: it answers what the test asks of it
  else if (!syncWithWindowManager()) error_ = "openbox does not answer: " + readLog(workFolder + "/openbox.log");
}

// server_ and wm_ stay -1, so the destructor stops nothing. DAMAGE is not queried, so damageEvent_
// stays -1 and drain ignores damage events. The window manager check is made only once, at connect
// time.
XDesktop::XDesktop(const std::string& displayName) : name_(displayName) {
  XSetErrorHandler(ignoreErrors);
  display_ = XOpenDisplay(name_.c_str());
  if (display_ == nullptr) {
    error_ = "cannot connect to " + name_;
    return;
  }
  root_ = DefaultRootWindow(display_);
  XSelectInput(display_, root_, kRootEvents);
  XSync(display_, False);
  foreignWindowManager_ = !cardinals(root_, "_NET_SUPPORTING_WM_CHECK", "WINDOW").empty();
}

// Frees the undrawn regions, closes the connection, then stops the window manager before the
// server it runs on.
XDesktop::~XDesktop() {
  for (auto& [w, region] : undrawn_) XDestroyRegion(region);
  if (display_ != nullptr) XCloseDisplay(display_);
  stop(wm_);
  stop(server_);
}

// With a server this class started, the screen is 1280x1024, as given on the Xvfb command line.
int XDesktop::screenWidth() const { return DisplayWidth(display_, DefaultScreen(display_)); }
int XDesktop::screenHeight() const { return DisplayHeight(display_, DefaultScreen(display_)); }

// Each name costs one round trip the first time and none after. XInternAtom with only_if_exists
// False creates atoms the server does not know yet.
unsigned long XDesktop::atom(const std::string& name) {
  auto it = atoms_.find(name);
  if (it != atoms_.end()) return it->second;
  const Atom a = XInternAtom(display_, name.c_str(), False);
  atoms_[name] = a;
  return a;
}

// Reads up to 4096 32-bit items of the requested type. Xlib hands format-32 data as C longs, so it
// is read as unsigned long. A missing property, another format or a failed request gives an empty
// vector.
std::vector<unsigned long> XDesktop::cardinals(XWindow w, const std::string& property, const std::string& type) {
  std::vector<unsigned long> out;
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, w, atom(property), 0, 4096, False, atom(type), &actual, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    if (format == 32) {
      auto* values = reinterpret_cast<unsigned long*>(data);
      out.assign(values, values + count);
    }
    XFree(data);
  }
  return out;
}

// Only takes events already queued and never blocks; callers XSync first, so the queue holds
// everything caused by their requests so far.
void XDesktop::drain() {
  while (XPending(display_) > 0) {
    XEvent e;
    XNextEvent(display_, &e);
    // Keeps only a count per window and atom, not the values.
    if (e.type == PropertyNotify) ++changes_[{e.xproperty.window, e.xproperty.atom}];
    // event == window picks the copy sent to the window's own StructureNotify selection, not the
    // one a parent hears through SubstructureNotify, so each height is recorded once.
    if (e.type == ConfigureNotify && e.xconfigure.event == e.xconfigure.window)
      heights_[e.xconfigure.window].push_back(e.xconfigure.height);
    // a program's answer to a ping comes back to the root window
    if (e.type == ClientMessage && e.xclient.window == root_ && e.xclient.message_type == atom("WM_PROTOCOLS") &&
        static_cast<unsigned long>(e.xclient.data.l[0]) == atom("_NET_WM_PING"))
      pongs_.push_back(e.xclient.data.l[1]);
    // a request to the window manager passes the root window, which the desktop listens to
    if (e.type == ClientMessage && e.xclient.message_type == atom("_NET_REQUEST_FRAME_EXTENTS"))
      frameRequests_.push_back(e.xclient.window);
    // ConfigureRequest and MapRequest reach only the client that selects SubstructureRedirectMask
    // on the parent, so they arrive only after redirect(true). Each is stored as {kind, window,
    // mask, x, y, width, height}.
    if (e.type == ConfigureRequest)
      requests_.push_back({ConfigureRequest, long(e.xconfigurerequest.window), long(e.xconfigurerequest.value_mask),
                           e.xconfigurerequest.x, e.xconfigurerequest.y, e.xconfigurerequest.width,
                           e.xconfigurerequest.height});
    // Zeros pad a map request to the same seven slots, so grantRequests can read r[0] and r[1] for
    // both kinds.
    if (e.type == MapRequest) requests_.push_back({MapRequest, long(e.xmaprequest.window), 0, 0, 0, 0, 0});
    // what the server exposed of a watched window waits to be drawn; what is drawn there since
    // is (whoever drew it); a window no longer shown waits for nothing
    if (e.type == Expose)
      if (auto it = undrawn_.find(e.xexpose.window); it != undrawn_.end()) {
        // Adds the exposed rectangle to the window's undrawn region.
        XRectangle r{short(e.xexpose.x), short(e.xexpose.y), (unsigned short)e.xexpose.width,
                     (unsigned short)e.xexpose.height};
        XUnionRectWithRegion(&r, it->second, it->second);
      }
    // Subtracts what was drawn from what waits. For example, exposed 0,0 100x50 and damaged 0,0
    // 100x20 leaves 0,20 100x30 undrawn.
    if (damageEvent_ >= 0 && e.type == damageEvent_ + XDamageNotify) {
      const auto* d = reinterpret_cast<const XDamageNotifyEvent*>(&e);
      if (auto it = undrawn_.find(d->drawable); it != undrawn_.end()) {
        Region done = XCreateRegion();
        XRectangle r = d->area;
        XUnionRectWithRegion(&r, done, done);
        XSubtractRegion(it->second, done, it->second);
        XDestroyRegion(done);
      }
    }
    // An unmapped window stays watched with an empty region, so drawn() skips it until it is
    // exposed again.
    if (e.type == UnmapNotify && e.xunmap.event == e.xunmap.window)
      if (auto it = undrawn_.find(e.xunmap.window); it != undrawn_.end()) {
        XDestroyRegion(it->second);
        it->second = XCreateRegion();
      }
    // the server frees the window's damage record with it, and a later window may get its number
    if (e.type == DestroyNotify && e.xdestroywindow.event == e.xdestroywindow.window)
      if (auto it = undrawn_.find(e.xdestroywindow.window); it != undrawn_.end()) {
        // The entry is erased so that a new window with the same id gets a fresh region and damage
        // record from watch().
        XDestroyRegion(it->second);
        undrawn_.erase(it);
      }
  }
}

// Returns false at the first watched, viewable window that still has undrawn area on screen. Empty
// regions and windows that are gone or unmapped are skipped.
bool XDesktop::drawn() {
  XSync(display_, False);
  drain();
  for (auto& [w, region] : undrawn_) {
    if (XEmptyRegion(region)) continue;
    XWindowAttributes a;
    if (!XGetWindowAttributes(display_, w, &a) || a.map_state != IsViewable) continue;
    // what of it shows on the screen now: inside the window and not under a window above it
    Region left = XCreateRegion();
    XRectangle all{0, 0, (unsigned short)a.width, (unsigned short)a.height};
    XUnionRectWithRegion(&all, left, left);
    XIntersectRegion(left, region, left);
    // its top-level window (the frame, under a window manager)
    XWindow top = w;
    // Climbs parents until the next one is the root, or 0 when the query fails. Under openbox this
    // gives the frame; without a window manager it gives the window itself.
    for (XWindow parent = 0;; top = parent) {
      children(top, &parent);
      if (parent == root_ || parent == 0) break;
    }
    int originX = 0, originY = 0;
    Window child = 0;
    // Sibling rectangles are moved into the window's coordinates. For example, with the window at
    // 100,100 on the screen, a sibling at 150,120 of 50x50 and no border covers 50,20 50x50 of it.
    XTranslateCoordinates(display_, w, root_, 0, 0, &originX, &originY, &child);
    bool above = false;
    // Root children come bottom to top, so only those after top can cover it; earlier ones are
    // skipped through the above flag.
    for (XWindow c : children(root_)) {
      if (c == top) {
        above = true;
        continue;
      }
      XWindowAttributes o;
      if (!above || !XGetWindowAttributes(display_, c, &o) || o.map_state != IsViewable) continue;
      XRectangle covered{short(o.x - originX), short(o.y - originY), (unsigned short)(o.width + 2 * o.border_width),
                         (unsigned short)(o.height + 2 * o.border_width)};
      Region cover = XCreateRegion();
      XUnionRectWithRegion(&covered, cover, cover);
      XSubtractRegion(left, cover, left);
      XDestroyRegion(cover);
    }
    const bool waits = !XEmptyRegion(left);
    XDestroyRegion(left);
    if (waits) return false;
  }
  return true;
}

// Each round syncs, drains and tests, so a condition already true returns at once. A timeoutMs of
// 0 or less checks once. The poll wakes on the X connection, or after 50 ms at most, so conditions
// outside the server are checked at least that often.
bool XDesktop::waitUntil(const std::function<bool()>& condition, int timeoutMs) {
  const auto started = Clock::now();
  for (;;) {
    XSync(display_, False);
    drain();
    if (condition()) return true;
    const long long left = timeoutMs - msSince(started);
    if (left <= 0) return false;
    // woken by the next event of the server; conditions outside it are looked at again soon
    pollfd p{ConnectionNumber(display_), POLLIN, 0};
    ::poll(&p, 1, int(std::min<long long>(left, 50)));
  }
}

// Replaces this client's earlier event mask on the window.
void XDesktop::watch(XWindow w) {
  XSelectInput(display_, w, PropertyChangeMask | StructureNotifyMask | ExposureMask);
  // the end of a window that had the same number before is heard first
  XSync(display_, False);
  // The drain runs before the region is created, so a queued DestroyNotify for an earlier window
  // with this id erases the old entry and not the new one.
  drain();
  // A window already watched keeps its region and damage record; raw rectangles report every
  // drawing separately. The final XSync makes the damage record exist before the caller acts.
  if (undrawn_.count(w) == 0) {
    undrawn_[w] = XCreateRegion();
    XDamageCreate(display_, w, XDamageReportRawRectangles);
  }
  XSync(display_, False);
}

// An unknown window gets an empty list, which is also stored in the map.
std::vector<int> XDesktop::configuredHeights(XWindow w) {
  XSync(display_, False);
  drain();
  return heights_[w];
}

// 0 when the server reported no change for that window and atom.
int XDesktop::propertyChanges(XWindow w, const std::string& atomName) {
  XSync(display_, False);
  drain();
  auto it = changes_.find({w, atom(atomName)});
  return it == changes_.end() ? 0 : it->second;
}

// Returns true at once without a window manager. The probe window is 1x1, never mapped, and
// created on first use. Each round waits kAskAgainMs = 1000 ms for the count to rise above the
// baseline, e.g. a request dropped at start is answered after the second one at about 1 s. It
// gives up after kSafetyNetMs.
bool XDesktop::syncWithWindowManager() {
  if (!hasWindowManager()) return true;
  if (probe_ == 0) {
    probe_ = XCreateSimpleWindow(display_, root_, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display_, probe_, PropertyChangeMask);
  }
  const int before = propertyChanges(probe_, "_NET_FRAME_EXTENTS");
  // A window manager that is still starting drops what it was sent before it listens: a request
  // that got no answer for a while goes out again (an answer to any of them will do).
  const auto started = Clock::now();
  for (;;) {
    tellWindowManager(probe_, "_NET_REQUEST_FRAME_EXTENTS");
    if (waitUntil([&] { return propertyChanges(probe_, "_NET_FRAME_EXTENTS") > before; }, kAskAgainMs))
      return true;
    if (msSince(started) >= kSafetyNetMs) return false;
  }
}

// With a window manager, the list holds client windows, not frames. Without one, it holds the
// root's viewable children.
std::vector<XWindow> XDesktop::stacking() {
  std::vector<XWindow> out;
  if (hasWindowManager()) {
    for (unsigned long w : cardinals(root_, "_NET_CLIENT_LIST_STACKING", "WINDOW")) out.push_back(w);
    return out;
  }
  for (XWindow c : children(root_))
    if (viewable(c)) out.push_back(c);
  return out;
}

// Keeps viewable override-redirect children of the root, in the root's stacking order.
std::vector<XWindow> XDesktop::popups() {
  std::vector<XWindow> out;
  for (XWindow c : children(root_)) {
    XWindowAttributes a;
    if (XGetWindowAttributes(display_, c, &a) && a.map_state == IsViewable && a.override_redirect) out.push_back(c);
  }
  return out;
}

// Tries _NET_WM_NAME as UTF-8 first, where count is the byte length for format 8, with up to 1024
// units of 4 bytes. It falls back to WM_NAME through XFetchName and returns an empty string when
// neither is set.
std::string XDesktop::name(XWindow w) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string out;
  if (XGetWindowProperty(display_, w, atom("_NET_WM_NAME"), 0, 1024, False, atom("UTF8_STRING"), &actual,
                         &format, &count, &after, &data) == Success &&
      data != nullptr) {
    out.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
    return out;
  }
  char* plain = nullptr;
  if (XFetchName(display_, w, &plain) && plain != nullptr) {
    out = plain;
    XFree(plain);
  }
  return out;
}

// Returns the first value, or 0 when the window has no _NET_WM_PID.
int XDesktop::pid(XWindow w) {
  const auto v = cardinals(w, "_NET_WM_PID", "CARDINAL");
  return v.empty() ? 0 : int(v.front());
}

// Because of ignoreErrors, a window that is gone gives a zero status here instead of ending the
// process.
bool XDesktop::exists(XWindow w) {
  XWindowAttributes a;
  return XGetWindowAttributes(display_, w, &a) != 0;
}

bool XDesktop::viewable(XWindow w) {
  XWindowAttributes a;
  return XGetWindowAttributes(display_, w, &a) != 0 && a.map_state == IsViewable;
}

// Returns 0 when the window has no WM_TRANSIENT_FOR hint.
XWindow XDesktop::transientFor(XWindow w) {
  Window owner = 0;
  return XGetTransientForHint(display_, w, &owner) ? owner : 0;
}

// The position is translated to root coordinates, so a client inside a frame reports where its
// area is on the screen. A window that is gone gives an all-zero rectangle.
XRect XDesktop::clientRect(XWindow w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(display_, w, &a)) return {};
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display_, w, root_, 0, 0, &x, &y, &child);
  return {x, y, a.width, a.height};
}

// _NET_FRAME_EXTENTS is ordered left, right, top, bottom; fewer than four values give all zeros,
// as for an unframed window.
XExtents XDesktop::frameExtents(XWindow w) {
  const auto v = cardinals(w, "_NET_FRAME_EXTENTS", "CARDINAL");
  if (v.size() < 4) return {};
  return {int(v[0]), int(v[1]), int(v[2]), int(v[3])};
}

// For example, a client at 100,130 of 400x300 with extents 1, 1, 24, 1 gives a frame at 99,106 of
// 402x325.
XRect XDesktop::frameRect(XWindow w) {
  const XRect c = clientRect(w);
  const XExtents e = frameExtents(w);
  return {c.x - e.left, c.y - e.top, c.width + e.left + e.right, c.height + e.top + e.bottom};
}

// Each atom is turned back into its name with one round trip; names the server cannot give are
// left out.
std::vector<std::string> XDesktop::netState(XWindow w) {
  std::vector<std::string> out;
  for (unsigned long a : cardinals(w, "_NET_WM_STATE", "ATOM")) {
    char* n = XGetAtomName(display_, a);
    if (n != nullptr) {
      out.emplace_back(n);
      XFree(n);
    }
  }
  return out;
}

// The property's type is the same atom as its name. The first word holds flags, and its lowest bit
// says the functions word is set; without that bit, or with fewer than two words, the result is
// -1.
long XDesktop::motifFunctions(XWindow w) {
  const auto v = cardinals(w, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS");
  if (v.size() < 2 || (v[0] & 1) == 0) return -1;
  return long(v[1]);
}

// Returns 0 when the window manager has set no active window.
XWindow XDesktop::activeWindow() {
  const auto v = cardinals(root_, "_NET_ACTIVE_WINDOW", "WINDOW");
  return v.empty() ? 0 : v.front();
}

// PointerRoot is reported as 0, like None, so callers see a single value for no focused window.
XWindow XDesktop::inputFocus() {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  return focus == PointerRoot ? 0 : focus;
}

// The window manager's record counts when one is present, because it may set the X focus
// elsewhere, e.g. on its frame.
bool XDesktop::hasKeyboard(XWindow w) {
  if (hasWindowManager()) return activeWindow() == w;
  return inputFocus() == w;
}

// Later in the bottom-to-top list means higher; the result is false when either window is not
// listed.
bool XDesktop::above(XWindow a, XWindow b) {
  const std::vector<XWindow> s = stacking();
  const auto ia = std::find(s.begin(), s.end(), a), ib = std::find(s.begin(), s.end(), b);
  return ia != s.end() && ib != s.end() && ia > ib;
}

// Both directions are needed; a window maximised in only one is not counted.
bool XDesktop::maximized(XWindow w) {
  const std::vector<std::string> s = netState(w);
  return std::find(s.begin(), s.end(), "_NET_WM_STATE_MAXIMIZED_VERT") != s.end() &&
         std::find(s.begin(), s.end(), "_NET_WM_STATE_MAXIMIZED_HORZ") != s.end();
}

bool XDesktop::iconified(XWindow w) {
  const std::vector<std::string> s = netState(w);
  return std::find(s.begin(), s.end(), "_NET_WM_STATE_HIDDEN") != s.end();
}

// Searches in stacking order, bottom to top, and returns the first match, or 0.
XWindow XDesktop::findWindow(int processId, const std::function<bool(const std::string&)>& nameTest) {
  for (XWindow w : stacking())
    if (pid(w) == processId && nameTest(name(w))) return w;
  return 0;
}

// Once openbox reparents a client into its frame, the client is no longer a child of the root.
// This search therefore finds windows before they are framed, or on a desktop without a window
// manager.
XWindow XDesktop::findMadeWindow(int processId, const std::function<bool(const std::string&)>& nameTest) {
  for (XWindow c : children(root_))
    if (pid(c) == processId && nameTest(name(c))) return c;
  return 0;
}

// When XQueryTree fails, the result is empty and *parent is 0, which ends the parent walk in
// drawn().
std::vector<XWindow> XDesktop::children(XWindow w, XWindow* parent) {
  std::vector<XWindow> out;
  Window rootReturn = 0, parentReturn = 0;
  Window* list = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display_, w, &rootReturn, &parentReturn, &list, &count)) {
    out.assign(list, list + (list != nullptr ? count : 0));
    if (list != nullptr) XFree(list);
  }
  if (parent != nullptr) *parent = parentReturn;
  return out;
}

// Reads a 1x1 image of the root and keeps the low 24 bits. ~0ul marks a failed read, because no
// masked colour can equal it.
unsigned long XDesktop::pixel(int x, int y) {
  XImage* image = XGetImage(display_, root_, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return ~0ul;
  const unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return p;
}

// An empty or negative size, or an image the server refuses, gives an empty vector. Pixels are
// appended row by row, so index y * width + x.
std::vector<uint32_t> XDesktop::pixels(const XRect& part) {
  std::vector<uint32_t> out;
  if (part.width <= 0 || part.height <= 0) return out;
  XImage* image = XGetImage(display_, root_, part.x, part.y, unsigned(part.width), unsigned(part.height), AllPlanes,
                            ZPixmap);
  if (image == nullptr) return out;
  out.reserve(std::size_t(part.width) * std::size_t(part.height));
  for (int y = 0; y < part.height; ++y)
    for (int x = 0; x < part.width; ++x) out.push_back(uint32_t(XGetPixel(image, x, y) & 0xFFFFFF));
  XDestroyImage(image);
  return out;
}

// Draws straight into the window with a fresh GC and an all-zero value mask. The XSync makes the
// paint reach the screen before any pixel is read.
void XDesktop::paintOver(XWindow w, unsigned long rgb) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(display_, w, &a)) return;
  // the screen's visual is 24-bit true colour (the server runs with depth 24)
  const GC gc = XCreateGC(display_, w, 0, nullptr);
  XSetForeground(display_, gc, rgb);
  XFillRectangle(display_, w, gc, 0, 0, unsigned(a.width), unsigned(a.height));
  XFreeGC(display_, gc);
  XSync(display_, False);
}

// A width and height of 0 mean the whole window, and True makes the server send Expose, which
// drain adds to the window's undrawn region when it is watched.
void XDesktop::expose(XWindow w) {
  XClearArea(display_, w, 0, 0, 0, 0, True);
  XSync(display_, False);
}

bool XDesktop::screenshot(const std::string& pngFile) {
  return screenshot(pngFile, {0, 0, screenWidth(), screenHeight()});
}

// Clamps to the screen. For example, {1200, 1000, 200, 100} on 1280x1024 becomes 80x24; a part
// entirely off the screen returns false.
bool XDesktop::screenshot(const std::string& pngFile, const XRect& part) {
  XRect r = part;
  r.x = std::max(0, r.x);
  r.y = std::max(0, r.y);
  r.width = std::min(r.width, screenWidth() - r.x);
  r.height = std::min(r.height, screenHeight() - r.y);
  if (r.width <= 0 || r.height <= 0) return false;
  return writePicture(pngFile, pixels(r), r.width, r.height);
}

// Rejects a size that does not match the pixel count. It writes a binary PPM (P6, 8 bits per
// channel), has convert turn it into the PNG file, and deletes the PPM whatever happens.
bool XDesktop::writePicture(const std::string& pngFile, const std::vector<uint32_t>& rows, int width, int height) {
  if (width <= 0 || height <= 0 || rows.size() != std::size_t(width) * std::size_t(height)) return false;
  // a name of this process's own: two runs of one test side by side write the same picture
  const std::string ppm = pngFile + "." + std::to_string(::getpid()) + ".ppm";
  {
    // The block closes the stream, so the file is complete before convert reads it.
    std::ofstream out(ppm, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (uint32_t p : rows) {
      // Splits 0xRRGGBB into bytes; e.g. 0x336699 is written as 0x33, 0x66, 0x99.
      const char rgb[3] = {char((p >> 16) & 0xFF), char((p >> 8) & 0xFF), char(p & 0xFF)};
      out.write(rgb, 3);
    }
  }
  int status = -1;
  // The result depends only on convert's exit status; its output is captured and dropped.
  commandOutput("/usr/bin/convert " + shellQuoted(ppm) + " " + shellQuoted(pngFile) + " 2>&1", &status);
  std::remove(ppm.c_str());
  return status == 0;
}

// A screen of -1 means the current screen. The XSync ensures the server has processed the motion
// before the next step.
void XDesktop::moveTo(int x, int y) {
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  XSync(display_, False);
}

// Button 1 is the left button by default. The XSync makes the press take effect before the method
// returns.
void XDesktop::press(int button) {
  XTestFakeButtonEvent(display_, unsigned(button), True, CurrentTime);
  XSync(display_, False);
}

void XDesktop::release(int button) {
  XTestFakeButtonEvent(display_, unsigned(button), False, CurrentTime);
  XSync(display_, False);
}

// l[0] holds the protocol atom, l[1] its argument (a timestamp or ping stamp) and l[2] the window,
// which _NET_WM_PING asks for. An empty event mask delivers the message to the client that created
// the window.
void XDesktop::sendProtocol(XWindow w, const std::string& protocol, long argument) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = atom("WM_PROTOCOLS");
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(atom(protocol));
  e.xclient.data.l[1] = argument;
  e.xclient.data.l[2] = long(w);
  XSendEvent(display_, w, False, NoEventMask, &e);
  XSync(display_, False);
}

// Stamps count up from 1 for each desktop object, so answered() can tell one ping's reply from
// another's.
long XDesktop::ping(XWindow w) {
  const long mine = ++pingStamp_;
  sendProtocol(w, "_NET_WM_PING", mine);
  return mine;
}

// The program sends the ping back to the root window, and drain records l[1] in pongs_.
bool XDesktop::answered(long ping) {
  XSync(display_, False);
  drain();
  return std::find(pongs_.begin(), pongs_.end(), ping) != pongs_.end();
}

// Waits up to kSafetyNetMs for the answer.
bool XDesktop::syncWithProgram(XWindow w) {
  const long mine = ping(w);
  return waitUntil([&] { return answered(mine); });
}

// Does nothing for a window manager this desktop did not start. The stop signal goes to openbox's
// pid only, not to its group.
void XDesktop::pauseWindowManager(bool paused) {
  if (wm_ <= 0) return;
  // held in its event loop, not in the middle of its own start
  if (paused) syncWithWindowManager();
  ::kill(wm_, paused ? SIGSTOP : SIGCONT);
}

// Returns every request heard since the desktop started; the list is never cleared.
std::vector<XWindow> XDesktop::frameRequests() {
  XSync(display_, False);
  drain();
  return frameRequests_;
}

// Press and release are each synced, and the final sync with the window manager makes sure a click
// it holds has been passed on.
void XDesktop::click(int x, int y, int button) {
  moveTo(x, y);
  press(button);
  release(button);
  syncWithWindowManager();
}

// A keysym with no key in the current keymap is dropped silently. Nothing is flushed here; callers
// sync.
void XDesktop::keyCode(unsigned keysym, bool down) {
  const KeyCode code = XKeysymToKeycode(display_, keysym);
  if (code == 0) return;
  XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
}

// Any modifier name other than "ctrl" or "alt" becomes Shift_L. Modifiers are pressed in order and
// released in reverse around the key.
void XDesktop::key(const std::string& keyName, const std::vector<std::string>& modifiers) {
  std::vector<unsigned> held;
  for (const std::string& m : modifiers)
    held.push_back(m == "ctrl" ? XK_Control_L : m == "alt" ? XK_Alt_L : XK_Shift_L);
  for (unsigned m : held) keyCode(m, true);
  const KeySym sym = XStringToKeysym(keyName.c_str());
  keyCode(unsigned(sym), true);
  keyCode(unsigned(sym), false);
  for (auto it = held.rbegin(); it != held.rend(); ++it) keyCode(*it, false);
  XSync(display_, False);
}

void XDesktop::keyDown(const std::string& keyName) {
  keyCode(unsigned(XStringToKeysym(keyName.c_str())), true);
  XSync(display_, False);
}

void XDesktop::keyUp(const std::string& keyName) {
  keyCode(unsigned(XStringToKeysym(keyName.c_str())), false);
  XSync(display_, False);
}

// Each byte is taken as a Latin-1 keysym, so only single-byte characters with a key in the keymap
// are typed; others are skipped.
void XDesktop::type(const std::string& text) {
  for (char c : text) {
    const KeySym sym = KeySym(static_cast<unsigned char>(c));  // Latin-1 keysyms are the characters
    const KeyCode code = XKeysymToKeycode(display_, sym);
    if (code == 0) continue;
    // the character on the key's shifted level needs Shift
    const bool shift = XkbKeycodeToKeysym(display_, code, 0, 0) != sym;
    if (shift) keyCode(XK_Shift_L, true);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (shift) keyCode(XK_Shift_L, false);
  }
  XSync(display_, False);
}

// CurrentTime (0) stands in for the user event's timestamp.
void XDesktop::requestClose(XWindow w) { sendProtocol(w, "WM_DELETE_WINDOW", CurrentTime); }

// Only one client may redirect the root's children. With a window manager holding it, the
// selection fails and ignoreErrors drops the error. Turning redirection off grants what is
// waiting, so no program is left waiting.
void XDesktop::redirect(bool on) {
  XSelectInput(display_, root_, kRootEvents | (on ? SubstructureRedirectMask : 0));
  XSync(display_, False);
  if (!on) grantRequests();
}

// Counts the requests heard since the last grant.
std::size_t XDesktop::waitingRequests() {
  XSync(display_, False);
  drain();
  return requests_.size();
}

// Requests are replayed in the order they came. The redirecting client's own requests bypass
// redirection, so these calls take effect. Only position and size bits of a configure mask are
// applied; stacking and border changes are dropped.
void XDesktop::grantRequests() {
  XSync(display_, False);
  drain();
  for (const std::vector<long>& r : requests_) {
    if (r[0] == MapRequest) {
      XMapWindow(display_, XWindow(r[1]));
      continue;
    }
    XWindowChanges c{};
    c.x = int(r[3]);
    c.y = int(r[4]);
    c.width = int(r[5]);
    c.height = int(r[6]);
    XConfigureWindow(display_, XWindow(r[1]), unsigned(r[2]) & (CWX | CWY | CWWidth | CWHeight), &c);
  }
  requests_.clear();
  XSync(display_, False);
}

// Like the move and place methods below, this is a plain request that takes effect directly when
// no window manager redirects it, and is synced before returning.
void XDesktop::resizeWindow(XWindow w, int width, int height) {
  XResizeWindow(display_, w, unsigned(width), unsigned(height));
  XSync(display_, False);
}

void XDesktop::moveWindow(XWindow w, int x, int y) {
  XMoveWindow(display_, w, x, y);
  XSync(display_, False);
}

void XDesktop::placeWindow(XWindow w, const XRect& r) {
  XMoveResizeWindow(display_, w, r.x, r.y, unsigned(r.width), unsigned(r.height));
  XSync(display_, False);
}

// Replaces the root's _NET_SUPPORTED with exactly these atoms; an empty list leaves an empty
// property. Xlib takes format-32 data as longs, which Atom is.
void XDesktop::announceSupport(const std::vector<std::string>& hints) {
  std::vector<Atom> atoms;
  for (const std::string& h : hints) atoms.push_back(atom(h));
  XChangeProperty(display_, root_, atom("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(atoms.data()), int(atoms.size()));
  XSync(display_, False);
}

// The window field names the client, and the message goes to the root with the two substructure
// masks so the redirecting window manager receives it. Up to five longs are sent, and unused ones
// are 0.
void XDesktop::tellWindowManager(XWindow w, const std::string& type, std::array<long, 5> data) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = atom(type);
  e.xclient.format = 32;
  std::copy(data.begin(), data.end(), e.xclient.data.l);
  XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

// IconicState goes in the first data word, which is how a window asks to be iconified.
void XDesktop::minimize(XWindow w) {
  tellWindowManager(w, "WM_CHANGE_STATE", {IconicState});
  XSync(display_, False);
}

void XDesktop::activate(XWindow w) {
  // the source: a pager or task bar, on the user's behalf
  tellWindowManager(w, "_NET_ACTIVE_WINDOW", {2, CurrentTime});
  XSync(display_, False);
}

namespace {

// The caption of the theme: padding.width 3 and padding.height 2 around a title whose buttons are
// squares two pixels lower than its label; one line below the title parts it from the client.
constexpr int kPaddingX = 3, kPaddingY = 2;

}  // namespace

// title is the caption height without the top border and the dividing line. For example, with left
// 1 and top 24, title = 22 and size = 22 - 4 - 2 = 16. The close button's centre is then 1 + 3 + 1
// + 8 = 13 pixels left of the frame's right edge, each button further left is 16 + 3 + 1 = 20
// pixels further, and y is frame.y + 1 + 11.
std::pair<int, int> XDesktop::captionButton(XWindow w, CaptionButton button) {
  const XRect frame = frameRect(w);
  const XExtents e = frameExtents(w);
  // the border is the frame's left extent (none on a maximised window)
  const int title = e.top - e.left - 1;
  const int size = title - 2 * kPaddingY - 2;
  const int fromRight = button == CaptionButton::Close ? 0 : button == CaptionButton::Maximize ? 1 : 2;
  const int x = frame.right() - e.left - kPaddingX - 1 - size / 2 - fromRight * (size + kPaddingX + 1);
  return {x, frame.y + e.left + title / 2};
}

// Returns the middle of the frame's width, at the same height as the button centres.
std::pair<int, int> XDesktop::captionTitle(XWindow w) {
  const XRect frame = frameRect(w);
  const XExtents e = frameExtents(w);
  return {frame.x + frame.width / 2, frame.y + e.left + (e.top - e.left - 1) / 2};
}

}  // namespace tsmtest
