#include "desktop/desktop_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/shell/dlg_choose_vo.h"
#include "app/shell/globals.h"
#include "app/toolform/dta_calc_tools_vo.h"
#include "helpers/ini_file.h"
#include "platform/user/dialog.h"
#include "platform/user/system.h"
#include "support/unprivileged_child.h"

namespace tsmtest {

namespace {

// The form's functions offered by an unlocked main window: its minimise and close boxes
// (_MOTIF_WM_HINTS functions MINIMIZE and CLOSE).
constexpr long kMinimizeAndClose = 0x08 | 0x20;

// Where a template item stands on the screen, given where the template's client area begins.
XRect itemRect(const user::DLGTEMPLATE& t, int id, int originX, int originY) {
  for (const user::DLGITEMTEMPLATE& it : t.items) {
    if (it.id != id) continue;
    const user::RECT px = user::MapDialogUnits(t, user::RECT{it.x, it.y, it.x + it.cx, it.y + it.cy});
    return {originX + px.left, originY + px.top, px.right - px.left, px.bottom - px.top};
  }
  ADD_FAILURE() << "no item " << id << " in the template " << t.name;
  return {originX, originY, 0, 0};
}

// The centre of a template item on the screen.
std::pair<int, int> itemCentre(const user::DLGTEMPLATE& t, int id, int originX, int originY) {
  const XRect r = itemRect(t, id, originX, originY);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

std::string mainWindowName() { return GCTITEL + " " + GCVERSION; }

std::string languageText(const std::string& language, const std::string& section, const std::string& key) {
  return GETINISTRING(section, key, std::string(TSM_SOURCE_DIR) + "/resources/lang/tsm_" + language + ".lng");
}

std::string positionString(int x, int yUp, int width, int height) {
  char s[32];
  std::snprintf(s, sizeof s, "%05d%05d%05d%05d", x, yUp, width, height);
  return s;
}

XRect rectOfPosition(const std::string& stored, int screenHeight) {
  if (stored.size() < 20) return {};
  auto field = [&](int n) { return std::atoi(stored.substr(std::size_t(n) * 5, 5).c_str()); };
  const int x = field(0), yUp = field(1), w = field(2), h = field(3);
  return {x, screenHeight - yUp - h, w, h};
}

std::string testFileName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "desktop";
  for (char& c : name)
    if (c == '/') c = '_';
  return name;
}

std::string screenshotFolder() {
  const std::string dir = std::string(TSM_TEST_OUTPUT_DIR) + "/desktop";
  std::filesystem::create_directories(dir);
  return dir;
}

DesktopTest::~DesktopTest() {
  // what the screen showed when the test failed, for the one who reads the report
  if (HasFailure() && desktop_ != nullptr && desktop_->ok()) {
    const std::string name = testFileName();
    const std::string dir = screenshotFolder();
    desktop_->screenshot(dir + "/" + name + ".failed.png");
    std::error_code ec;
    std::filesystem::copy_file(folder_.file("program.log"), dir + "/" + name + ".program.log",
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
  if (program_ > 0) {
    ::kill(program_, SIGKILL);
    ::waitpid(program_, nullptr, 0);
  }
  desktop_.reset();
  // a folder the test made read-only is removed with the rest
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder_.path(), ec))
    std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
}

void DesktopTest::startDesktop(bool windowManager) {
  const std::string missing = XDesktop::missing(windowManager);
  if (!missing.empty()) GTEST_SKIP() << missing;
  if (::access((std::string(TSM_BIN_DIR) + "/tesselmar").c_str(), X_OK) != 0)
    GTEST_SKIP() << "the program is not built: " << TSM_BIN_DIR << "/tesselmar";
  // the templates the clicks are placed by
  DTACALCTOOLSVORLAGE();
  DLGCHOOSEVORLAGE();
  desktop_ = std::make_unique<XDesktop>(windowManager, folder_.file("desktop"));
  ASSERT_TRUE(desktop_->ok()) << desktop_->error();
}

std::string DesktopTest::userFolder() const { return folder_.file("home/.config/tesselmar/"); }

std::string DesktopTest::iniText() const { return readFile(userFolder() + "tesselmar.ini"); }

std::string DesktopTest::protocolText() const { return readFile(userFolder() + "UserData/protocol.log"); }

void DesktopTest::writeSettings(const std::string& moreLines, bool withGreeting) {
  std::filesystem::create_directories(userFolder());
  // the file of this version (a file of no version is reset as one of an older major version)
  writeFile(userFolder() + "tesselmar.ini", "[Copyright]\nVersion=" + mainWindowName() +
                                                "\n\n[Config]\nSprache=eng\nBegruessung=" +
                                                (withGreeting ? "T" : "F") + "\nEndeNachfrage=F\n" + moreLines);
}

void DesktopTest::startProgram(bool withoutFileRights) {
  launchProgram(withoutFileRights);
  if (HasFatalFailure()) return;
  // the form is on the screen once the analysis slot shows its colour where the greeting was
  ASSERT_TRUE(x().waitUntil([&] { return formShows(); })) << "the tool form did not come up";
}

XRect DesktopTest::mainCanvas() {
  XRect c = x().clientRect(main_);
  const int menu = user::GetSystemMetrics(user::SM_CYMENU);
  c.y += menu;
  c.height -= menu;
  return c;
}

bool DesktopTest::formShows() {
  DTACALCTOOLSVORLAGE();
  const user::DLGTEMPLATE* t = user::FindDialogTemplate("DTACALCTOOLS_VO");
  if (t == nullptr) {
    ADD_FAILURE() << "no template of the tool form";
    return false;
  }
  const XRect c = mainCanvas();
  const auto [px, py] = itemCentre(*t, 110, c.x, c.y);
  return x().pixel(px, py) == 0xFFE1E1;
}

XRect DesktopTest::formCorner() {
  const XRect box = formItem(100);  // the analysis group box
  return {box.x, box.y, 60, 14};
}

void DesktopTest::pauseProgram(bool paused) {
  if (program_ > 0) ::kill(program_, paused ? SIGSTOP : SIGCONT);
}

void DesktopTest::launchProgram(bool withoutFileRights) {
  spawnProgram(withoutFileRights);
  if (HasFatalFailure()) return;
  awaitMainWindow();
}

void DesktopTest::awaitMainWindow() {
  main_ = waitWindowNamed(mainWindowName());
  ASSERT_NE(main_, 0u) << "no main window came up; the program says: " << readFile(folder_.file("program.log"));
  x().watch(main_);
}

void DesktopTest::spawnProgram(bool withoutFileRights) {
  ASSERT_TRUE(desktop_ != nullptr);
  const std::string home = folder_.file("home");
  const std::string runtime = folder_.file("runtime");
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  const std::string program = std::string(TSM_BIN_DIR) + "/tesselmar";
  const std::string log = folder_.file("program.log");
  const std::string display = x().displayName();
  program_ = ::fork();
  if (program_ == 0) {
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out >= 0) {
      ::dup2(out, 1);
      ::dup2(out, 2);
    }
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("APPDATA");
    ::unsetenv("WAYLAND_DISPLAY");
    if (withoutFileRights && !giveUpFileRightsForGood()) ::_exit(kChildSetUpFailed);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(program_, 0);
}

bool DesktopTest::programRunning() {
  if (program_ <= 0) return false;
  if (::waitpid(program_, nullptr, WNOHANG) == program_) {
    program_ = -1;
    return false;
  }
  return true;
}

void DesktopTest::quitProgram() {
  x().requestClose(main_);
  ASSERT_TRUE(x().waitUntil([&] { return !programRunning(); })) << "the program did not end";
  main_ = 0;
}

XWindow DesktopTest::waitWindow(const std::function<bool(XWindow)>& test, int timeoutMs) {
  XWindow found = 0;
  x().waitUntil(
      [&] {
        for (XWindow w : x().stacking())
          if (x().pid(w) == int(program_) && x().viewable(w) && test(w)) {
            found = w;
            return true;
          }
        return false;
      },
      timeoutMs);
  if (found != 0) x().watch(found);
  return found;
}

XWindow DesktopTest::waitWindowNamed(const std::string& name, int timeoutMs) {
  return waitWindow([&](XWindow w) { return x().name(w) == name; }, timeoutMs);
}

std::string DesktopTest::programWindows() {
  std::string out;
  const std::vector<XWindow> windows = x().stacking();
  for (auto w = windows.rbegin(); w != windows.rend(); ++w)
    if (x().pid(*w) == int(program_) && x().viewable(*w))
      out += (out.empty() ? "\"" : ", \"") + x().name(*w) + "\" " + describe(x().frameRect(*w));
  return out.empty() ? "none" : out;
}

bool DesktopTest::waitGone(XWindow w, int timeoutMs) {
  return x().waitUntil([&] { return !x().viewable(w); }, timeoutMs);
}

bool DesktopTest::mainUnlocked() {
  return (x().motifFunctions(main_) & kMinimizeAndClose) == kMinimizeAndClose;
}

void DesktopTest::awaitDrawn() {
  // The program answers a ping in the round of X events that holds it, but paints what the
  // exposures of that round uncovered only after the round, and a ping that comes meanwhile is
  // answered in the same round: the pings tell that it has dealt with what the server sent it, the
  // drawing into the exposed parts that it has painted them.
  for (int round = 0; round < 2; ++round)
    if (!x().syncWithProgram(main_)) ADD_FAILURE() << "the program does not answer";
  if (!x().waitUntil([&] { return x().drawn(); })) ADD_FAILURE() << "the program did not draw what the server exposed";
}

bool DesktopTest::screenshot(const std::string& fileName) {
  awaitDrawn();
  return x().screenshot(screenshotFolder() + "/" + fileName);
}

bool DesktopTest::screenshot(const std::string& fileName, const XRect& part) {
  awaitDrawn();
  return x().screenshot(screenshotFolder() + "/" + fileName, part);
}

void DesktopTest::clickOn(XWindow w) {
  const XRect c = x().clientRect(w);
  if (w == main_) x().click(c.right() - 30, c.y + user::GetSystemMetrics(user::SM_CYMENU) / 2);
  else x().click(c.x + 6, c.y + 6);
}

void DesktopTest::clickForm(int id) {
  DTACALCTOOLSVORLAGE();
  const user::DLGTEMPLATE* t = user::FindDialogTemplate("DTACALCTOOLS_VO");
  ASSERT_NE(t, nullptr);
  // the form fills the main window's client area below the menu bar
  const XRect c = mainCanvas();
  const auto [px, py] = itemCentre(*t, id, c.x, c.y);
  x().click(px, py);
}

XRect DesktopTest::formItem(int id) {
  DTACALCTOOLSVORLAGE();
  const user::DLGTEMPLATE* t = user::FindDialogTemplate("DTACALCTOOLS_VO");
  if (t == nullptr) {
    ADD_FAILURE() << "no template of the tool form";
    return {};
  }
  const XRect c = mainCanvas();
  return itemRect(*t, id, c.x, c.y);
}

namespace {
constexpr int kBoundEditIds[] = {143, 144, 145, 146};  // west, east, north, south
}  // namespace

std::vector<std::vector<uint32_t>> DesktopTest::boundEdits() {
  return boundEdits(boundScreen_);
}

std::vector<std::vector<uint32_t>> DesktopTest::boundEdits(std::vector<uint32_t>& screen) {
  // a dialog that closed just now leaves its picture on the main window until the program has
  // painted the part it uncovered
  awaitDrawn();
  // one picture of the whole screen, so that a failure shows the very moment the edits were read
  const int width = x().screenWidth();
  screen = x().pixels({0, 0, width, x().screenHeight()});
  // as far as the main window shows them (a narrow one cuts the east edit off)
  const XRect canvas = mainCanvas();
  std::vector<std::vector<uint32_t>> pictures;
  for (int id : kBoundEditIds) {
    XRect r = formItem(id);
    r.width = std::max(0, std::min(r.right(), canvas.right()) - r.x);
    r.height = std::max(0, std::min(r.bottom(), canvas.bottom()) - r.y);
    std::vector<uint32_t> picture;
    if (r.width > 0 && r.height > 0 && !screen.empty())
      for (int y = r.y; y < r.bottom(); ++y)
        for (int col = r.x; col < r.right(); ++col) picture.push_back(screen[std::size_t(y) * std::size_t(width) + std::size_t(col)]);
    pictures.push_back(std::move(picture));
  }
  return pictures;
}

void DesktopTest::expectBoundEditsAsBefore(const std::vector<std::vector<uint32_t>>& before) {
  std::vector<uint32_t> screen;
  const std::vector<std::vector<uint32_t>> now = boundEdits(screen);
  ASSERT_EQ(before.size(), std::size(kBoundEditIds));
  bool changed = false;
  for (std::size_t i = 0; i < now.size(); ++i) {
    ASSERT_FALSE(before[i].empty()) << "the bound edits could not be read";
    std::size_t differ = 0;
    for (std::size_t k = 0; k < std::min(now[i].size(), before[i].size()); ++k) differ += now[i][k] != before[i][k];
    EXPECT_TRUE(now[i] == before[i]) << "the bound edit " << kBoundEditIds[i] << " changed: " << differ << " of "
                                     << now[i].size() << " pixels differ";
    changed = changed || now[i] != before[i];
  }
  if (!changed) return;
  // what the screen showed when the edits were read, and what it showed when they were read before
  std::string windows;
  for (XWindow w : x().stacking())
    if (x().pid(w) == int(program_))
      windows += "\n  \"" + x().name(w) + "\" " + describe(x().clientRect(w)) + (x().viewable(w) ? "" : " (not viewable)");
  ADD_FAILURE() << "the screen when the edits were read: " << screenNow("bound_edits_changed", screen)
                << "; before: " << screenNow("bound_edits_before", boundScreen_)
                << "; the program's windows, bottom to top:" << windows;
}

std::string DesktopTest::screenNow(const std::string& what) {
  return screenNow(what, x().pixels({0, 0, x().screenWidth(), x().screenHeight()}));
}

std::string DesktopTest::screenNow(const std::string& what, const std::vector<uint32_t>& screen) {
  static int pictures = 0;
  const std::string file = screenshotFolder() + "/" + testFileName() + "." + what + "." + std::to_string(++pictures) + ".png";
  if (!XDesktop::writePicture(file, screen, x().screenWidth(), x().screenHeight())) return "(no picture)";
  return file;
}

XWindow DesktopTest::analyseSample() {
  chooseFile(101, "BETA2007.gsb");
  runOperation([&] { clickForm(116); });
  if (HasFatalFailure()) return 0;
  return waitWindowNamed(languageText("eng", "DLGANALYSE_STRING", "STRING_001"));
}

void DesktopTest::clickDialogItem(XWindow dialog, const std::string& templateName, int id) {
  const user::DLGTEMPLATE* t = user::FindDialogTemplate(templateName);
  ASSERT_NE(t, nullptr) << templateName;
  const XRect c = x().clientRect(dialog);
  const auto [px, py] = itemCentre(*t, id, c.x, c.y);
  x().click(px, py);
}

void DesktopTest::placeByAnotherProgram(XWindow w, const XRect& frame) {
  placeQuietly(w, frame);
  if (HasFatalFailure()) return;
  for (int ping = 0; ping < 2; ++ping) ASSERT_TRUE(x().syncWithProgram(w)) << "the program does not answer";
}

void DesktopTest::placeQuietly(XWindow w, const XRect& frame) {
  const XExtents e = x().frameExtents(w);
  x().resizeWindow(w, frame.width - e.left - e.right, frame.height - e.top - e.bottom);
  // the position a client asks for names the frame's corner or the client's own, by the window's
  // gravity: the move is asked again by what the first one missed
  const int cx = frame.x + e.left, cy = frame.y + e.top;
  x().moveWindow(w, cx, cy);
  ASSERT_TRUE(x().syncWithWindowManager()) << "the window manager does not answer";
  if (const XRect at = x().frameRect(w); at.x != frame.x || at.y != frame.y)
    x().moveWindow(w, cx + frame.x - at.x, cy + frame.y - at.y);
  ASSERT_TRUE(x().waitUntil([&] { return x().frameRect(w) == frame; }))
      << "placed at " << describe(x().frameRect(w)) << " instead of " << describe(frame);
}

void DesktopTest::openProgramMenuEntry(int downs) {
  const XRect c = x().clientRect(main_);
  x().click(c.x + 20, c.y + user::GetSystemMetrics(user::SM_CYMENU) / 2);
  // the keys reach the menu once it shows (a menu, not a tooltip: taller than a line)
  ASSERT_TRUE(x().waitUntil([&] {
    for (XWindow p : x().popups())
      if (x().pid(p) == int(program_) && x().clientRect(p).height > 60) return true;
    return false;
  })) << "the menu did not open";
  for (int i = 0; i < downs; ++i) x().key("Down");
  x().key("Return");
}

void DesktopTest::answerQuestion(XWindow question) {
  // the keys go to the question once the desktop has made it the active window
  if (!x().waitUntil([&] { return x().hasKeyboard(question); }, 5000)) {
    const XRect r = x().clientRect(question);
    x().click(r.x + 8, r.y + 8);
  }
  x().key("Return");
  ASSERT_TRUE(waitGone(question)) << "the question did not close";
}

void DesktopTest::chooseFile(int chooserId, const std::string& typedName) {
  const std::size_t before = protocolText().size();
  clickForm(chooserId);
  const std::string prefix = GCTITEL + " -- ";
  auto isDialog = [&](XWindow w) { return x().name(w).rfind(prefix, 0) == 0; };
  // a slot that holds a file asks first whether to replace it
  XWindow dialog = waitWindow([&](XWindow w) { return isDialog(w) || isQuestion(w); });
  if (dialog != 0 && !isDialog(dialog)) {
    answerQuestion(dialog);
    if (HasFatalFailure()) return;
    dialog = waitWindow(isDialog);
  }
  if (dialog == 0) {
    const std::string protocol = protocolText();
    FAIL() << "no file dialog for chooser " << chooserId << "; the program's windows: " << programWindows()
           << "; the protocol ends: " << protocol.substr(protocol.size() - std::min<std::size_t>(protocol.size(), 400))
           << "; the screen: " << screenNow("no_file_dialog");
  }
  ASSERT_TRUE(x().waitUntil([&] { return x().hasKeyboard(dialog); })) << "the file dialog has no focus";
  if (!typedName.empty()) {
    x().key("a", {"ctrl"});
    x().type(typedName);
  }
  x().key("Return");
  ASSERT_TRUE(waitGone(dialog)) << "the file dialog did not close";
  // the keyboard is back with the main window (a key typed before the desktop has moved it there
  // would go nowhere)
  ASSERT_TRUE(x().waitUntil([&] { return x().hasKeyboard(main_); })) << "the main window did not get the keyboard back";
  // a successful choice writes its protocol line
  ASSERT_TRUE(x().waitUntil([&] { return protocolText().size() > before; }))
      << "the choice of " << typedName << " was not taken";
}

bool DesktopTest::isQuestion(XWindow w) {
  const std::vector<std::string> s = x().netState(w);
  return x().name(w) == GCTITEL && std::find(s.begin(), s.end(), "_NET_WM_STATE_MODAL") != s.end();
}

void DesktopTest::runOperation(const std::function<void()>& start) {
  const int before = lockChanges();
  start();
  auto question = [&] { return waitWindow([&](XWindow w) { return isQuestion(w); }, 0); };
  XWindow asked = 0;
  auto ended = [&] { return lockChanges() > before && mainUnlocked(); };
  ASSERT_TRUE(x().waitUntil([&] { return (asked = question()) != 0 || ended(); }))
      << "the run neither asked nor ran";
  if (asked != 0) {
    answerQuestion(asked);
    ASSERT_TRUE(x().waitUntil(ended)) << "the run did not end";
  }
}

}  // namespace tsmtest
