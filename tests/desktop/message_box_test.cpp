// The message service's boxes under a window manager: a box is as large as its wrapped text, and
// the frame the desktop draws around it is never taken from that size. An error box whose text
// holds a long path shows the same client picture, every line of it, with a window manager as
// without one (where nobody draws a frame). A box comes up on top and leaves the keyboard where it
// was.
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "desktop/desktop_fixture.h"
#include "support/image_magick.h"

namespace {

using namespace tsmtest;

// The length of the long target folder's path: it wraps over several lines of the box, and with
// the "/" the program adds it stays within the 255 bytes a setting keeps.
constexpr std::size_t kLongPathLength = 230;

// A folder path of exactly the given length, made of long folder names below `base`; where
// `base` leaves too little room (a checkout in a deep folder), below a fresh folder in the
// system's temporary folder instead, removed again at the end.
class FolderOfLength {
 public:
  FolderOfLength(const std::string& base, std::size_t length) {
    std::string root = base;
    if (root.size() + 1 + 64 > length) {
      std::string pattern = (std::filesystem::temp_directory_path() / "tsm-XXXXXX").string();
      if (pattern.size() + 1 + 64 > length) pattern = "/tmp/tsm-XXXXXX";
      if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no folder " << pattern;
      root = own_ = pattern;
    }
    path_ = root;
    static const char* const kParts[] = {"a-folder-whose-name-runs-on-for-quite-a-while",
                                         "and-another-one-below-it-as-long", "grids-of-the-national-survey-2026"};
    // the names fill the length up to the last folder's "/read-only" (10 or 11 bytes left)
    for (std::size_t i = 0; path_.size() + 12 <= length; ++i) {
      const std::string part = kParts[i % 3];
      path_ += "/" + part.substr(0, std::min(part.size(), length - path_.size() - 11));
    }
    path_ += "/" + std::string("read-only-folder").substr(0, length - path_.size() - 1);
  }
  ~FolderOfLength() {
    if (own_.empty()) return;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(own_, ec))
      std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(own_, ec);
  }
  FolderOfLength(const FolderOfLength&) = delete;
  FolderOfLength& operator=(const FolderOfLength&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string own_;  // the folder made for it, if any
  std::string path_;
};

TEST_F(DesktopTest, AnErrorBoxWithALongPathShowsItsWholeTextUnderAWindowManager) {
  if (::access("/usr/bin/identify", X_OK) != 0) GTEST_SKIP() << "ImageMagick's identify is not installed";
  // a read-only target folder deep enough that its path wraps over several lines of the box: the
  // same length wherever the checkout stands, within what the setting keeps
  const FolderOfLength targets(folder().file("targets"), kLongPathLength);
  const std::string& readOnly = targets.path();
  ASSERT_EQ(readOnly.size(), kLongPathLength) << readOnly;
  std::filesystem::create_directories(readOnly);
  ::chmod(readOnly.c_str(), 0555);

  DECODED boxes[2];
  for (const bool windowManager : {false, true}) {
    SCOPED_TRACE(windowManager ? "with a window manager" : "without a window manager");
    startDesktop(windowManager);
    if (IsSkipped() || HasFatalFailure()) return;
    writeSettings("PfadAsciiBin=" + readOnly + "/\n");
    startProgram(true);
    if (HasFatalFailure()) return;
    chooseFile(125, "BETA2007.gsa");
    chooseFile(127, "");
    runOperation([&] { clickForm(129); });
    if (HasFatalFailure()) return;
    const std::string caption = languageText("eng", "DLGMSG_STRING", "STRING_001");
    const XWindow box = waitWindow([&](XWindow w) {
      const std::string n = x().name(w);
      return n == caption || n.rfind(caption + " -- ", 0) == 0;
    });
    ASSERT_NE(box, 0u) << "no error box";
    // the whole screen once the program has drawn what it was asked to, then the box's client area
    EXPECT_TRUE(screenshot(windowManager ? "long_path_error_box_on_the_screen.png"
                                         : "long_path_error_box_on_a_screen_without_frames.png"));
    const XRect client = x().clientRect(box);
    const std::string shot = screenshotFolder() + (windowManager ? "/long_path_error_box.png" : "/long_path_error_box_without_frame.png");
    ASSERT_TRUE(x().screenshot(shot, client));
    ASSERT_TRUE(DecodeWithImageMagick(shot, boxes[windowManager ? 1 : 0]));
    quitProgram();
    if (HasFatalFailure()) return;
  }
  // the same box, pixel for pixel: nothing of the text is cut where a frame stands around it
  EXPECT_EQ(boxes[1].width, boxes[0].width);
  EXPECT_EQ(boxes[1].height, boxes[0].height);
  if (boxes[1].width == boxes[0].width && boxes[1].height == boxes[0].height) {
    std::size_t differ = 0;
    for (std::size_t i = 0; i < boxes[0].pixels.size(); ++i) differ += boxes[0].pixels[i] != boxes[1].pixels[i];
    EXPECT_EQ(differ, 0u) << "pixels of the box differ between the two desktops";
  }
  // and it holds several lines of text: rows with dark pixels in at least three bands, read left
  // of the box's picture (which stands at the right and spans the lines)
  int bands = 0;
  bool inText = false;
  for (int y = 0; y < boxes[0].height; ++y) {
    bool dark = false;
    for (int col = 0; col < boxes[0].width * 2 / 3 && !dark; ++col) {
      const uint32_t p = boxes[0].at(col, y);
      dark = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 200;
    }
    if (dark && !inText) ++bands;
    inText = dark;
  }
  EXPECT_GE(bands, 3) << "the path should wrap over several lines";
}

// The message service's error, success and notice boxes come up on top without taking the
// keyboard: the window that has it keeps it, and a key typed then reaches that window. Each box
// is looked at when it maps anew (hidden before), after a first showing that made the tool window
// its message comes from. The runs leave the extraction bounds' words as they were.
TEST_F(DesktopTest, NoticesLeaveTheKeyboardWhereItWas) {
  startDesktop();
  if (IsSkipped() || HasFatalFailure()) return;
  // the tool windows stand right of the main window, the form's controls stay free
  writeSettings("\n[Analyse]\nAnsicht=" + positionString(860, 500, 380, 400) + "\n" +
                "\n[Extraction]\nAnsicht=" + positionString(860, 60, 380, 400) + "\n");
  startProgram();
  if (HasFatalFailure()) return;
  auto boxNamed = [&](const std::string& key) {
    const std::string prefix = languageText("eng", "DLGMSG_STRING", key) + " -- ";
    return [this, prefix](XWindow w) { return x().name(w).rfind(prefix, 0) == 0; };
  };
  // The form lock of a run disables the Start button that has the keyboard: no bound edit of the
  // area extraction may gain and lose the focus on the way, which would write 0.0 over its word.
  const auto boundsBefore = boundEdits();
  auto boundsKept = [&] {
    expectBoundEditsAsBefore(boundsBefore);
    EXPECT_TRUE(screenshot("extraction_box_after_analysis.png", formItem(137)));
  };
  struct Case {
    std::string what;
    std::string caption;             // key of the box's caption among the message service's texts
    std::function<void()> prepare;   // before the first showing
    std::function<void()> between;   // between the two showings
    std::function<void()> show;      // what brings the box up
    std::string shot;                // the screenshot of the second showing
    std::function<void()> after;     // what else holds after the second showing
  };
  const std::vector<Case> cases = {
      {"the hint of an empty slot", "STRING_003", [] {}, [] {}, [&] { clickForm(116); }, "hint_box_over_main_window.png",
       [] {}},
      {"the success of an analysis", "STRING_002", [&] { chooseFile(101, "BETA2007.gsb"); },
       [&] { chooseFile(101, "ntf_r93.gsb"); }, [&] { runOperation([&] { clickForm(116); }); },
       "success_box_over_main_window.png", boundsKept},
      {"the error of an area out of range", "STRING_001",
       [&] {
         clickForm(143);  // the west bound
         x().key("a", {"ctrl"});
         x().type("200");
       },
       [] {}, [&] { clickForm(140); }, "error_box_over_main_window.png", [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    c.show();
    if (HasFatalFailure()) return;
    XWindow box = waitWindow(boxNamed(c.caption));
    ASSERT_NE(box, 0u) << "no box came up";
    // hidden again, as its close box hides it, so that the next showing maps it anew
    x().requestClose(box);
    ASSERT_TRUE(waitGone(box)) << "the box did not hide";
    c.between();
    if (HasFatalFailure()) return;
    clickOn(mainWindow());
    ASSERT_TRUE(x().waitUntil([&] { return x().hasKeyboard(mainWindow()); })) << "the main window has no keyboard";

    c.show();
    if (HasFatalFailure()) return;
    box = waitWindow(boxNamed(c.caption));
    ASSERT_NE(box, 0u) << "no box came up the second time";
    // once the window manager has dealt with the box's mapping and the program with what followed
    ASSERT_TRUE(x().syncWithWindowManager());
    ASSERT_TRUE(x().syncWithProgram(mainWindow()));
    EXPECT_EQ(x().activeWindow(), mainWindow()) << "the box took the activation";
    EXPECT_NE(x().inputFocus(), box) << "the box took the input focus";
    EXPECT_TRUE(x().above(box, mainWindow())) << "the box is not on top";
    EXPECT_TRUE(screenshot(c.shot));
    c.after();
    // a key typed now reaches the main window: Alt+P opens its first menu
    x().key("p", {"alt"});
    EXPECT_TRUE(x().waitUntil([&] {
      for (XWindow p : x().popups())
        if (x().pid(p) == programId() && x().clientRect(p).height > 60) return true;
      return false;
    })) << "the key did not reach the main window";
    x().key("Escape");
    ASSERT_TRUE(x().waitUntil([&] {
      for (XWindow p : x().popups())
        if (x().pid(p) == programId()) return false;
      return true;
    })) << "the menu did not close";
  }
  // a click on a box still activates it, as a click on any window does
  const XWindow box = waitWindow(boxNamed("STRING_001"));
  ASSERT_NE(box, 0u);
  clickOn(box);
  EXPECT_TRUE(x().waitUntil([&] { return x().hasKeyboard(box); })) << "a click did not activate the box";
}

}  // namespace
