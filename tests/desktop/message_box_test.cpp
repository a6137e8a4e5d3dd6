// The message service's boxes under a window manager: a box is as large as its wrapped text, and
// the frame the desktop draws around it is never taken from that size. An error box whose text
// holds a long path shows the same client picture, every line of it, with a window manager as
// without one (where nobody draws a frame).
#include <sys/stat.h>

#include <filesystem>

#include "desktop/desktop_fixture.h"
#include "support/image_magick.h"

namespace {

using namespace tsmtest;

TEST_F(DesktopTest, AnErrorBoxWithALongPathShowsItsWholeTextUnderAWindowManager) {
  if (::access("/usr/bin/identify", X_OK) != 0) GTEST_SKIP() << "ImageMagick's identify is not installed";
  // a read-only target folder deep enough that its path wraps over several lines of the box
  std::string readOnly = folder().file("targets");
  for (const char* part : {"a-folder-whose-name-runs-on-for-quite-a-while", "and-another-one-below-it-as-long",
                           "grids-of-the-national-survey-2026", "read-only"})
    readOnly += std::string("/") + part;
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

}  // namespace
