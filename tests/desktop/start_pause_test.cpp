// The start of the program under a window manager as a user meets it: while the main window waits
// through its start pause, its client area shows the greeting (the product's name in white with a
// black shadow over the shaded spot), not a plain fill that looks like a hang, until the tool form
// takes its place.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "desktop/desktop_fixture.h"


namespace {

using namespace tsmtest;

// What the greeting alone puts on the canvas: white text and the black of its shadows and of the
// spot's dark side. The least counts are far below what a greeting of any window size draws (its
// product name alone is a tenth of the window high) and far above a stray pixel.
constexpr std::size_t kLeastWhite = 1500;
constexpr std::size_t kLeastDark = 1500;

struct CanvasLook {
  std::size_t white = 0, dark = 0;
};

CanvasLook look(const std::vector<uint32_t>& pixels) {
  CanvasLook l;
  for (uint32_t p : pixels) {
    if (p == 0xFFFFFF) ++l.white;
    if (((p >> 16) & 0xFF) < 0x30 && ((p >> 8) & 0xFF) < 0x30 && (p & 0xFF) < 0x30) ++l.dark;
  }
  return l;
}

TEST_F(DesktopTest, TheGreetingShowsThroughTheStartPause) {
  startDesktop();
  if (IsSkipped() || HasFatalFailure()) return;
  writeSettings("", true);
  // A window manager busy with itself when the program starts (a desktop that has just come up
  // loads its theme and fonts) frames the main window only after the program has shown it: held
  // here until the program has either asked it for the frame of its main window (and waits for
  // the answer) or gone on and painted its window (it answers a ping once it is in its start
  // pause, after the window's first picture).
  x().pauseWindowManager(true);
  spawnProgram();
  if (HasFatalFailure()) return;
  XWindow made = 0;
  ASSERT_TRUE(x().waitUntil([&] {
    return (made = x().findMadeWindow(programId(), [](const std::string& n) { return n == mainWindowName(); })) != 0;
  })) << "the program made no main window";
  auto asked = [&] {
    const std::vector<XWindow> r = x().frameRequests();
    return std::find(r.begin(), r.end(), made) != r.end();
  };
  for (int round = 0; round < 2 && !asked(); ++round) {
    const long ping = x().ping(made);
    ASSERT_TRUE(x().waitUntil([&] { return asked() || x().answered(ping); })) << "the program went on with nothing";
  }
  x().pauseWindowManager(false);
  awaitMainWindow();
  if (HasFatalFailure()) return;
  // Looks at the canvas above the status bar, each once the window manager and the program have
  // dealt with everything the desktop told them before (a window sized again after its first
  // picture has painted anew by then), until the form has taken the greeting's place. What the
  // looks saw, in order: 'G' the greeting, 'F' the form, '-' neither.
  std::string looks;
  std::size_t white = 0, dark = 0;
  while (looks.empty() || looks.back() != 'F') {
    ASSERT_TRUE(x().syncWithWindowManager()) << "the window manager does not answer";
    for (int round = 0; round < 2; ++round) ASSERT_TRUE(x().syncWithProgram(mainWindow())) << "the program does not answer";
    XRect area = mainCanvas();
    area.height = area.height * 4 / 5;
    const CanvasLook seen = look(x().pixels(area));
    if (formShows()) {
      looks += 'F';
    } else if (seen.white >= kLeastWhite && seen.dark >= kLeastDark) {
      if (looks.find('G') == std::string::npos) {
        EXPECT_TRUE(x().screenshot(screenshotFolder() + "/greeting.png", x().frameRect(mainWindow())));
      }
      looks += 'G';
    } else {
      looks += '-';
      white = seen.white;
      dark = seen.dark;
    }
    ASSERT_LT(looks.size(), 10000u) << "the form never came up: " << looks.substr(0, 200);
  }
  // the greeting from the first picture on (the window shows before the program has painted it)
  // until the form: never a plain canvas once it has shown
  const std::size_t first = looks.find('G');
  ASSERT_NE(first, std::string::npos) << "the form came after a pause without the greeting (" << looks
                                      << "); the canvas held " << white << " white and " << dark << " dark pixels";
  EXPECT_EQ(looks.find('-', first), std::string::npos)
      << "the greeting went before the form came (" << looks << "); the canvas held " << white << " white and "
      << dark << " dark pixels";
}

}  // namespace
