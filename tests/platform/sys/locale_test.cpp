/*
 * Tests how platform/sys maps POSIX locale names and locale environment variables to numeric
 * language IDs. It also tests that SetFixedConventions brings back dot decimals for formatting and
 * parsing after the process has taken on a German locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sys/code_page.h"
#include "platform/sys/computer.h"
#include "platform/sys/numbers.h"
#include "platform/sys/usual.h"
#include "support/german_locale.h"
#include "support/scoped_env.h"

namespace {

// Only a leading two-letter language code counts, in any letter case, and territory, codeset and
// @modifier are ignored. C, POSIX, empty, unknown and three-letter codes give 0.
TEST(LangId, OfLocaleNames) {
  const struct {
    const char* locale;
    uint16_t id;
  } cases[] = {
      {"de_DE.UTF-8", 0x0407}, {"de", 0x0407},         {"DE_at@euro", 0x0407}, {"en_US.UTF-8", 0x0409},
      {"fr_CA", 0x040C},       {"C", 0},               {"C.UTF-8", 0},         {"POSIX", 0},
      {"", 0},                 {"xx_YY", 0},           {"deu_DE", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(sys::LangIdOfLocale(c.locale), c.id) << c.locale;
  // The primary ID is the low byte alone, 0x07 against 0x0407 for de_DE.
  EXPECT_EQ(sys::PrimaryLangIdOfCode("De"), 0x07);
  EXPECT_EQ(sys::PrimaryLangIdOfCode("ger"), 0);
}

TEST(LangId, UserDefaultFollowsTheMessagesLocale) {
  tsmtest::ScopedEnv env;
  // The cases follow POSIX precedence: LC_ALL over LC_MESSAGES over LANG.
  env.set("LC_ALL", std::nullopt);
  env.set("LC_MESSAGES", std::nullopt);
  env.set("LANG", "de_DE.UTF-8");
  EXPECT_EQ(sys::GetUserDefaultLangID(), 0x0407);
  env.set("LC_MESSAGES", "fr_FR.UTF-8");
  EXPECT_EQ(sys::GetUserDefaultLangID(), 0x040C);
  env.set("LC_ALL", "");  // empty counts as unset
  EXPECT_EQ(sys::GetUserDefaultLangID(), 0x040C);
  // C gives 0 although LC_MESSAGES still names French, because LC_ALL is consulted first.
  env.set("LC_ALL", "C");
  EXPECT_EQ(sys::GetUserDefaultLangID(), 0);
  env.set("LC_ALL", std::nullopt);
  env.set("LC_MESSAGES", std::nullopt);
  env.set("LANG", std::nullopt);
  EXPECT_EQ(sys::GetUserDefaultLangID(), 0);
  // The system default is checked only for agreeing with the mapping of the system locale name.
  EXPECT_EQ(sys::GetSystemDefaultLangID(), sys::LangIdOfLocale(sys::GetSystemDefaultLocale()));
}

TEST(FixedConventions, NumbersAndDatesWhateverTheLocale) {
  // A German locale with its decimal comma, as the GUI library adopts it from a German user.
  tsmtest::GermanLocale german;
  if (!german.available()) GTEST_SKIP() << "no German locale and no locale sources";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", 1.5);
  // Proves that the German locale took effect before the call under test.
  ASSERT_STREQ(buf, "1,50");
  sys::SetFixedConventions();
  std::snprintf(buf, sizeof buf, "%.2f", 1.5);
  EXPECT_STREQ(buf, "1.50");
  EXPECT_DOUBLE_EQ(std::strtod("2.25", nullptr), 2.25);
  EXPECT_EQ(sys::Str(1.5, 0, 2), "1.50");
  // DATE is year, month, day, and it prints as day.month.year with leading zeros.
  EXPECT_EQ((DATE{2020, 2, 1}).asString(), "01.02.2020");
}

}  // namespace
