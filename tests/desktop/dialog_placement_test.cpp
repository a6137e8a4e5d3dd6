// Dialogs the main window owns stand centred over it, wherever another program has put it: a
// dialog's origin counts in its owner's canvas (the main window's client area below its menu bar
// and above its status bar), and the dialog centres itself there by the owner's outer size: half the
// owner's width, half of its height less a caption's height, less half the dialog's size.
#include <cmath>
#include <string>
#include <vector>

#include "desktop/desktop_fixture.h"
#include "platform/user/user.h"

namespace {

using namespace tsmtest;

// The least height of a status bar, and the most it takes with the main window's small font.
constexpr int kStatusBarLeast = 22, kStatusBarMost = 30;

// The frame of a dialog of the given outer size centred over the owner (its frame `owner`, its
// client window `client` with the menu bar at its top), as the dialog centres itself: the expected
// left edge, and the range of its lower edge the status bar's height leaves open.
struct Centred {
  int left = 0, lowestBottom = 0, highestBottom = 0;
};
Centred centredOver(const XRect& owner, const XRect& client, int width, int height) {
  const int caption = user::GetSystemMetrics(user::SM_CYCAPTION);
  const long ox = std::lround(owner.width / 2.0) - std::lround(width / 2.0);
  const long oy = std::lround((owner.height - caption) / 2.0) - std::lround(height / 2.0);
  // the origin counts from the canvas's lower-left corner, y upward
  return Centred{client.x + int(ox), client.bottom() - kStatusBarLeast - int(oy),
                 client.bottom() - kStatusBarMost - int(oy)};
}

bool standsCentred(const XRect& dialog, const Centred& c) {
  return dialog.x == c.left && dialog.bottom() <= c.lowestBottom && dialog.bottom() >= c.highestBottom;
}

std::string describe(const Centred& c) {
  return "left " + std::to_string(c.left) + ", lower edge from " + std::to_string(c.highestBottom) + " to " +
         std::to_string(c.lowestBottom);
}

TEST_F(DesktopTest, DialogsOfTheProgramMenuStandCentredOverTheMainWindowWhereverItStands) {
  startDesktop();
  if (IsSkipped() || HasFatalFailure()) return;
  writeSettings();
  startProgram();
  if (HasFatalFailure()) return;
  const XRect firstStart = x().frameRect(mainWindow());
  const int w = firstStart.width, h = firstStart.height;
  struct Place {
    std::string what;
    XRect frame;
  };
  const std::vector<Place> places = {
      {"first_start", firstStart},
      {"partly_beyond_the_right_edge", {700, 300, w, h}},
      {"near_the_top", {100, 20, w, h}},
      {"right_of_the_middle", {450, 150, w, h}},
  };
  struct Dialog {
    std::string what;
    int downs;  // its entry in the Program menu
    std::string caption;
  };
  const std::vector<Dialog> dialogs = {
      {"language_dialog", 1, languageText("eng", "DLGSPRACHE_STRING", "STRING_001")},
      {"colour_dialog", 2, languageText("eng", "DLGFARBEN_STRING", "STRING_001")},
  };
  for (const Place& p : places) {
    SCOPED_TRACE("the main window " + p.what + " at " + describe(p.frame));
    placeByAnotherProgram(mainWindow(), p.frame);
    if (HasFatalFailure()) return;
    const XRect client = x().clientRect(mainWindow());
    for (const Dialog& d : dialogs) {
      SCOPED_TRACE(d.what);
      openProgramMenuEntry(d.downs);
      if (HasFatalFailure()) return;
      const XWindow dialog = waitWindowNamed(d.caption);
      ASSERT_NE(dialog, 0u) << "it did not open";
      EXPECT_EQ(x().transientFor(dialog), mainWindow());
      // the window manager has put it where it stays once it has the keyboard
      ASSERT_TRUE(x().waitUntil([&] { return x().hasKeyboard(dialog); })) << "it has no keyboard";
      const XRect shown = x().frameRect(dialog);
      const Centred expected = centredOver(p.frame, client, shown.width, shown.height);
      EXPECT_TRUE(standsCentred(shown, expected))
          << "it stands at " << describe(shown) << "; centred over the main window at " << describe(p.frame)
          << ": " << describe(expected);
      EXPECT_TRUE(screenshot(d.what + "_over_the_main_window_" + p.what + ".png"));
      x().key("Escape");
      ASSERT_TRUE(waitGone(dialog)) << "Escape did not close it";
    }
  }
}

}  // namespace
