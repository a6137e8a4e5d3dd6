// The about dialog: the information text built from the folders, the libraries' versions, the
// system, the memory and the geodetic library's disclaimer; the web and e-mail buttons.
#include "app/shell/dlg_urheber.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/addresses.h"
#include "app/shell/data_folders.h"
#include "app/shell/globals.h"
#include "dialog_fixture.h"
#include "platform/gui/late_bind.h"
#include "platform/sys/shell_execute.h"
#include "platform/user/desktop.h"
#include "platform/user/user.h"
#include "terrix/terrix.h"
#include "support/command.h"
#include "support/image_magick.h"

namespace {

// The information text and the disclaimer break their lines with these two bytes, so every helper
// below splits, joins and skips by this pair rather than by a single newline.
const std::string kCrLf = "\r\n";

// Splits at each CR LF and always returns at least one element: "a\r\nb" gives {"a", "b"}, "a\r\n"
// gives {"a", ""}, and text without a break gives itself as the only line.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = text.find(kCrLf); at != std::string::npos; at = text.find(kCrLf, start)) {
    lines.push_back(text.substr(start, at - start));
    // Moving past both bytes of the pair keeps the LF out of the next line.
    start = at + 2;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// Stream extraction drops blanks, tabs, CR and LF alike, so two texts that differ only in where
// their lines break give the same list of words.
std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx): "Über" is five bytes but
// four characters. The 49-character limit below is in characters, so German text with umlauts
// would be overcounted by byte length.
std::size_t characters(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// The search resumes after the inserted text, so a replacement that contains the searched word, as
// "Tesselmar" does not but could, is never matched again.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

std::string engine(int32_t (*get)(char**)) {
  char* text = nullptr;
  get(&text);
  // A getter that leaves the pointer null yields an empty string rather than a null being turned
  // into a std::string.
  return text ? text : "";
}

// What `uname -sr` says, and the distribution's name from /etc/os-release.
std::string systemLine() {
  std::string pretty;
  std::ifstream release("/etc/os-release");
  for (std::string line; std::getline(release, line);)
    if (line.rfind("PRETTY_NAME=", 0) == 0) pretty = line.substr(12);
  // Only a value that starts with a quote is taken to end with one, and both are cut off.
  if (!pretty.empty() && pretty.front() == '"') pretty = pretty.substr(1, pretty.size() - 2);
  const std::string kernel = tsmtest::commandLine("uname -sr");
  // Without a distribution name the line is only the kernel from uname.
  return pretty.empty() ? kernel : pretty + " " + kernel;
}

long long memTotalKiB() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key, unit;
  long long value = 0;
  while (meminfo >> key >> value >> unit)
    if (key == "MemTotal:") return value;
  // No MemTotal entry gives -1, so the expected text reads "-1 KB" and the comparison fails
  // instead of passing on a made-up figure.
  return -1;
}

// The disclaimer's part of the information text, checked by the rule: the first line dropped, the
// second kept as it is, the rest with "Terrix" named "Tesselmar" in greedy lines of at most 49
// characters.
void expectDisclaimer(const std::string& shown, const std::string& disclaimer, const std::string& what) {
  // The disclaimer needs at least two line breaks; first and second are the positions of the CR LF
  // ending its first and its second line.
  const std::size_t first = disclaimer.find(kCrLf);
  ASSERT_NE(first, std::string::npos) << what;
  const std::size_t second = disclaimer.find(kCrLf, first + 2);
  ASSERT_NE(second, std::string::npos) << what;
  // The kept line includes its own CR LF: for "T\r\nTerrix 1.0\r\nX" first is 1, second is 13, and
  // kept is the 12 bytes "Terrix 1.0\r\n".
  const std::string kept = disclaimer.substr(first + 2, second + 2 - (first + 2));
  ASSERT_EQ(shown.substr(0, kept.size()), kept) << what;
  const std::string wrapped = shown.substr(kept.size());
  const std::string rest = replaced(disclaimer.substr(second + 2), "Terrix", "Tesselmar");
  // Comparing word lists after turning breaks into blanks proves that the wrapping lost, added or
  // reordered no word, whatever the line widths.
  EXPECT_EQ(words(replaced(wrapped, kCrLf, " ")), words(rest)) << what;
  EXPECT_EQ(wrapped.find("Terrix"), std::string::npos) << what;
  // The kept line must still carry the library's own name, so the renaming touches only the
  // wrapped part.
  EXPECT_NE(kept.find("Terrix"), std::string::npos) << what;
  const std::vector<std::string> lines = splitLines(wrapped);
  // More than two lines shows the wrapping actually took place on the library's disclaimer.
  ASSERT_GT(lines.size(), 2u) << what;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(characters(lines[i]), 49u) << what << ": " << lines[i];
    if (i + 1 < lines.size()) {
      const std::string next = words(lines[i + 1]).front();
      // Greedy means the next line's first word would not have fit here: a line of 40 characters
      // followed by a 9-character word gives 40 + 1 + 9 = 50 and passes, but an 8-character word
      // gives 49 and fails.
      EXPECT_GT(characters(lines[i]) + 1 + characters(next), 49u) << what << ": " << lines[i] << " | " << next;
    }
  }
}

TEST(DlgUrheber, TheDisclaimerLosesNoCharacter) {
  struct CASE {
    const char* disclaimer;
    const char* shown;
  };
  // Edge cases traced by hand: empty input stays empty; without a break nothing is dropped; with
  // one break only the first line goes and nothing is kept; a trailing break after the kept line
  // leaves just that line; in the last case the empty first line is dropped, the empty second line
  // is kept, and the double blank in "A  B" wraps to one.
  const CASE cases[] = {
      {"", ""},
      {"Only Terrix", "Only Tesselmar"},                                   // no first line to drop
      {"Title\r\nTerrix second", "Tesselmar second"},                      // no line kept as it is
      {"Title\r\nTerrix 1.0\r\nTerrix rocks", "Terrix 1.0\r\nTesselmar rocks"},
      {"Title\r\nLine\r\n", "Line\r\n"},
      {"\r\n\r\nA  B", "\r\nA B"},
  };
  for (const CASE& c : cases) EXPECT_EQ(HAFTUNGSTEXT(c.disclaimer), c.shown) << c.disclaimer;
}

class DlgUrheberTest : public ::testing::Test {
 protected:
  // Clears the recorder and puts the engine back to language 2, so a test that switched language
  // or recorded calls does not carry that into the next test.
  void TearDown() override {
    sys::SetShellExecuteRecorder({});
    setlanguage(2);
  }
  tsmtest::ShellWindow main;
};

TEST_F(DlgUrheberTest, TheInformationTextFollowsTheRuleInBothLanguages) {
  struct CASE {
    const char* language;
    uint16_t engine;
    std::vector<std::string> headings;
    const char* caption;
    const char* notice;
  };
  // Each case pairs the GCSPRACHE code with the number given to setlanguage, and its nine headings
  // stand in the order the information text lists its blocks.
  const CASE cases[] = {
      {"eng", 2,
       {"Program folder", "User folder", "Data folder", "Version of Terrix", "Version of Lumavex",
        "Operating system", "Total memory", "Available memory", "Memory load"},
       "About Tesselmar", "This program comes without any warranty; you use it at your own risk."},
      {"ger", 1,
       {"Programmordner", "Benutzerordner", "Datenordner", "Version von Terrix", "Version von Lumavex",
        "Betriebssystem", "Gesamter Arbeitsspeicher", "Verfügbarer Arbeitsspeicher", "Speicherauslastung"},
       "Über Tesselmar", "Dieses Programm wird ohne jede Gewähr geliefert; die Nutzung geschieht auf eigene Gefahr."},
  };
  for (const CASE& c : cases) {
    // Both languages are set before the dialog is opened so that its texts are in that language.
    GCSPRACHE = c.language;
    setlanguage(c.engine);
    std::string info, caption, title, version, notice;
    // The callback copies what it needs into locals, and the checks run only after
    // HILURHEBERHINWEIS returns; person.ran() guards against the locals staying empty because the
    // callback never ran.
    tsmtest::WHENSHOWN<DLGURHEBER> person([&](DLGURHEBER& dlg) {
      info = dlg.INFOTEXT();
      caption = dlg.CAPTION();
      title = user::GetWindowText(user::GetDlgItem(dlg.HANDLE(), 104));
      version = user::GetWindowText(user::GetDlgItem(dlg.HANDLE(), 105));
      notice = user::GetWindowText(user::GetDlgItem(dlg.HANDLE(), 109));
      // Pending events are handled before the screenshot so that the picture shows the dialog as
      // painted.
      user::RunEventsFor(150);
      EXPECT_TRUE(user::SaveWindowScreenshot(
          dlg.HANDLE(), (std::string(TSM_TEST_OUTPUT_DIR) + "/about_" + c.language + ".png").c_str()));
      SEND(&dlg, "URHEBEROK");
    });
    main.shell->HILURHEBERHINWEIS();
    ASSERT_TRUE(person.ran()) << c.language;
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(title, "Tesselmar");
    EXPECT_EQ(version, "Version " + GCVERSION);
    EXPECT_EQ(notice, c.notice);

    // nine blocks of a heading and a value line, then an empty line, then the disclaimer
    const std::vector<std::string> values = {
        GETPROGRAMMPFAD(), GCPFADUSER, GCPFADUSER + "UserData/", engine(getdllversion), "12.05 RT 28",
        systemLine(), std::to_string(memTotalKiB()) + " KB"};
    std::string expected;
    // Each block is the heading, a colon, CR LF, a tab, the value and CR LF: a total of 8000 KB
    // reads "Total memory:\r\n\t8000 KB\r\n".
    for (std::size_t i = 0; i < values.size(); ++i) expected += c.headings[i] + ":" + kCrLf + "\t" + values[i] + kCrLf;
    ASSERT_EQ(info.substr(0, expected.size()), expected) << c.language;
    // the free memory and the load change from moment to moment: whole numbers by their form
    const std::regex changing(c.headings[7] + ":\r\n\t[0-9]+ KB\r\n" + c.headings[8] + ":\r\n\t[0-9]+%\r\n\r\n");
    std::smatch m;
    const std::string after = info.substr(expected.size());
    // match_continuous anchors the match at the start of the rest, so the two blocks must follow
    // the fixed ones directly.
    ASSERT_TRUE(std::regex_search(after, m, changing, std::regex_constants::match_continuous)) << after;
    expectDisclaimer(after.substr(m.length(0)), engine(getdisclaimer), c.language);
  }
  // Leaves the program's language code as the other tests expect; the engine language is reset in
  // TearDown.
  GCSPRACHE = "eng";
}

TEST_F(DlgUrheberTest, TheWebAndMailButtonsOpenTheProjectsAddressesInEveryLanguage) {
  std::vector<sys::SHELLEXECUTECALL> calls;
  // Every call the dialog makes is recorded and answered with SE_OPENED.
  sys::SetShellExecuteRecorder([&](const sys::SHELLEXECUTECALL& call) {
    calls.push_back(call);
    return sys::SE_OPENED;
  });
  // French has no case in the test above; the addresses must not depend on the language at all.
  for (const char* language : {"ger", "eng", "fre"}) {
    GCSPRACHE = language;
    calls.clear();
    std::string webCaption;
    tsmtest::WHENSHOWN<DLGURHEBER> person([&](DLGURHEBER& dlg) {
      webCaption = user::GetWindowText(user::GetDlgItem(dlg.HANDLE(), 100));
      // a click of the user on each button
      for (int id : {100, 102}) {
        user::RECT r{};
        user::GetClientRect(user::GetDlgItem(dlg.HANDLE(), id), &r);
        user::UserClick(user::GetDlgItem(dlg.HANDLE(), id), r.right / 2, r.bottom / 2);
      }
      SEND(&dlg, "URHEBEROK");
    });
    main.shell->HILURHEBERHINWEIS();
    ASSERT_TRUE(person.ran()) << language;
    EXPECT_EQ(webCaption, "tesselmar.example.org") << language;
    // Exactly two calls means one per click and none on opening or closing.
    ASSERT_EQ(calls.size(), 2u) << language;
    EXPECT_EQ(calls[0].cFile, "https://tesselmar.example.org/") << language;
    EXPECT_EQ(calls[1].cFile, "mailto:info@tesselmar.example.org") << language;
    for (const auto& call : calls) {
      EXPECT_EQ(call.cVerb, "open") << language;
      EXPECT_EQ(call.cParameters, "") << language;
      EXPECT_EQ(call.nShow, 1) << language;
    }
  }
  GCSPRACHE = "eng";
}

// The web address shows whole on its button in the fonts this desktop has, measured with the
// button's own font, and the button keeps clear of the e-mail button beside it.
TEST_F(DlgUrheberTest, TheWebButtonShowsTheWholeAddress) {
  int buttonWidth = 0, textWidth = 0, gap = 0;
  tsmtest::WHENSHOWN<DLGURHEBER> person([&](DLGURHEBER& dlg) {
    // Both rectangles are in screen pixels, so the gap is the distance from the web button's right
    // edge to the e-mail button's left edge; a negative or zero gap means they touch or overlap.
    const user::HWND web = user::GetDlgItem(dlg.HANDLE(), 100), mail = user::GetDlgItem(dlg.HANDLE(), 102);
    user::RECT w{}, m{};
    user::GetWindowRect(web, &w);
    user::GetWindowRect(mail, &m);
    buttonWidth = w.right - w.left;
    gap = m.left - w.right;
    const gdi::HDC dc = user::GetDC(web);
    // Measuring with the font the button itself reports makes the text width match what the button
    // draws; the old font is selected back before the DC is released.
    const gdi::HGDIOBJ old = gdi::SelectObject(dc, reinterpret_cast<gdi::HFONT>(user::SendMessageA(web, user::WM_GETFONT, 0, 0)));
    gdi::SIZE s{};
    const std::string caption = user::GetWindowText(web);
    gdi::GetTextExtentPoint32A(dc, caption.data(), int(caption.size()), &s);
    textWidth = s.cx;
    gdi::SelectObject(dc, old);
    user::ReleaseDC(web, dc);
    SEND(&dlg, "URHEBEROK");
  });
  main.shell->HILURHEBERHINWEIS();
  ASSERT_TRUE(person.ran());
  ASSERT_GT(textWidth, 0);
  // a push button's caption needs its two borders of three pixels besides the text
  EXPECT_GE(buttonWidth, textWidth + 6) << "the address is cut";
  EXPECT_GT(gap, 0) << "the web button runs into the e-mail button";
}

// The icon in its raised frame, read from a picture of the dialog as the desktop shows it: two
// rings of two pixels around the 32 x 32 icon, light above and left, dark below and right.
TEST_F(DlgUrheberTest, TheApplicationIconStandsInARaisedFrame) {
  const std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/about_icon_frame.png";
  user::RECT icon{}, client{};
  bool saved = false;
  tsmtest::WHENSHOWN<DLGURHEBER> person([&](DLGURHEBER& dlg) {
    const user::HWND control = user::GetDlgItem(dlg.HANDLE(), 107);
    user::GetWindowRect(control, &icon);
    // The icon's screen rectangle is moved into the dialog's client coordinates, the ones the
    // picture uses, as checked below.
    user::MapWindowPoints(nullptr, dlg.HANDLE(), reinterpret_cast<user::POINT*>(&icon), 2);
    user::GetClientRect(dlg.HANDLE(), &client);
    // Pending events are handled first so that the frame is painted when the screenshot is taken.
    user::RunEventsFor(150);
    saved = user::SaveWindowScreenshot(dlg.HANDLE(), file.c_str());
    SEND(&dlg, "URHEBEROK");
  });
  main.shell->HILURHEBERHINWEIS();
  ASSERT_TRUE(person.ran());
  ASSERT_TRUE(saved);
  tsmtest::DECODED picture;
  ASSERT_TRUE(tsmtest::DecodeWithImageMagick(file, picture));
  ASSERT_EQ(picture.width, client.right) << "the picture is the dialog's client area";
  ASSERT_EQ(picture.height, client.bottom);
  ASSERT_EQ(icon.right - icon.left, 32);
  ASSERT_EQ(icon.bottom - icon.top, 32);
  // GetSysColor gives its colour with red and blue in the other order from the decoded pixels, so
  // they are swapped before comparing.
  auto colour = [](int index) { return gdi::SwapRB(user::GetSysColor(index)); };
  const int x = (icon.left + icon.right) / 2, y = (icon.top + icon.bottom) / 2;
  struct PIXEL {
    const char* where;
    int x, y, colour;
  };
  // Right and bottom are one past the icon, so the rings below and right lie at bottom and bottom
  // + 1: an icon from left 20 to right 52 has its left rings at 18 and 19 and its right rings at
  // 52 and 53.
  const PIXEL pixels[] = {
      {"outer ring above", x, icon.top - 2, user::COLOR_3DLIGHT},
      {"inner ring above", x, icon.top - 1, user::COLOR_3DHIGHLIGHT},
      {"outer ring left", icon.left - 2, y, user::COLOR_3DLIGHT},
      {"inner ring left", icon.left - 1, y, user::COLOR_3DHIGHLIGHT},
      {"outer ring below", x, icon.bottom + 1, user::COLOR_3DDKSHADOW},
      {"inner ring below", x, icon.bottom, user::COLOR_3DSHADOW},
      {"outer ring right", icon.right + 1, y, user::COLOR_3DDKSHADOW},
      {"inner ring right", icon.right, y, user::COLOR_3DSHADOW},
      {"the dark corner below left", icon.left - 2, icon.bottom + 1, user::COLOR_3DDKSHADOW},
  };
  for (const PIXEL& p : pixels) EXPECT_EQ(picture.at(p.x, p.y), colour(p.colour)) << p.where;
}

}  // namespace
