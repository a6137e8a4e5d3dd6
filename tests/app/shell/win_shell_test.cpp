// The main window on its own, in-process and driven as a user drives it: the greeting drawn once
// per run, sizing and activation passed on to the data window that fills it, the tool windows
// minimised and restored with it, and its closing, which ends the data window and releases what
// the run shared.
#include "app/shell/win_shell_basis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/globals.h"
#include "app/shell/win_shell_fenster.h"
#include "graphics/windows/g_data_window.h"
#include "platform/gdi/gdi.h"
#include "platform/gui/app_window.h"
#include "platform/gui/late_bind.h"
#include "platform/gui/printing_device.h"
#include "platform/gui/text_box.h"
#include "platform/user/desktop.h"
#include "platform/user/dialog.h"
#include "platform/user/message.h"
#include "platform/user/user.h"
#include "shell_fixture.h"

namespace {

// The main window with what a person at the screen would see of it noted: its size at each size
// change, the sizing and activation messages it gets, and for each drawing of its content how
// many white pixels the canvas holds afterwards (the greeting is the only white on it).
class SEENSHELL : public WINSHELL {
 public:
  struct MESSAGE {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    bool operator==(const MESSAGE&) const = default;
  };
  SEENSHELL() : WINSHELL(nullptr) {}
  void PAINT() override {
    WINSHELL::PAINT();
    whiteAfterPaint.push_back(whitePixels());
  }
  intptr_t DISPATCH(EVENT& e) override {
    if (e.MESSAGE == user::WM_SIZING || e.MESSAGE == user::WM_EXITSIZEMOVE || e.MESSAGE == user::WM_ACTIVATE)
      messages.push_back({e.MESSAGE, e.WPARAM, e.LPARAM});
    return WINSHELL::DISPATCH(e);
  }
  void RESIZE(RESIZEEVENT& e) override {
    sizes.push_back(clientSize());
    WINSHELL::RESIZE(e);
  }
  std::pair<long, long> clientSize() const {
    user::RECT r{};
    user::GetClientRect(HANDLE(), &r);
    return {r.right, r.bottom};
  }
  // The white pixels of the canvas as it is drawn now.
  std::size_t whitePixels() const {
    gdi::HBITMAP shot = user::CopyWindowImage(CANVASHANDLE());
    gdi::BITMAP info{};
    gdi::GetObjectA(reinterpret_cast<gdi::HGDIOBJ>(shot), sizeof info, &info);
    gdi::BITMAPINFO bi{};
    bi.bmiHeader.biWidth = info.bmWidth;
    bi.bmiHeader.biHeight = -info.bmHeight;
    bi.bmiHeader.biBitCount = 32;
    std::vector<uint32_t> px(std::size_t(info.bmWidth) * std::size_t(info.bmHeight));
    gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
    gdi::GetDIBits(dc, shot, 0, gdi::UINT(info.bmHeight), px.data(), &bi, gdi::DIB_RGB_COLORS);
    gdi::DeleteDC(dc);
    gdi::DeleteObject(reinterpret_cast<gdi::HGDIOBJ>(shot));
    return std::size_t(std::count_if(px.begin(), px.end(), [](uint32_t p) { return (p & 0xFFFFFF) == 0xFFFFFF; }));
  }

  std::vector<MESSAGE> messages;
  std::vector<std::pair<long, long>> sizes;
  std::vector<std::size_t> whiteAfterPaint;
};

// A data window stood where the tool form stands: it notes what reaches it.
class STANDINFORM : public GDATAWINDOW {
 public:
  explicit STANDINFORM(OBJECT* owner) : GDATAWINDOW(owner, RESOURCEID(kTemplate)) {
    static const bool registered = DEFINEMETHODS<STANDINFORM>({{"GROESSENEU", &STANDINFORM::GROESSENEU}});
    (void)registered;
  }
  static constexpr const char* kTemplate = "ShellStandInForm";
  static void registerTemplate() {
    user::DLGTEMPLATE t;
    t.name = kTemplate;
    t.style = user::WS_CHILD | user::DS_SETFONT;
    t.cx = 200;
    t.cy = 100;
    user::RegisterDialogTemplate(t);
  }

  intptr_t DISPATCH(EVENT& e) override {
    if (e.MESSAGE == user::WM_SIZING || e.MESSAGE == user::WM_EXITSIZEMOVE || e.MESSAGE == user::WM_ACTIVATE)
      messages.push_back({e.MESSAGE, e.WPARAM, e.LPARAM});
    if (e.MESSAGE == user::WM_SETFOCUS) ++focusTaken;
    return GDATAWINDOW::DISPATCH(e);
  }
  // The main window's client size when the form is told to fit it.
  void GROESSENEU() { fitted.push_back(static_cast<const SEENSHELL*>(GOSHELL)->clientSize()); }
  void CLOSE(EVENT& e) override {
    ++closed;
    GDATAWINDOW::CLOSE(e);
  }

  std::vector<SEENSHELL::MESSAGE> messages;
  std::vector<std::pair<long, long>> fitted;
  int focusTaken = 0;
  int closed = 0;
};

// A tool window beside the main window; it leaves the registry when it closes.
class TOOLWINDOW : public CHILDAPPWINDOW {
 public:
  TOOLWINDOW(const std::string& key) {
    user::MoveWindow(HANDLE(), 100, 100, 300, 200, user::FALSE);
    SHOW();
    REGISTERCHILD(this, key, 1, "tsm_" + key, 1);
  }
  void CLOSE(EVENT& e) override {
    REMOVECHILD(this);
    CHILDAPPWINDOW::CLOSE(e);
  }
  void RESIZE(RESIZEEVENT& e) override {
    if (ISICONIC() && onMinimised) {
      auto once = std::move(onMinimised);
      onMinimised = nullptr;
      once();
    }
    CHILDAPPWINDOW::RESIZE(e);
  }
  std::function<void()> onMinimised;
};

class WinShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WINSHELL::SETPAUSESCHLAF([](uint32_t) {});
    WINSHELL::_LBEGRUESST = false;
  }
  void TearDown() override {
    if (shell && shell->HANDLE() != nullptr) closeShell();
    shell.reset();
  }

  // Makes and shows the main window, its start pause over.
  void open() {
    shell = std::make_unique<SEENSHELL>();
    shell->SHOW();
    user::RunEventsFor(100);
    ASSERT_TRUE(shell->ISENABLED());
  }
  // Closes it without the question.
  void closeShell() {
    GLENDENACHFRAGE = false;
    shell->ENDWINDOW();
    EXPECT_EQ(shell->HANDLE(), nullptr) << "the main window has closed";
  }
  static void screenshotOf(GUIWINDOW& w, const std::string& name) {
    const std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/" + name;
    EXPECT_TRUE(user::SaveWindowScreenshot(w.HANDLE(), file.c_str())) << file;
  }
  bool waitIconic(GUIWINDOW& w, bool iconic) {
    return user::RunEventsUntil([&] { return (user::IsIconic(w.HANDLE()) != 0) == iconic; }, 3000);
  }

  tsmtest::ShellSurroundings surroundings;
  std::unique_ptr<SEENSHELL> shell;
};

TEST_F(WinShellTest, TheGreetingIsDrawnByExactlyOnePaintOfTheRun) {
  open();
  ASSERT_FALSE(shell->whiteAfterPaint.empty());
  ASSERT_GT(shell->whiteAfterPaint.front(), 0u) << "the first paint draws the greeting";
  // a border drag: one full repaint once it ends, the plain background
  user::UserResizeWindow(shell->HANDLE(), 900, 720);
  user::RunEventsFor(user::DRAG_QUIET_MS + 300);
  user::UserResizeWindow(shell->HANDLE(), 820, 700);
  user::RunEventsFor(user::DRAG_QUIET_MS + 300);
  ASSERT_GE(shell->whiteAfterPaint.size(), 2u) << "the resizes repainted the window";
  const auto drawn = std::count_if(shell->whiteAfterPaint.begin(), shell->whiteAfterPaint.end(),
                                   [](std::size_t white) { return white > 0; });
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(shell->whitePixels(), 0u);
}

TEST_F(WinShellTest, AGreetingLineWithoutItsTextShowsADash) {
  // the white in the band of the first text line (its centre 15 % of the height above the
  // middle), as wide as it stretches
  auto lineWidth = [](SEENSHELL& s) {
    gdi::HBITMAP shot = user::CopyWindowImage(s.CANVASHANDLE());
    gdi::BITMAP info{};
    gdi::GetObjectA(reinterpret_cast<gdi::HGDIOBJ>(shot), sizeof info, &info);
    const int w = info.bmWidth, h = info.bmHeight;
    gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
    gdi::HBITMAP old = gdi::SelectObject(dc, shot);
    const int centre = h / 2 - int(0.15 * h);
    int left = w, right = -1;
    for (int y = centre - h / 40; y <= centre + h / 40; ++y)
      for (int x = 0; x < w; ++x)
        if ((gdi::GetPixel(dc, x, y) & 0xFFFFFF) == 0xFFFFFF) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    gdi::SelectObject(dc, old);
    gdi::DeleteDC(dc);
    gdi::DeleteObject(reinterpret_cast<gdi::HGDIOBJ>(shot));
    return std::pair<int, int>{right - left + 1, w};
  };

  open();
  const auto [fullWidth, canvasWidth] = lineWidth(*shell);
  closeShell();
  shell.reset();

  // the English file without the main window's text 6: from there on every text is the filler
  tsmtest::TempDir progData;
  std::ifstream in(std::string(TSM_BIN_DIR) + "/ProgData/tsm_eng.lng", std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  std::string text = all.str();
  const std::size_t section = text.find("[WINSHELL_STRING]");
  ASSERT_NE(section, std::string::npos);
  const std::size_t line = text.find("STRING_006=", section);
  ASSERT_NE(line, std::string::npos);
  text.erase(line, text.find('\n', line) + 1 - line);
  tsmtest::writeFile(progData.file("tsm_eng.lng"), text);
  GCPFADPROGDATA = progData.path().string() + "/";
  WINSHELL::SPRACHENLADEN();
  WINSHELL::_LBEGRUESST = false;

  open();
  for (std::size_t n : {6, 7, 8, 9}) EXPECT_EQ(shell->ASPR()[n], "-") << n;
  EXPECT_EQ(shell->ASPR()[11], "-");
  const auto [dashWidth, sameWidth] = lineWidth(*shell);
  EXPECT_EQ(sameWidth, canvasWidth);
  EXPECT_GT(dashWidth, 0) << "the dash is drawn";
  EXPECT_LT(dashWidth * 4, fullWidth) << "a short dash in place of the line";
  screenshotOf(*shell, "main_window_greeting_missing_text.png");
}

TEST_F(WinShellTest, SizingAndActivationReachTheDataWindowInsideAsTheirOwn) {
  STANDINFORM::registerTemplate();
  open();
  auto form = std::make_unique<STANDINFORM>(shell.get());
  form->SHOW();
  GOCALCTOOLS = form.get();
  user::RunEventsFor(100);
  shell->messages.clear();
  shell->sizes.clear();

  // two steps of one border drag
  user::UserHoldDrag(shell->HANDLE());
  user::UserResizeWindow(shell->HANDLE(), 900, 720);
  user::RunEventsFor(50);
  user::UserResizeWindow(shell->HANDLE(), 880, 700);
  user::RunEventsFor(50);
  user::UserReleaseDrag(shell->HANDLE());
  user::RunEventsFor(user::DRAG_QUIET_MS + 300);
  // a window of its own takes the activation away, then the user comes back to the main window
  CHILDAPPWINDOW other;
  other.SHOW();
  user::UserActivateWindow(other.HANDLE());
  user::RunEventsFor(100);
  user::SetFocus(other.HANDLE());
  const int focusBefore = form->focusTaken;
  user::UserActivateWindow(shell->HANDLE());
  user::RunEventsFor(100);

  auto count = [&](uint32_t message) {
    return std::count_if(shell->messages.begin(), shell->messages.end(),
                         [&](const SEENSHELL::MESSAGE& m) { return m.message == message; });
  };
  EXPECT_GE(count(user::WM_SIZING), 2);
  EXPECT_EQ(count(user::WM_EXITSIZEMOVE), 1);
  EXPECT_GE(count(user::WM_ACTIVATE), 1);
  EXPECT_EQ(form->messages, shell->messages) << "the same messages with the same wParam and lParam";

  // each size change fits the form to the size the main window has then
  ASSERT_FALSE(shell->sizes.empty());
  EXPECT_EQ(form->fitted, shell->sizes);
  EXPECT_EQ(form->fitted.back(), shell->clientSize());

  // activation hands the keyboard focus to the form
  EXPECT_GT(form->focusTaken, focusBefore);
  const user::HWND focus = user::GetFocus();
  bool inForm = false;
  for (user::HWND h = focus; h != nullptr && !inForm; h = user::GetParent(h)) inForm = h == form->HANDLE();
  EXPECT_TRUE(inForm) << "the focus is in the form";

  // closing ends the form and lets go of it
  other.DESTROY();
  closeShell();
  EXPECT_EQ(form->closed, 1);
  EXPECT_EQ(GOCALCTOOLS, nullptr);
  EXPECT_EQ(form->HANDLE(), nullptr);
}

TEST_F(WinShellTest, ToolWindowsAreMinimisedAndRestoredWithTheMainWindow) {
  open();
  TOOLWINDOW analyse("ANALYSE"), ascii("ASCII"), grids("GITTER");
  // the user minimised one of them on his own
  user::UserMinimizeWindow(ascii.HANDLE());
  ASSERT_TRUE(waitIconic(ascii, true));

  // a restore without a minimise before it touches none of them
  user::SendMessageA(shell->HANDLE(), user::WM_SIZE, user::SIZE_RESTORED, 0);
  user::RunEventsFor(100);
  EXPECT_FALSE(analyse.ISICONIC());
  EXPECT_TRUE(ascii.ISICONIC());
  EXPECT_FALSE(grids.ISICONIC());

  user::UserMinimizeWindow(shell->HANDLE());
  ASSERT_TRUE(waitIconic(*shell, true));
  for (TOOLWINDOW* w : {&analyse, &ascii, &grids}) EXPECT_TRUE(waitIconic(*w, true));
  EXPECT_TRUE(shell->_LMINIMIERT);

  // minimised a second time without a restore between: a window the user brought back meanwhile
  // stays where it is
  user::UserRestoreWindow(grids.HANDLE());
  ASSERT_TRUE(waitIconic(grids, false));
  user::SendMessageA(shell->HANDLE(), user::WM_SIZE, user::SIZE_MINIMIZED, 0);
  user::RunEventsFor(100);
  EXPECT_FALSE(grids.ISICONIC());

  user::UserRestoreWindow(shell->HANDLE());
  ASSERT_TRUE(waitIconic(*shell, false));
  for (TOOLWINDOW* w : {&analyse, &ascii, &grids}) EXPECT_TRUE(waitIconic(*w, false));
  EXPECT_FALSE(shell->_LMINIMIERT);
  EXPECT_EQ(WINCOUNT(), 3);
}

// The main window brought back while its tool windows are still being minimised with it (the user
// is quicker than the program): the restore is handled while the walk lets pending events run, and
// every tool window is back afterwards, none minimised by the rest of the walk for the minimise.
TEST_F(WinShellTest, AMainWindowBroughtBackWhileItsToolWindowsGoBringsThemAllBack) {
  open();
  TOOLWINDOW analyse("ANALYSE"), ascii("ASCII"), grids("GITTER");
  const user::HWND main = shell->HANDLE();
  analyse.onMinimised = [main] { user::PostMessageA(main, user::WM_SYSCOMMAND, user::SC_RESTORE, 0); };

  user::UserMinimizeWindow(main);
  ASSERT_TRUE(waitIconic(*shell, false)) << "the main window did not come back";
  for (TOOLWINDOW* w : {&analyse, &ascii, &grids}) EXPECT_TRUE(waitIconic(*w, false));
  user::PumpEvents();
  for (TOOLWINDOW* w : {&analyse, &ascii, &grids}) EXPECT_FALSE(w->ISICONIC());
  EXPECT_FALSE(shell->ISICONIC());
  EXPECT_FALSE(shell->_LMINIMIERT);
}

TEST_F(WinShellTest, AToolWindowClosingWhileTheOthersAreMinimisedIsSkipped) {
  open();
  auto analyse = std::make_unique<TOOLWINDOW>("ANALYSE");
  auto ascii = std::make_unique<TOOLWINDOW>("ASCII");
  auto grids = std::make_unique<TOOLWINDOW>("GITTER");
  // the first one, on being minimised, makes the second one close itself: its close request is
  // handled while the walk lets pending events run
  const user::HWND second = ascii->HANDLE();
  analyse->onMinimised = [second] { user::PostMessageA(second, user::WM_CLOSE, 0, 0); };

  user::UserMinimizeWindow(shell->HANDLE());
  ASSERT_TRUE(waitIconic(*shell, true));
  EXPECT_TRUE(waitIconic(*analyse, true));
  EXPECT_TRUE(waitIconic(*grids, true));
  EXPECT_EQ(ascii->HANDLE(), nullptr);
  EXPECT_EQ(WINCOUNT(), 2);
  GUIWINDOW* found = nullptr;
  EXPECT_FALSE(WINGET("ASCII", found));

  user::UserRestoreWindow(shell->HANDLE());
  ASSERT_TRUE(waitIconic(*shell, false));
  EXPECT_TRUE(waitIconic(*analyse, false));
  EXPECT_TRUE(waitIconic(*grids, false));
}

TEST_F(WinShellTest, ClosingClosesEveryToolWindowAndReleasesWhatTheRunShared) {
  open();
  ASSERT_NE(GODRUCKER, nullptr);

  struct CLOSER : TOOLWINDOW {
    using TOOLWINDOW::TOOLWINDOW;
    void BUTBEENDEN() { ENDWINDOW(); }
  };
  static const bool registered = DEFINEMETHODS<CLOSER>({{"BUTBEENDEN", &CLOSER::BUTBEENDEN}});
  (void)registered;
  // the middle one has no way to close by itself: it neither stalls nor breaks the closing
  auto first = std::make_unique<CLOSER>("ANALYSE");
  auto stubborn = std::make_unique<TOOLWINDOW>("ASCII");
  auto last = std::make_unique<CLOSER>("GITTER");

  // the colour 4 of the defaults is the same object in both lists, released once
  std::weak_ptr<COLOR> shared = GAFARBEN[3];
  ASSERT_EQ(GAFARBEN[3], GAFARBENSTANDARD[3]);

  closeShell();
  EXPECT_EQ(first->HANDLE(), nullptr);
  EXPECT_EQ(last->HANDLE(), nullptr);
  EXPECT_NE(stubborn->HANDLE(), nullptr);
  EXPECT_EQ(GAFENSTER, nullptr);
  EXPECT_EQ(GOMSG, nullptr);
  EXPECT_EQ(GODRUCKER, nullptr);
  EXPECT_TRUE(shared.expired());
  EXPECT_EQ(shell->HELPDISPLAYOBJECT(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(surroundings.ini()));
}

TEST_F(WinShellTest, ACloseRequestIsRefusedWithoutAQuestionWhileTheWindowCannotGo) {
  int questions = 0;
  SETBOXOBSERVER([&](const TEXTBOX&) {
    ++questions;
    return BOXREPLYYES;
  });
  struct Row {
    const char* name;
    std::function<void()> ask;  // the user's close request at the moment in question
  } const rows[] = {
      {"during the start pause",
       [this] {
         int pass = 0;
         WINSHELL::SETPAUSESCHLAF([&pass](uint32_t) {
           if (++pass == 3) user::UserCloseWindow(GOSHELL->HANDLE());
         });
         open();
         WINSHELL::SETPAUSESCHLAF([](uint32_t) {});
       }},
      {"while a run is busy",
       [this] {
         open();
         GLBUSY = true;
         user::UserCloseWindow(shell->HANDLE());
         user::RunEventsFor(50);
         GLBUSY = false;
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    questions = 0;
    WINSHELL::_LBEGRUESST = false;
    r.ask();
    ASSERT_NE(shell->HANDLE(), nullptr) << "the main window is still there";
    EXPECT_TRUE(shell->ISENABLED());
    EXPECT_NE(GOMSG, nullptr);
    EXPECT_NE(GAFENSTER, nullptr);
    EXPECT_EQ(questions, 0);
    // afterwards the question is asked, and a Yes closes
    user::UserCloseWindow(shell->HANDLE());
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(shell->HANDLE(), nullptr);
    shell.reset();
  }
  SETBOXOBSERVER({});
}

TEST_F(WinShellTest, ThePrinterSettingsAreTheDefaultPrintersForTheWholeRun) {
  tsmtest::TempDir pdfFolder;
  const std::string folder = pdfFolder.path().string();
  struct Row {
    const char* name;
    std::string device;  // the default printer as the desktop names it
    bool valid, pdf;
    std::string port;
  } const rows[] = {
      {"the PDF file printer", "PDF,pdf," + folder, true, true, folder},
      {"a printer the print system does not know", "Tesselmar-no-such-printer,cups,", false, false, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    tsmtest::ScopedEnv env;
    env.set(PRINTINGDEVICE::DEFAULTDEVICEVARIABLE, r.device);
    WINSHELL::_LBEGRUESST = false;
    open();
    ASSERT_NE(GODRUCKER, nullptr) << "made even when it cannot print";
    EXPECT_EQ(GODRUCKER->ISVALID(), r.valid);
    EXPECT_EQ(GODRUCKER->ISPDF(), r.pdf);
    if (r.valid) { EXPECT_EQ(GODRUCKER->PORT(), r.port); }
    closeShell();
    EXPECT_EQ(GODRUCKER, nullptr);
    shell.reset();
  }
}

}  // namespace
