/*
 * Checks how the language tables are read. LanguageFiles writes the current language's and the
 * English .lng files into one folder and loads a language. GETSPRACHFILETEXT, GETSPRACHFILECONTROL
 * and GETSPRACHFILEMENUE then read a window's [<class>_STRING], [<class>_CONTROL] and
 * [<class>_MENUE] sections, taking the current language's entry first and the English entry for
 * each key it lacks. Each file's text is converted from that file's own code page. The language
 * table answers path, code page and presence by exact code.
 */
#include "app/shell/sprache.h"

#include <gtest/gtest.h>

#include "language_fixture.h"
#include "platform/gui/buttons.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/edits.h"
#include "platform/gui/fixed_controls.h"
#include "platform/sys/code_page.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"

namespace {

using tsmtest::languageSection;
using tsmtest::LanguageFiles;
using tsmtest::NAMEDWINDOW;

// The name picks the sections: every test against kDialog reads [DLGTEST_STRING],
// [DLGTEST_CONTROL] or [DLGTEST_MENUE].
const NAMEDWINDOW kDialog("DLGTEST");

// "Größe" and "café" in Windows-1252 bytes.
const std::string kGroesse1252 = "Gr\xF6\xDF" "e";
const std::string kCafe1252 = "caf\xE9";

// German has numbers 1 and 3, English 1 to 4. So 1 and 3 come from German, 2 and 4 from English,
// and 5, the first number in neither file, reads "-".
TEST(SprachFileText, CurrentLanguageFirstThenEnglishKeyByKey) {
  LanguageFiles files;
  files.write("tsm_ger.lng", languageSection("ger", "Deutsch") +
                                 "[DLGTEST_STRING]\r\nSTRING_001=Eins\r\nSTRING_003=Drei\r\n");
  files.write("tsm_eng.lng", languageSection("eng", "English") +
                                 "[DLGTEST_STRING]\r\nSTRING_001=One\r\nSTRING_002=Two\r\n"
                                 "STRING_003=Three\r\nSTRING_004=Four\r\n");
  files.load("ger");
  TEXTTABLE texts = GETSPRACHFILETEXT(kDialog);
  EXPECT_EQ(texts[1], "Eins");
  EXPECT_EQ(texts[2], "Two");  // missing in German: the English text fills the gap
  EXPECT_EQ(texts[3], "Drei");
  EXPECT_EQ(texts[4], "Four");
  // Numbers outside the filled range, including 0 and 101, read "-" as well.
  EXPECT_EQ(texts[5], "-");
  EXPECT_EQ(texts[100], "-");
  EXPECT_EQ(texts[0], "-");
  EXPECT_EQ(texts[101], "-");
}

// German has 1, 2, 4 and 5, English only 4. Number 3 is in neither file, so reading stops there
// and the German 4 and 5 are never reached.
TEST(SprachFileText, StopsAtTheFirstNumberNeitherFileHas) {
  LanguageFiles files;
  files.write("tsm_ger.lng", languageSection("ger", "Deutsch") +
                                 "[DLGTEST_STRING]\r\nSTRING_001=Eins\r\nSTRING_002=Zwei\r\n"
                                 "STRING_004=Vier\r\nSTRING_005=F\xC3\xBC" "nf\r\n");
  files.write("tsm_eng.lng", languageSection("eng", "English") +
                                 "[DLGTEST_STRING]\r\nSTRING_004=Four\r\n");
  files.load("ger");
  TEXTTABLE texts = GETSPRACHFILETEXT(kDialog);
  EXPECT_EQ(texts[2], "Zwei");
  for (std::size_t n = 3; n <= 100; ++n) EXPECT_EQ(texts[n], "-") << n;
}

TEST(SprachFileText, WindowsWithoutSectionsAndLanguagesWithoutFiles) {
  LanguageFiles files;
  files.write("tsm_ger.lng", languageSection("ger", "Deutsch") +
                                 "[DLGTEST_STRING]\r\nSTRING_001=Nur deutsch\r\nSTRING_002=Zwei\r\n");
  files.write("tsm_eng.lng", languageSection("eng", "English") +
                                 "[DLGTEST_STRING]\r\nSTRING_001=English only\r\n");
  files.load("ger");
  // A class with no section in either file reads "-" at every number from 1 to 100.
  TEXTTABLE none = GETSPRACHFILETEXT(NAMEDWINDOW("DLGOTHER"));
  for (std::size_t n = 1; n <= 100; ++n) ASSERT_EQ(none[n], "-") << n;

  // A current language the table does not offer reads the English file alone.
  GCSPRACHE = "fre";
  TEXTTABLE english = GETSPRACHFILETEXT(kDialog);
  EXPECT_EQ(english[1], "English only");
  // Number 2 exists only in German, which is not read for "fre", so it reads "-".
  EXPECT_EQ(english[2], "-");
}

// Only the German file exists. Number 2 has no entry anywhere, so reading stops there and the
// German 3 reads "-" too.
TEST(SprachFileText, WithoutAnEnglishFileAMissingKeyStaysMissing) {
  LanguageFiles files;
  files.write("tsm_ger.lng", languageSection("ger", "Deutsch") +
                                 "[DLGTEST_STRING]\r\nSTRING_001=Eins\r\nSTRING_003=Drei\r\n");
  files.load("ger");
  TEXTTABLE texts = GETSPRACHFILETEXT(kDialog);
  EXPECT_EQ(texts[1], "Eins");
  EXPECT_EQ(texts[2], "-");
  EXPECT_EQ(texts[3], "-");
}

TEST(SprachFileText, EscapesPerKindOfText) {
  LanguageFiles files;
  const std::string text = "one<LF>two <#>3 <lf>";
  files.write("tsm_eng.lng", languageSection("eng", "English") +
                                 "[DLGTEST_STRING]\r\nSTRING_001=" + text +
                                 "\r\n\r\n[DLGTEST_CONTROL]\r\nBUTOK_C=" + text + "\r\nBUTOK_D=" + text +
                                 "\r\n\r\n[DLGTEST_MENUE]\r\nPROSTART_C=" + text + "\r\nPROSTART_D=" + text +
                                 "\r\n");
  files.load("eng");
  // A numbered text turns <LF> into CR LF and <#> into #; lower-case <lf> is no escape.
  EXPECT_EQ(GETSPRACHFILETEXT(kDialog)[1], "one\r\ntwo #3 <lf>");
  ARRAY controls = GETSPRACHFILECONTROL(kDialog, {"BUTOK"});
  ASSERT_EQ(controls.size(), 1u);
  // A control's caption gets CR LF for <LF> and its description a bare LF; neither touches <#>.
  EXPECT_EQ(controls[1].asArray()[1].asString(), "one\r\ntwo <#>3 <lf>");
  EXPECT_EQ(controls[1].asArray()[2].asString(), "one\ntwo <#>3 <lf>");
  // Each menu table row starts with an event number and the entry's name.
  ARRAY menu = GETSPRACHFILEMENUE(kDialog, ARRAY{ARRAY{1, SYMBOL("PROSTART")}});
  ASSERT_EQ(menu.size(), 1u);
  // Menu captions and descriptions keep every escape as written.
  EXPECT_EQ(menu[1].asArray()[1].asString(), text);
  EXPECT_EQ(menu[1].asArray()[2].asString(), text);
}

// Given names, each row is {caption, description} from <name>_C and <name>_D, with German first
// and English filling gaps key by key.
TEST(SprachFileControl, RowsParallelToTheChildren) {
  LanguageFiles files;
  files.write("tsm_ger.lng", languageSection("ger", "Deutsch") +
                                 "[DLGTEST_CONTROL]\r\nBUTOK_C=Übernehmen\r\nLIST_D=Liste\r\n");
  files.write("tsm_eng.lng", languageSection("eng", "English") +
                                 "[DLGTEST_CONTROL]\r\nBUTOK_C=Apply\r\nBUTOK_D=Takes the choice\r\n");
  files.load("ger");
  ARRAY rows = GETSPRACHFILECONTROL(kDialog, {"BUTOK", "", "LIST", "UNKNOWN"});
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].asArray()[1].asString(), "Übernehmen");
  EXPECT_EQ(rows[1].asArray()[2].asString(), "Takes the choice");
  // A child without a label keeps an empty row.
  ASSERT_EQ(rows[2].asArray().size(), 2u);
  EXPECT_TRUE(rows[2].asArray()[1].isNil());
  EXPECT_TRUE(rows[2].asArray()[2].isNil());
  // LIST has a German description but no caption in either file, so its caption is an empty
  // string, not nil.
  EXPECT_EQ(rows[3].asArray()[1].asString(), "");
  EXPECT_EQ(rows[3].asArray()[2].asString(), "Liste");
  // UNKNOWN, found in neither file, gets two empty strings.
  EXPECT_EQ(rows[4].asArray()[1].asString(), "");
  EXPECT_EQ(rows[4].asArray()[2].asString(), "");
}

// A dialog of the class DLGTEST with a labelled button, a fixed text without a label and a
// labelled edit, in this order of its template.
class TESTDIALOG : public DIALOGWINDOW {
 public:
  TESTDIALOG() : DIALOGWINDOW(nullptr, RESOURCEID("DlgSprachTest"), false) {}
  // The class name DLGTEST makes this dialog read the same sections as kDialog.
  const char* CLASSNAME() const override { return "DLGTEST"; }
};

// The ids 101, 102 and 103 are the RESOURCEIDs the test binds the button, the fixed text and the
// edit to, in template order.
user::DLGTEMPLATE sprachTemplate() {
  user::DLGTEMPLATE t;
  t.name = "DlgSprachTest";
  t.style = user::WS_POPUP | user::WS_CAPTION;
  t.cx = 120;
  t.cy = 60;
  t.fontFace = "MS Shell Dlg";
  const char* classes[] = {"BUTTON", "STATIC", "EDIT"};
  for (int i = 0; i < 3; ++i) {
    user::DLGITEMTEMPLATE item;
    item.className = classes[i];
    item.style = user::WS_VISIBLE;
    item.x = 5;
    // The items stack 15 units apart: y is 5, 20 and 35 for i = 0, 1 and 2.
    item.y = 5 + 15 * i;
    item.cx = 60;
    item.cy = 12;
    item.id = 101 + i;
    t.items.push_back(item);
  }
  return t;
}

// Given a window, GETSPRACHFILECONTROL fills the children array itself in the window's child order
// and looks each child's label up as a key.
TEST(SprachFileControl, ChildrenOfAWindowInTheOrderOfItsChildList) {
  LanguageFiles files;
  files.write("tsm_ger.lng", languageSection("ger", "Deutsch") +
                                 "[DLGTEST_CONTROL]\r\nBUTOK_C=&Weiter<LF>bitte\r\nLISTE_D=Eine<LF>Liste\r\n");
  files.write("tsm_eng.lng", languageSection("eng", "English") +
                                 "[DLGTEST_CONTROL]\r\nBUTOK_D=Goes on\r\n");
  files.load("ger");
  user::RegisterDialogTemplate(sprachTemplate());
  TESTDIALOG dialog;
  PUSHBUTTON button(&dialog, RESOURCEID(101));
  FIXEDTEXT text(&dialog, RESOURCEID(102));
  SINGLELINEEDIT edit(&dialog, RESOURCEID(103));
  // The label ButOk is mixed case while the file says BUTOK_C, yet its caption is found, so the
  // match ignores case.
  button.SETHYPERLABEL(HYPERLABEL(SYMBOL("ButOk")));
  edit.SETHYPERLABEL(HYPERLABEL(SYMBOL("LISTE")));
  ARRAY children{1, 2};  // whatever the variable held is replaced
  ARRAY rows = GETSPRACHFILECONTROL(dialog, children);
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[1].asObject(), static_cast<OBJECT*>(&button));
  EXPECT_EQ(children[2].asObject(), static_cast<OBJECT*>(&text));
  EXPECT_EQ(children[3].asObject(), static_cast<OBJECT*>(&edit));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].asArray()[1].asString(), "&Weiter\r\nbitte");
  EXPECT_EQ(rows[1].asArray()[2].asString(), "Goes on");  // the English description fills the gap
  EXPECT_TRUE(rows[2].asArray()[1].isNil());              // no label: an empty row
  // LISTE has only a German description, so its caption is the empty string.
  EXPECT_EQ(rows[3].asArray()[1].asString(), "");
  EXPECT_EQ(rows[3].asArray()[2].asString(), "Eine\nListe");
  dialog.DESTROY();
}

// A row holds two entries only where both caption and description are found. A caption alone gives
// one entry, and no caption gives only the filler "-".
TEST(SprachFileMenue, CaptionDescriptionOrFiller) {
  LanguageFiles files;
  files.write("tsm_ger.lng", languageSection("ger", "Deutsch") +
                                 "[WINSHELL_MENUE]\r\nPROGRAMM_C=&Programm\r\nPROSPRACHE_C=&Sprache\r\n"
                                 "PROSPRACHE_D=Sprache wählen\r\nDUMMY_C=-\r\nHILFE_D=nur Beschreibung\r\n");
  files.write("tsm_eng.lng", languageSection("eng", "English") +
                                 "[WINSHELL_MENUE]\r\nPROGRAMM_D=Program commands\r\nPROBEENDEN_C=E&xit\r\n");
  files.load("ger");
  ARRAY table{ARRAY{1, SYMBOL("PROGRAMM"), 0}, ARRAY{2, SYMBOL("PROSPRACHE")}, ARRAY{-1, SYMBOL("DUMMY")},
              ARRAY{3, SYMBOL("PROBEENDEN")}, ARRAY{4, SYMBOL("HILFE"), 1}, ARRAY{-1}};
  ARRAY menu = GETSPRACHFILEMENUE(NAMEDWINDOW("WINSHELL"), table);
  ASSERT_EQ(menu.size(), 6u);
  auto row = [&](std::size_t n) { return menu[n].asArray(); };
  ASSERT_EQ(row(1).size(), 2u);
  EXPECT_EQ(row(1)[1].asString(), "&Programm");
  // The caption comes from German and the description from English: the fallback works per key,
  // not per row.
  EXPECT_EQ(row(1)[2].asString(), "Program commands");
  ASSERT_EQ(row(2).size(), 2u);
  EXPECT_EQ(row(2)[2].asString(), "Sprache wählen");
  ASSERT_EQ(row(3).size(), 1u);
  EXPECT_EQ(row(3)[1].asString(), "-");
  ASSERT_EQ(row(4).size(), 1u);
  EXPECT_EQ(row(4)[1].asString(), "E&xit");
  // No caption: the filler, even where a description exists.
  ASSERT_EQ(row(5).size(), 1u);
  EXPECT_EQ(row(5)[1].asString(), "-");
  // A row without an event reads as the separator's DUMMY.
  ASSERT_EQ(row(6).size(), 1u);
  EXPECT_EQ(row(6)[1].asString(), "-");
}

TEST(SprachCodePage, TextsAreConvertedFromTheirOwnFilesCodePage) {
  LanguageFiles files;
  // The current language's file in Windows-1252, the English one in UTF-8.
  files.write("tsm_ger.lng", languageSection("ger", "Deutsch", "1252") +
                                 "[DLGTEST_STRING]\r\nSTRING_001=" + kGroesse1252 + "\r\n");
  files.write("tsm_eng.lng", languageSection("eng", "English") +
                                 "[DLGTEST_STRING]\r\nSTRING_001=Size\r\nSTRING_002=caf\xC3\xA9\r\n");
  files.load("ger");
  TEXTTABLE texts = GETSPRACHFILETEXT(kDialog);
  // The German file declares code page 1252 in its language section, and its text comes back as
  // UTF-8.
  EXPECT_EQ(texts[1], "Gr\xC3\xB6\xC3\x9F" "e");
  // The English text is UTF-8 already; converting it as Windows-1252 would give "cafÃ©".
  EXPECT_EQ(texts[2], "caf\xC3\xA9");
}

// Here the English file is the 8-bit one. Its fallback texts, numbered ones and control
// descriptions alike, are converted from 1252, while the German UTF-8 text passes unchanged.
TEST(SprachCodePage, EnglishFallbackFromAnEightBitFile) {
  LanguageFiles files;
  files.write("tsm_ger.lng", languageSection("ger", "Deutsch") +
                                 "[DLGTEST_STRING]\r\nSTRING_001=Größe\r\n");
  files.write("tsm_eng.lng", languageSection("eng", "English", "1252") +
                                 "[DLGTEST_STRING]\r\nSTRING_001=Size\r\nSTRING_002=" + kCafe1252 +
                                 "\r\n\r\n[DLGTEST_CONTROL]\r\nBUTOK_D=" + kCafe1252 + "\r\n");
  files.load("ger");
  TEXTTABLE texts = GETSPRACHFILETEXT(kDialog);
  EXPECT_EQ(texts[1], "Größe");
  EXPECT_EQ(texts[2], "café");
  EXPECT_EQ(GETSPRACHFILECONTROL(kDialog, {"BUTOK"})[1].asArray()[2].asString(), "café");
}

// The path is the loaded folder plus tsm_<code>.lng. An unknown code gives an empty path and code
// page 0.
TEST(SprachTable, PathCodePageAndPresenceByCode) {
  LanguageFiles files;
  files.write("tsm_ger.lng", languageSection("ger", "Deutsch", "1252"));
  files.write("tsm_eng.lng", languageSection("eng", "English", "65001"));
  files.load("eng");
  EXPECT_EQ(GETSPRACHPFAD("ger"), files.folder() + "tsm_ger.lng");
  EXPECT_EQ(GETSPRACHPFAD("fre"), "");
  EXPECT_EQ(GETSPRACHCODEPAGE("ger"), 1252u);
  // The system's own code page needs no conversion.
  EXPECT_EQ(GETSPRACHCODEPAGE("eng"), 0u);
  EXPECT_EQ(GETSPRACHCODEPAGE("fre"), 0u);
  EXPECT_TRUE(ISSPRACHE("ger"));
  // Codes are compared with their case, so GER is not ger.
  EXPECT_FALSE(ISSPRACHE("GER"));
  EXPECT_FALSE(ISSPRACHE(""));
  EXPECT_FALSE(ISSPRACHE("fre"));
}

}  // namespace
