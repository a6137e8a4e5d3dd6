// The message service's boxes under a window manager: a box is as large as its wrapped text, and
// the frame the desktop draws around it is never taken from that size. An error box whose text
// holds a long path shows the same client picture, every line of it, with a window manager as
// without one (where nobody draws a frame).
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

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

}  // namespace
