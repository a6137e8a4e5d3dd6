// Pictures of whole windows under a window manager: the window with the frame and caption the
// desktop drew around it, as large as the frame, read from the screen. A window of the graphics
// library is made in a child process on the test's desktop and saved with the whole-window
// switch; the test compares the file with what the X server shows while the window still stands.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "desktop/desktop_fixture.h"
#include "desktop/x_desktop.h"
#include "graphics/canvas/functions.h"
#include "graphics/windows/g_top_app_window.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "support/image_magick.h"
#include "support/unprivileged_child.h"

namespace {

using namespace tsmtest;

constexpr const char* kCaption = "Whole window picture";
constexpr const char* kCoverCaption = "Window above it";

// In the child: the window on the desktop with another one over it, its picture saved; then both
// stand until the parent has looked at the screen (the parent closes the pipe).
[[noreturn]] void showAndSave(const std::string& display, const std::string& file, bool gif, int saved,
                              int done) {
  ::setenv("DISPLAY", display.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  int argc = 1;
  char name[] = "window-picture";
  char* argv[] = {name, nullptr};
  user::InitApplication(argc, argv);
  // on the screen: the X server shows the window framed, and the program sees the rectangles the
  // server sees (it has dealt with what the desktop did to the window), with no repaint pending
  XDesktop seen(display);
  auto putOnTheScreen = [&](GTOPAPPWINDOW& w, const char* caption) {
    w.SETCAPTION(caption);
    user::MoveWindow(w.HANDLE(), 120, 90, 360, 240, user::FALSE);
    w.SHOW();
    auto settled = [&] {
      if (!seen.syncWithWindowManager()) return false;
      const XWindow mine = seen.findWindow(int(::getpid()), [&](const std::string& n) { return n == caption; });
      if (mine == 0 || !seen.viewable(mine) || seen.frameExtents(mine).top <= 0) return false;
      const XRect frame = seen.frameRect(mine), client = seen.clientRect(mine);
      user::RECT outer{}, inner{};
      user::GetWindowRect(w.HANDLE(), &outer);
      user::GetClientRect(w.HANDLE(), &inner);
      return outer.left == frame.x && outer.top == frame.y && outer.right == frame.right() &&
             outer.bottom == frame.bottom() && inner.right - inner.left == client.width &&
             inner.bottom - inner.top == client.height;
    };
    if (!seen.ok() || !user::RunEventsUntil(settled, XDesktop::kSafetyNetMs)) {
      std::fprintf(stderr, "the window \"%s\" did not settle on the desktop\n", caption);
      ::_exit(3);
    }
    user::UpdateWindow(w.HANDLE());
  };
  GTOPAPPWINDOW w;
  putOnTheScreen(w, kCaption);
  // the canvas in one colour of the test's own
  user::RECT area{};
  user::GetClientRect(w.CANVASHANDLE(), &area);
  const gdi::HDC dc = user::GetDC(w.CANVASHANDLE());
  const gdi::HBRUSH blue = gdi::CreateSolidBrush(gdi::RGB(0, 128, 255));
  gdi::FillRect(dc, &area, blue);
  user::ReleaseDC(w.CANVASHANDLE(), dc);
  gdi::DeleteObject(blue);
  // another window of the program over it, in the same place: the save raises the window and
  // waits for the desktop to have restacked and drawn it
  GTOPAPPWINDOW cover;
  putOnTheScreen(cover, kCoverCaption);
  const bool ok = gif ? SAVEWIN2GIF(w, file, true) : SAVEWIN2BMP(w, file, true);
  const char answer = ok ? '1' : '0';
  (void)!::write(saved, &answer, 1);
  char c;
  while (::read(done, &c, 1) > 0) {
  }
  ::_exit(0);
}

TEST_F(DesktopTest, AWholeWindowPictureIsTheWindowWithItsFrameAndCaption) {
  startDesktop();
  if (IsSkipped() || HasFatalFailure()) return;
  if (::access("/usr/bin/identify", X_OK) != 0) GTEST_SKIP() << "ImageMagick's identify is not installed";
  for (const bool gif : {false, true}) {
    SCOPED_TRACE(gif ? "GIF" : "BMP");
    const std::string file = folder().file(gif ? "window.gif" : "window.bmp");
    int saved[2], done[2];
    ASSERT_EQ(::pipe(saved), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(saved[0]);
      ::close(done[1]);
      showAndSave(x().displayName(), file, gif, saved[1], done[0]);
    }
    ::close(saved[1]);
    ::close(done[0]);
    char answer = 0;
    const bool heard = ::read(saved[0], &answer, 1) == 1;
    ::close(saved[0]);

    // the screen as the desktop has drawn it after everything it was told before the save
    x().syncWithWindowManager();
    const XWindow w = x().findWindow(child, [](const std::string& n) { return n == kCaption; });
    const XWindow cover = x().findWindow(child, [](const std::string& n) { return n == kCoverCaption; });
    const bool raised = w != 0 && cover != 0 && x().above(w, cover);
    XRect frame{};
    XExtents extents{};
    if (w != 0) {
      frame = x().frameRect(w);
      extents = x().frameExtents(w);
    }
    DECODED picture;
    const bool decoded = heard && answer == '1' && DecodeWithImageMagick(file, picture);
    // the screen's caption rows, while the window still stands
    std::vector<unsigned long> caption;
    if (decoded && w != 0)
      for (int y = 0; y < extents.top; ++y)
        for (int col = 0; col < frame.width; col += 7) caption.push_back(x().pixel(frame.x + col, frame.y + y));
    if (!gif) x().screenshot(screenshotFolder() + "/whole_window_picture_screen.png", frame);
    // the saved picture beside the screenshots, for the reader
    std::error_code ec;
    std::filesystem::copy_file(file, screenshotFolder() + (gif ? "/whole_window_picture.gif" : "/whole_window_picture.bmp"),
                               std::filesystem::copy_options::overwrite_existing, ec);
    ::close(done[1]);
    int status = 0;
    ::waitpid(child, &status, 0);

    ASSERT_TRUE(heard) << "the child ended before it saved: " << describeStatus(status);
    ASSERT_EQ(answer, '1') << "the save failed";
    ASSERT_NE(w, 0u) << "the window was not found on the desktop";
    ASSERT_TRUE(decoded) << "ImageMagick cannot read " << file;
    EXPECT_TRUE(raised) << "the window was not raised above the one that covered it";
    ASSERT_GT(extents.top, 0) << "the window manager drew no caption";
    EXPECT_EQ(picture.width, frame.width);
    EXPECT_EQ(picture.height, frame.height);
    if (picture.width != frame.width || picture.height != frame.height) continue;
    // below the caption, the window's own picture
    const uint32_t ground = picture.at(extents.left + 10, extents.top + 10);
    if (!gif) {
      EXPECT_EQ(ground, 0x0080FFu);
    }
    // the top rows are the caption the desktop drew, pixel for pixel (a GIF keeps to the colours
    // of its palette: compared in the BMP only), and none of them is the window's ground
    std::size_t i = 0, differ = 0, grounds = 0;
    for (int y = 0; y < extents.top; ++y)
      for (int col = 0; col < frame.width; col += 7, ++i) {
        if (picture.at(col, y) == ground) ++grounds;
        if (!gif && picture.at(col, y) != caption[i]) ++differ;
      }
    ASSERT_GT(i, 0u);
    EXPECT_EQ(grounds, 0u) << "the caption rows show the window's ground";
    EXPECT_EQ(differ, 0u) << "caption pixels that differ from the screen's";
  }
}

}  // namespace
