/*
 * Tests of building the language table from tsm_*.lng files and of choosing a language from the
 * locale variables. Each LanguageFiles points GCPFADPROGDATA at a fresh folder and restores the
 * globals when it goes out of scope. Files are written first, and load then runs SPRACHENLADEN
 * over them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/globals.h"
#include "app/shell/sprache.h"
#include "app/shell/win_shell_basis.h"
#include "language_fixture.h"
#include "support/scoped_env.h"

namespace {

using tsmtest::languageSection;
using tsmtest::LanguageFiles;
using tsmtest::ScopedEnv;

// The expected rows are in the byte order of their file names, with upper case before lower case.
// Codes come out in lower case, either from LANG_ISO ("FRE" gives "fre") or, when LANG_ISO is
// absent or empty, from the file name ("TSM_SPA.LNG" gives "spa"). Code page 65001 becomes 0. The
// warning is off only in the row whose two code-page keys both say 65001.
TEST(SprachenLaden, OneRowPerNamedLanguageInListingOrder) {
  LanguageFiles files;
  // No LANG_ISO: the code comes from the file name.
  files.write("tsm_eng.lng", "[LANGUAGE]\r\nLANG_TEXT=English\r\nLANG_CODEPAGE_FILE=65001\r\n"
                             "LANG_CODEPAGE_COMP=65001\r\n");
  files.write("tsm_fra.lng", languageSection("FRE", "Français", "1252", "1252"));
  files.write("tsm_ger.lng", "[LANGUAGE]\r\nLANG_TEXT=Deutsch\r\n");
  // Not offered: without LANG_TEXT, and names that do not fit the mask.
  files.write("tsm_ita.lng", "[LANGUAGE]\r\nLANG_ISO=ita\r\n");
  files.write("tsm_long.lng", languageSection("lon", "Long"));
  files.write("xtsm_pol.lng", languageSection("pol", "Polski"));
  // The mask matches without regard to letter case.
  files.write("TSM_SPA.LNG", languageSection("", "Español", "28591", ""));
  files.load("eng");

  struct Row {
    std::string code;
    uint16_t terrix;
    std::string file, name;
    uint32_t codePage;
    bool warning;
  };
  // nTerrix is 1 only for ger and 2 for every other row.
  const Row expected[] = {
      {"spa", 2, "TSM_SPA.LNG", "Español", 28591, true},
      {"eng", 2, "tsm_eng.lng", "English", 0, false},
      {"fre", 2, "tsm_fra.lng", "Français", 1252, true},
      {"ger", 1, "tsm_ger.lng", "Deutsch", 0, true},
  };
  ASSERT_EQ(GASPRACHEN.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const LANGUAGEROW& row = GASPRACHEN[i];
    EXPECT_EQ(row.cCode, expected[i].code) << i;
    EXPECT_EQ(row.nTerrix, expected[i].terrix) << i;
    EXPECT_EQ(row.cPfad, files.folder() + expected[i].file) << i;
    EXPECT_EQ(row.cName, expected[i].name) << i;
    EXPECT_EQ(row.nCodePage, expected[i].codePage) << i;
    EXPECT_EQ(row.lWarnung, expected[i].warning) << i;
  }
}

// Blank, non-numeric, negative, overlong and unknown values all give 0, as 65001 does. " 1251 "
// shows that surrounding blanks are trimmed.
TEST(SprachenLaden, CodePagesTheSystemDoesNotKnowMeanNoConversion) {
  LanguageFiles files;
  const struct {
    std::string value;
    uint32_t codePage;
  } cases[] = {{"", 0}, {"0", 0}, {"-1252", 0}, {"abc", 0}, {"12345", 0}, {"99999999", 0},
               {"65001", 0}, {"1252", 1252}, {"1250", 1250}, {" 1251 ", 1251}};
  for (const auto& c : cases) {
    // The same file is rewritten before each load, so the new table replaces the previous one and
    // holds one row.
    files.write("tsm_ger.lng", languageSection("ger", "Deutsch", c.value));
    files.load("ger");
    ASSERT_EQ(GASPRACHEN.size(), 1u);
    EXPECT_EQ(GASPRACHEN[0].nCodePage, c.codePage) << "'" << c.value << "'";
  }
}

TEST(SprachenLaden, PlaceholderRowWhenNoFileIsOffered) {
  for (bool withUnnamedFile : {false, true}) {
    LanguageFiles files;
    if (withUnnamedFile) files.write("tsm_ger.lng", "[LANGUAGE]\r\nLANG_ISO=ger\r\n");
    files.load("eng");
    ASSERT_EQ(GASPRACHEN.size(), 1u);
    const LANGUAGEROW& row = GASPRACHEN[0];
    EXPECT_EQ(row.cCode, "???");
    EXPECT_EQ(row.nTerrix, 2);
    EXPECT_EQ(row.cPfad, files.folder() + "tsm_???.lng");
    EXPECT_EQ(row.cName, "No language files found");
    EXPECT_EQ(row.nCodePage, 0u);
    EXPECT_FALSE(row.lWarnung);
    // Its file does not exist: every text is the filler.
    TEXTTABLE texts = GETSPRACHFILETEXT(tsmtest::NAMEDWINDOW("WINSHELL"));
    EXPECT_EQ(texts[1], "-");
    EXPECT_TRUE(ISSPRACHE("???"));
  }
}

// The cases expect LC_ALL to rule over LC_MESSAGES and LC_MESSAGES over LANG. A German locale
// picks ger when it is offered. Otherwise eng is picked when offered, and failing that the first
// row: with fra and ger only, it_IT gives fre.
TEST(SpracheZuweisen, ByTheUsersLanguageAndTheFilesOffered) {
  const struct {
    std::vector<std::string> files;
    std::string lcAll, lcMessages, lang;
    std::string expected;
  } cases[] = {
      {{"ger", "eng"}, "", "", "de_DE.UTF-8", "ger"},
      {{"ger", "eng"}, "", "", "de_AT", "ger"},
      {{"ger", "eng"}, "", "", "fr_FR.UTF-8", "eng"},
      {{"ger", "eng"}, "", "", "en_GB.UTF-8", "eng"},
      {{"ger"}, "", "", "fr_FR.UTF-8", "ger"},   // neither French nor English offered: the first row
      {{"eng"}, "", "", "de_DE.UTF-8", "eng"},   // German not offered
      {{"fra", "ger"}, "", "", "it_IT", "fre"},  // neither offered: the first row
      {{"ger", "eng"}, "", "de_CH.UTF-8", "en_US.UTF-8", "ger"},  // messages decide over LANG
      {{"ger", "eng"}, "en_US.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", "eng"},  // LC_ALL over all
  };
  for (const auto& c : cases) {
    LanguageFiles files;
    for (const std::string& f : c.files)
      files.write("tsm_" + f + ".lng", languageSection(f == "fra" ? "fre" : f, f));
    files.load("eng");
    ScopedEnv env;
    // An empty field unsets the variable instead of setting it to an empty value.
    env.set("LC_ALL", c.lcAll.empty() ? std::nullopt : std::optional<std::string>(c.lcAll));
    env.set("LC_MESSAGES", c.lcMessages.empty() ? std::nullopt : std::optional<std::string>(c.lcMessages));
    env.set("LANG", c.lang);
    EXPECT_EQ(WINSHELL::SPRACHEZUWEISEN(), c.expected) << c.lcAll << "/" << c.lcMessages << "/" << c.lang;
  }
}

TEST(SpracheZuweisen, TheShippedLanguageFiles) {
  LanguageFiles files;
  // LanguageFiles still restores the globals, even though the folder is pointed at the built
  // program's data instead of the temporary one.
  GCPFADPROGDATA = std::string(TSM_BIN_DIR) + "/ProgData/";
  ASSERT_TRUE(std::filesystem::exists(GCPFADPROGDATA + "tsm_ger.lng"));
  WINSHELL::SPRACHENLADEN();
  ASSERT_EQ(GASPRACHEN.size(), 2u);
  EXPECT_EQ(GASPRACHEN[0].cCode, "eng");
  EXPECT_EQ(GASPRACHEN[0].cName, "English");
  EXPECT_EQ(GASPRACHEN[1].cCode, "ger");
  EXPECT_EQ(GASPRACHEN[1].cName, "Deutsch");
  EXPECT_EQ(GASPRACHEN[1].nTerrix, 1);
  for (const LANGUAGEROW& row : GASPRACHEN) {
    EXPECT_EQ(row.nCodePage, 0u) << row.cCode;  // UTF-8 like the system: read as they are
    EXPECT_FALSE(row.lWarnung) << row.cCode;
  }
  ScopedEnv env;
  env.set("LC_ALL", std::nullopt);
  env.set("LC_MESSAGES", std::nullopt);
  env.set("LANG", "de_DE.UTF-8");
  EXPECT_EQ(WINSHELL::SPRACHEZUWEISEN(), "ger");
  // Dutch is not offered, so English is chosen.
  env.set("LANG", "nl_NL.UTF-8");
  EXPECT_EQ(WINSHELL::SPRACHEZUWEISEN(), "eng");
}

}  // namespace
