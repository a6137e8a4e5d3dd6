#include "platform/gui/text_box.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

TEST(TextBox, BoxesGoToTheObserverWithTheirKind) {
  std::vector<std::tuple<std::string, std::string, uint32_t>> seen;
  SETBOXOBSERVER([&](const TEXTBOX& box) {
    seen.emplace_back(box.CAPTION(), box.TEXT(), box.TYPE());
    return box.TYPE() & BOXYESNO ? BOXREPLYNO : BOXREPLYOK;
  });
  EXPECT_EQ(INFOBOX(nullptr, "Tesselmar", "Error on copy files to\n/x/").SHOW(), BOXREPLYOK);
  EXPECT_EQ(ERRORBOX(nullptr, "library failed").SHOW(), BOXREPLYOK);
  EXPECT_EQ(TEXTBOX(nullptr, "Tesselmar", "Quit?", BOXYESNO | BOXICONQUESTION).SHOW(), BOXREPLYNO);
  SETBOXOBSERVER({});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], std::make_tuple(std::string("Tesselmar"), std::string("Error on copy files to\n/x/"),
                                     BOXOK | BOXICONINFORMATION));
  EXPECT_EQ(seen[1], std::make_tuple(std::string("Error"), std::string("library failed"), BOXOK | BOXICONERROR));
  EXPECT_EQ(std::get<2>(seen[2]), 36u);
}

TEST(TextBoxDeathTest, WithoutAnApplicationTheTextGoesToTheErrorStream) {
  // Without an application object a box cannot be shown. Other tests of this program make one,
  // and a box shown for real would wait for a user: the box is asked for in a fresh process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(INFOBOX(nullptr, "Tesselmar", "no screen").SHOW() == 0 ? 0 : 1),
              testing::ExitedWithCode(0), "no screen");
}

}  // namespace
