// The status bar class and the messages it answers.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/user/user.h"

using namespace user;

namespace {

TEST(StatusBarClass, NoMessageWritesAPartsTextIntoACallersBufferOfUnknownSize) {
  // a caller's buffer has no size the bar could know; the program keeps its texts itself, so the
  // bar hands out none (the copy once wrote past a short buffer)
  HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 10, 10, 300, 100, nullptr, 0);
  ASSERT_NE(parent, nullptr);
  HWND bar = CreateWindowExA(0, "msctls_statusbar32", "", WS_CHILD | WS_VISIBLE, 0, 70, 300, 30, parent, 0);
  ASSERT_NE(bar, nullptr);
  const std::string text(64, 'x');
  ASSERT_EQ(SendMessageA(bar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text.c_str())), TRUE);
  std::array<char, 128> memory;
  memory.fill('#');
  char* const shortBuffer = memory.data();  // eight bytes, and what follows them belongs to others
  EXPECT_EQ(SendMessageA(bar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(shortBuffer)), 0);
  EXPECT_EQ(std::string(memory.begin(), memory.end()), std::string(memory.size(), '#'));
  DestroyWindow(parent);
}

}  // namespace
