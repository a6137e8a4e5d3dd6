// Where the program's windows stand after a restart. A window's stored rectangle is its outer
// rectangle as the desktop shows it: under a window manager the frame the manager draws around
// the client window, without one (no frame) the client window itself. The main window and a map
// view come back exactly at their stored rectangles, and store the same rectangles again, however
// often the program starts. Drawing the map leaves the words of the extraction bounds as they were,
// with a window manager and without one.
#include "app/shell/globals.h"
#include "desktop/desktop_fixture.h"
#include "helpers/ini_file.h"

namespace {

using namespace tsmtest;

class Placement : public DesktopTest, public ::testing::WithParamInterface<bool> {};

// The rectangle of the window as the desktop shows it: with its frame under a window manager.
XRect shown(XDesktop& x, XWindow w) { return x.hasWindowManager() ? x.frameRect(w) : x.clientRect(w); }

TEST_P(Placement, MainWindowAndMapViewComeBackAtTheirStoredRectanglesOverFiveStarts) {
  startDesktop(GetParam());
  if (IsSkipped() || HasFatalFailure()) return;
  const std::string mainStored = positionString(120, 84, 720, 600);
  const std::string viewStored = positionString(860, 200, 380, 420);
  writeSettings("Ansicht=" + mainStored + "\n\n[Gitter]\nAnsicht=" + viewStored + "\n");
  const std::string ini = userFolder() + "tesselmar.ini";
  const std::string gridMap = languageText("eng", "CAWGITTER_STRING", "STRING_001");
  for (int start = 1; start <= 5; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    startProgram();
    if (HasFatalFailure()) return;
    // the window takes its place once the desktop has put it on the screen
    const XRect mainExpected = rectOfPosition(mainStored, x().screenHeight());
    EXPECT_TRUE(x().waitUntil([&] { return shown(x(), mainWindow()) == mainExpected; }))
        << describe(shown(x(), mainWindow())) << " instead of " << describe(mainExpected);
    chooseFile(120, "BETA2007.gsb");
    const auto boundsBefore = boundEdits();
    runOperation([&] { clickForm(119); });
    if (HasFatalFailure()) return;
    // the form lock of the drawing left the extraction bounds' words alone
    expectBoundEditsAsBefore(boundsBefore);
    const XWindow view = waitWindowNamed(gridMap);
    ASSERT_NE(view, 0u) << "no grid map";
    const XRect viewExpected = rectOfPosition(viewStored, x().screenHeight());
    EXPECT_TRUE(x().waitUntil([&] { return shown(x(), view) == viewExpected; }))
        << describe(shown(x(), view)) << " instead of " << describe(viewExpected);
    if (start == 5 && x().hasWindowManager()) {
      EXPECT_TRUE(screenshot("main_window_and_map_view_at_the_fifth_start.png"));
    }
    quitProgram();
    if (HasFatalFailure()) return;
    // what the windows read of themselves is what they were placed at
    EXPECT_EQ(GETINISTRING("Config", "Ansicht", ini), mainStored);
    EXPECT_EQ(GETINISTRING("Gitter", "Ansicht", ini), viewStored);
  }
}

INSTANTIATE_TEST_SUITE_P(Desktop, Placement, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? std::string("WithWindowManager") : std::string("WithoutWindowManager");
                         });

}  // namespace
