// The help display on the two help files the program ships and on small help files compiled
// here with chmcmd. What the files should offer is read from the help sources with regular
// expressions, independently of the display's own readers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QTextCursor>
#include <QTextDocument>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <thread>

#include "platform/gui/text_box.h"
#include "platform/help/help_display.h"
#include "platform/help/help_window.h"
#include "platform/user/message.h"
#include "platform/user/wnd.h"
#include "support/temp_dir.h"
#include "tests/platform/help/chm_layout.h"

namespace fs = std::filesystem;

namespace {

// The help source folders of each language sit under SOURCES; the compiled help files that the
// tests open are read from BUILT.
const std::string SOURCES = std::string(TSM_SOURCE_DIR) + "/resources/help/";
const std::string BUILT = std::string(TSM_BIN_DIR) + "/ProgData/";

struct LANGUAGE {
  const char* folder;
  const char* chm;
};
// Each entry pairs a source folder with its compiled file, and the per-language tests loop over
// both entries.
const LANGUAGE LANGUAGES[] = {{"de", "tesselmar_d.chm"}, {"en", "tesselmar_e.chm"}};

// Reads the whole file in binary mode; a file that cannot be opened yields an empty string rather
// than an error.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The A-keywords of the sources: keyword -> topic file.
std::map<std::string, std::string> sourceALinks(const std::string& folder) {
  std::map<std::string, std::string> out;
  // The match is case-insensitive, and the value is captured up to its closing quote without
  // splitting it at ";". Because emplace never overwrites, a keyword found in several files keeps
  // the first file met, and that depends on directory order.
  const std::regex alink(R"re(<param\s+name="ALink Name"\s+value="([^"]+)")re", std::regex::icase);
  for (const auto& e : fs::directory_iterator(SOURCES + folder)) {
    if (e.path().extension() != ".htm") continue;
    const std::string html = slurp(e.path());
    for (std::sregex_iterator it(html.begin(), html.end(), alink), end; it != end; ++it)
      out.emplace((*it)[1], "/" + e.path().filename().string());
  }
  return out;
}

// The Name and Local pairs of a sitemap source, in order ("" for a heading without a topic).
std::vector<std::pair<std::string, std::string>> sourceSitemap(const std::string& path) {
  const std::string text = slurp(path);
  std::vector<std::pair<std::string, std::string>> out;
  // The lazy body stops each match at its own closing OBJECT tag; these patterns are
  // case-sensitive, unlike the ALink one.
  const std::regex object(R"re(<OBJECT type="text/sitemap">([\s\S]*?)</OBJECT>)re");
  const std::regex name(R"re(name="Name" value="([^"]*)")re");
  const std::regex local(R"re(name="Local" value="([^"]*)")re");
  for (std::sregex_iterator it(text.begin(), text.end(), object), end; it != end; ++it) {
    const std::string body = (*it)[1];
    std::smatch n, l;
    std::regex_search(body, n, name);
    // An object without a Name gives an empty name. Local gets a leading slash, so "a.htm"
    // compares with the window's topic "/a.htm".
    out.emplace_back(n[1], std::regex_search(body, l, local) ? "/" + l[1].str() : "");
  }
  return out;
}

// Holds the text of every box shown during a test. SetUp clears it, so a test that expects it
// empty proves that no error box appeared.
std::vector<std::string> boxes;

class HelpDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    boxes.clear();
    // Records each box's text; the observer's return value becomes the box's reply, as in the text
    // box tests.
    SETBOXOBSERVER([](const TEXTBOX& b) {
      boxes.push_back(b.TEXT());
      return 1;
    });
    // Links the help would hand to the desktop are collected in opened instead.
    HELPDISPLAY::SETURLOPENER([this](const std::string& url) { opened.push_back(url); });
  }
  // Both hooks are reset, so later tests in the same program get the default behaviour back.
  void TearDown() override {
    SETBOXOBSERVER(nullptr);
    HELPDISPLAY::SETURLOPENER(nullptr);
  }
  std::vector<std::string> opened;
};

TEST_F(HelpDisplay, EveryALinkOfTheSourcesOpensItsTopicInBothFiles) {
  for (const LANGUAGE& l : LANGUAGES) {
    SCOPED_TRACE(l.chm);
    const auto alinks = sourceALinks(l.folder);
    // Fifteen distinct A-keywords per language; this number must follow the help sources when
    // keywords are added or removed.
    ASSERT_EQ(alinks.size(), 15u);
    HELPDISPLAY display(BUILT + l.chm, nullptr);
    display.ENABLEHTMLHELP(true);
    for (const auto& [keyword, topic] : alinks) {
      EXPECT_TRUE(display.SHOW(keyword, SYMBOL("ALINK"))) << keyword;
      ASSERT_NE(display.WINDOW(), nullptr);
      EXPECT_EQ(display.WINDOW()->TOPIC(), topic) << keyword;
      EXPECT_FALSE(display.WINDOW()->BROWSER->toPlainText().isEmpty());
    }
    // regardless of case
    EXPECT_TRUE(display.SHOW("A_NTV2GITTER", SYMBOL("ALINK")));
    EXPECT_EQ(display.WINDOW()->TOPIC(), "/a_ntv2gitter.htm");
    display.DESTROY();
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(HelpDisplay, ContentsAndIndexHoldEveryEntryOfTheSources) {
  for (const LANGUAGE& l : LANGUAGES) {
    SCOPED_TRACE(l.chm);
    HELPDISPLAY display(BUILT + l.chm, nullptr);
    // A keyword without a kind opens the window on the contents tab (index 0), showing the
    // project's default topic.
    ASSERT_TRUE(display.SHOW("HelpContents"));
    HELPWINDOW* w = display.WINDOW();
    EXPECT_EQ(w->TABS->currentIndex(), 0);
    EXPECT_EQ(w->TOPIC(), "/a_tesselmar.htm");  // the project's default topic

    // contents: every entry in order, with its topic
    const auto toc = sourceSitemap(SOURCES + l.folder + "/toc.hhc");
    std::vector<std::pair<std::string, std::string>> shown;
    // The iterator walks every level depth-first in order, so nested entries flatten into the same
    // sequence as the objects in the source. UserRole holds the topic path, or "" for a heading.
    for (QTreeWidgetItemIterator it(w->CONTENTS); *it != nullptr; ++it)
      shown.emplace_back((*it)->text(0).toStdString(),
                         (*it)->data(0, Qt::UserRole).toString().toStdString());
    EXPECT_EQ(shown, toc);

    // index: one entry per distinct keyword, offering each of its topics
    std::map<std::string, std::set<std::string>> want;
    std::vector<std::string> order;
    // Repeated keywords merge: want collects each keyword's topics, and order keeps the first
    // appearance. For example, Alpha→a.htm followed by Alpha→b.htm gives one item offering both.
    for (const auto& [name, topic] : sourceSitemap(SOURCES + l.folder + "/index.hhk")) {
      if (!want.count(name)) order.push_back(name);
      want[name].insert(topic);
    }
    ASSERT_EQ(w->INDEX->topLevelItemCount(), int(order.size()));
    for (int i = 0; i < w->INDEX->topLevelItemCount(); ++i) {
      QTreeWidgetItem* k = w->INDEX->topLevelItem(i);
      EXPECT_EQ(k->text(0).toStdString(), order[i]);
      std::set<std::string> offered;
      // An item without children carries its single topic itself; an item with children leaves one
      // topic to each child.
      if (k->childCount() == 0) offered.insert(k->data(0, Qt::UserRole).toString().toStdString());
      for (int c = 0; c < k->childCount(); ++c)
        offered.insert(k->child(c)->data(0, Qt::UserRole).toString().toStdString());
      EXPECT_EQ(offered, want[order[i]]) << order[i];
    }
    // choosing an entry opens its topic
    w->INDEX->itemClicked(w->INDEX->topLevelItem(0), 0);
    EXPECT_EQ(w->TOPIC(), *want[order[0]].begin());
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(HelpDisplay, KeywordsWithoutAKindGoToTheIndex) {
  HELPDISPLAY display(BUILT + std::string("tesselmar_e.chm"), nullptr);
  // PANE reports the shown tab and stays empty until a window exists.
  EXPECT_EQ(display.PANE(), "");  // no window yet
  ASSERT_TRUE(display.SHOW("HelpIndex"));
  HELPWINDOW* w = display.WINDOW();
  // HelpIndex selects the second tab.
  EXPECT_EQ(w->TABS->currentIndex(), 1);
  EXPECT_EQ(display.PANE(), "index");
  ASSERT_TRUE(display.SHOW("HelpContents"));
  EXPECT_EQ(display.PANE(), "contents");
  ASSERT_TRUE(display.SHOW("HelpIndex"));
  EXPECT_FALSE(w->TOPIC().empty());
  // "bmp" has no kind, so it goes to the index: the search field takes the text, the keyword is
  // matched regardless of case ("BMP"), and its topic opens.
  ASSERT_TRUE(display.SHOW("bmp"));
  EXPECT_EQ(display.WINDOW(), w);  // one window per display
  EXPECT_EQ(w->TOPIC(), "/a_auswahlspeichern.htm");
  EXPECT_EQ(w->SEARCH->text(), "bmp");
  ASSERT_NE(w->INDEX->currentItem(), nullptr);
  EXPECT_EQ(w->INDEX->currentItem()->text(0), "BMP");
  // typing in the search field selects the first keyword that begins with the text
  w->SEARCH->clear();
  w->SEARCH->setFocus();
  w->SEARCH->textEdited("bou");
  EXPECT_EQ(w->INDEX->currentItem()->text(0), "Bounds");
  display.DESTROY();
  // After DESTROY the display holds no window.
  EXPECT_EQ(display.WINDOW(), nullptr);
  EXPECT_TRUE(boxes.empty());
}

// A small help project compiled with chmcmd.
std::string compile(const tsmtest::TempDir& dir, const std::map<std::string, std::string>& files) {
  // Writes each given file into the directory and lists every one except p.hhp under [FILES]. The
  // project file is always written here, replacing any p.hhp passed in.
  std::string list;
  for (const auto& [name, data] : files) {
    tsmtest::writeFile(dir.file(name), data);
    if (name != "p.hhp") list += name + "\n";
  }
  tsmtest::writeFile(dir.file("p.hhp"),
                     "[OPTIONS]\nCompiled file=p.chm\nContents file=toc.hhc\nIndex file=index.hhk\n"
                     "Default topic=a.htm\nTitle=Probe\n\n[FILES]\n" + list);
  // Output is silenced. A failing compiler fails the test, but the path is still returned, so a
  // later open reports the missing file in a box.
  const std::string cmd = "cd '" + dir.path().string() + "' && chmcmd --verbosity 0 p.hhp >/dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return dir.file("p.chm");
}

std::string sitemap(const std::string& body) {
  return "<HTML><BODY><UL>" + body + "</UL></BODY></HTML>";
}
// One sitemap entry with both Name and Local; the damaged-file test writes its broken entries by
// hand instead.
std::string item(const std::string& name, const std::string& local) {
  return "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"" + name +
         "\"><param name=\"Local\" value=\"" + local + "\"></OBJECT>";
}

TEST_F(HelpDisplay, TopicsTakeLinksPicturesAndStylesFromTheFile) {
  tsmtest::TempDir dir;
  QImage pic(8, 8, QImage::Format_RGB32);
  pic.fill(qRgb(10, 200, 30));
  // The picture is saved to disk only so that its bytes can be read back and passed to compile as
  // a string.
  pic.save(QString::fromStdString(dir.file("pic.png")));
  const std::string chm = compile(
      dir, {{"toc.hhc", sitemap(item("A", "a.htm") + item("B", "b.htm"))},
            {"index.hhk", sitemap(item("Alpha", "a.htm"))},
            {"s.css", "p { color: #ff0000; }"},
            {"pic.png", tsmtest::readFile(dir.file("pic.png"))},
            {"a.htm", "<html><head><link rel=\"stylesheet\" href=\"s.css\"></head><body>"
                      "<p>Red</p><img src=\"pic.png\"><a href=\"b.htm\">to b</a>"
                      "<a href=\"https://example.org/x\">web</a></body></html>"},
            {"b.htm", "<html><body><p>Second</p></body></html>"}});
  HELPDISPLAY display(chm, nullptr);
  ASSERT_TRUE(display.SHOW("HelpContents"));
  HELPWINDOW* w = display.WINDOW();
  EXPECT_EQ(w->windowTitle(), "Probe");
  EXPECT_EQ(w->TOPIC(), "/a.htm");
  // loadResource resolves chm: addresses inside the compiled file; the image bytes must decode
  // again, and the style sheet must come back byte for byte.
  EXPECT_FALSE(QImage::fromData(w->BROWSER->loadResource(QTextDocument::ImageResource,
                                                         QUrl("chm:/pic.png")).toByteArray())
                   .isNull());
  EXPECT_EQ(w->BROWSER->loadResource(QTextDocument::StyleSheetResource, QUrl("chm:/s.css")).toString(),
            "p { color: #ff0000; }");
  // the style sheet colours the paragraph
  QTextCursor c(w->BROWSER->document());
  // charFormat reads the character before the cursor, so one step forward reads the format of the
  // "R" of "Red".
  c.movePosition(QTextCursor::NextCharacter);
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));

  // a link inside the file, Back, Forward; a web link goes to the browser
  EXPECT_FALSE(w->BACK->isEnabled());
  // A relative link resolves against the file's root and becomes "/b.htm".
  w->BROWSER->anchorClicked(QUrl("b.htm"));
  EXPECT_EQ(w->TOPIC(), "/b.htm");
  ASSERT_TRUE(w->BACK->isEnabled());
  w->BACK->click();
  EXPECT_EQ(w->TOPIC(), "/a.htm");
  // Going back also reselects the topic in the contents tree.
  EXPECT_EQ(w->CONTENTS->currentItem()->text(0), "A");
  ASSERT_TRUE(w->FORWARD->isEnabled());
  w->FORWARD->click();
  EXPECT_EQ(w->TOPIC(), "/b.htm");
  w->BROWSER->anchorClicked(QUrl("https://example.org/x"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/x"});
  // Handing a link to the opener leaves the shown topic unchanged.
  EXPECT_EQ(w->TOPIC(), "/b.htm");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(HelpDisplay, OnlyTopicsWebPagesAndMailAddressesAreFollowed) {
  // a topic's link may name anything; the desktop's opener would start whatever a file: or smb:
  // address names, so only web pages and e-mail addresses leave the help
  tsmtest::TempDir dir;
  const std::string chm = compile(dir, {{"toc.hhc", sitemap(item("A", "a.htm"))},
                                        {"index.hhk", sitemap(item("Alpha", "a.htm"))},
                                        {"a.htm", "<html><body><p>First</p></body></html>"},
                                        {"b.htm", "<html><body><p>Second</p></body></html>"}});
  HELPDISPLAY display(chm, nullptr);
  ASSERT_TRUE(display.SHOW("HelpContents"));
  HELPWINDOW* w = display.WINDOW();
  struct CASE {
    const char* link;
    const char* opened;  // what reaches the opener, "" for nothing
    const char* topic;   // the topic shown afterwards
    const char* status;  // a part of the status line, "" for an empty one
  };
  // Rows run in order, and each starts from the topic the previous row left. The scheme is matched
  // regardless of case, and the opener receives it in lower case. Links of the mk:@MSITStore and
  // ms-its forms are resolved by their path inside this file, whatever file they name, and a
  // fragment does not appear in the topic. Refused links keep the topic and quote the link in the
  // status line.
  const CASE cases[] = {
      {"https://example.org/x", "https://example.org/x", "/a.htm", ""},
      {"HTTP://example.org/y", "http://example.org/y", "/a.htm", ""},
      {"mailto:info@example.org", "mailto:info@example.org", "/a.htm", ""},
      {"b.htm", "", "/b.htm", ""},
      {"mk:@MSITStore:other.chm::/a.htm", "", "/a.htm", ""},
      {"ms-its:other.chm::/b.htm#part", "", "/b.htm", ""},
      {"file:///etc/passwd", "", "/b.htm", "\"file:///etc/passwd\" was not opened"},
      {"smb://server/share/tool.exe", "", "/b.htm", "\"smb://server/share/tool.exe\" was not opened"},
      {"FILE:/bin/sh", "", "/b.htm", "was not opened"},
      {"javascript:alert(1)", "", "/b.htm", "was not opened"},
      {"ftp://example.org/x", "", "/b.htm", "was not opened"},
      {"c:/windows/notepad.exe", "", "/b.htm", "was not opened"},
      {"missing.htm", "", "/b.htm", "\"missing.htm\" leads to no topic"},
      {"ms-its:other.chm::/missing.htm", "", "/b.htm", "leads to no topic"},
      {"a.htm", "", "/a.htm", ""},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.link);
    opened.clear();
    w->BROWSER->anchorClicked(QUrl(QString::fromUtf8(c.link)));
    EXPECT_EQ(opened, *c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
    EXPECT_EQ(w->TOPIC(), c.topic);
    const std::string status = w->STATUS->text().toStdString();
    // An empty status line is expected after every followed link, so a followed link clears the
    // message left by a refused one; for example, the final a.htm row follows two "no topic" rows.
    if (*c.status == 0) EXPECT_EQ(status, "");
    else EXPECT_NE(status.find(c.status), std::string::npos) << status;
  }
  // the word stays until the user goes on, Back included
  w->BROWSER->anchorClicked(QUrl("file:///etc/passwd"));
  ASSERT_FALSE(w->STATUS->text().isEmpty());
  ASSERT_TRUE(w->BACK->isEnabled());
  // The refused link left /a.htm showing, so Back returns to /b.htm, the topic before it in the
  // history, and clears the message.
  w->BACK->click();
  EXPECT_EQ(w->TOPIC(), "/b.htm");
  EXPECT_TRUE(w->STATUS->text().isEmpty());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(HelpDisplay, DamagedFilesAndUnknownKeywordsGiveAnErrorBox) {
  tsmtest::TempDir dir;
  const std::string good = slurp(BUILT + "tesselmar_e.chm");
  tsmtest::writeFile(dir.file("empty.chm"), "");
  tsmtest::writeFile(dir.file("half.chm"), good.substr(0, good.size() / 2));
  tsmtest::writeFile(dir.file("head.chm"), good.substr(0, 100));
  tsmtest::writeFile(dir.file("text.chm"), "This is not a help file.\n");
  // The five inputs are a missing file, an empty one, the first half, the first 100 bytes and
  // plain text. Each must fail with exactly one box that names the file's path.
  for (const char* name : {"missing.chm", "empty.chm", "half.chm", "head.chm", "text.chm"}) {
    SCOPED_TRACE(name);
    boxes.clear();
    HELPDISPLAY display(dir.file(name), nullptr);
    EXPECT_FALSE(display.SHOW("a_ntv2gitter", SYMBOL("ALINK")));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(dir.file(name)), std::string::npos) << boxes[0];
  }

  // contents and index that are not sitemaps; an unknown keyword
  tsmtest::TempDir project;
  // The contents entry has no Name and the index entry has no Local and no closing tags, so
  // neither file reads as a sitemap. The topic's one A-keyword object carries "one; two".
  const std::string chm = compile(
      project, {{"toc.hhc", "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Local\" value=\"a.htm\"></OBJECT>"},
                {"index.hhk", "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"x\">"},
                {"a.htm", "<html><body><object type=\"application/x-oleobject\"><param name=\"ALink Name\" "
                          "value=\"one; two\"></object>A</body></html>"}});
  struct CASE {
    const char* keyword;
    const char* kind;
    const char* named;  // what the box names
  };
  // Alpha has no kind and goes to the index, so its box names the index. "three" is no A-keyword
  // of the file and is quoted in its box. Every box also names the file.
  for (const CASE c : {CASE{"HelpContents", "", "contents"}, CASE{"HelpIndex", "", "index"},
                       CASE{"Alpha", "", "index"}, CASE{"three", "ALINK", "\"three\""}}) {
    SCOPED_TRACE(c.keyword);
    boxes.clear();
    HELPDISPLAY display(chm, nullptr);
    EXPECT_FALSE(display.SHOW(c.keyword, SYMBOL(c.kind)));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(c.named), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find(chm), std::string::npos) << boxes[0];
  }
  // the A-keywords of one object, split at ";"
  boxes.clear();
  HELPDISPLAY display(chm, nullptr);
  // The upper-case "TWO" finds "two" after the value is split at ";" and its leading space
  // dropped.
  ASSERT_TRUE(display.SHOW("TWO", SYMBOL("ALINK")));  // the next line reads its window
  EXPECT_EQ(display.WINDOW()->TOPIC(), "/a.htm");
  EXPECT_TRUE(boxes.empty());
}

using chmtest::DIRECTORY;
using chmtest::field;
using chmtest::setField;

// The file with its first listing chunk linked to `next`.
std::string relinked(std::string chm, int32_t next) {
  const DIRECTORY d(chm);
  // Writes the next-chunk field of chunk 0; a value of 0 links the only listing chunk to itself.
  setField(chm, d.chunkAt(0) + 0x10, uint32_t(next), 4);
  return chm;
}

// The file with an index chunk added behind its chunks and made the index root; its one entry,
// the name "/", leads to chunk `down`.
std::string withIndexChunk(std::string chm, int down) {
  const DIRECTORY d(chm);
  std::string index(d.chunk, '\0');
  index.replace(0, 4, "PMGI");
  // The entry ends at offset 11, so the chunk number goes in as a single encoded byte, which holds
  // only for down below 128.
  index[8] = 1;  // the name's length, one byte below 128
  index[9] = '/';
  index[10] = char(down);
  setField(index, 4, d.chunk - 11, 4);  // the free space behind the entry
  // Inserted behind the last chunk, the new chunk takes number d.chunks. With one listing chunk
  // that is 1, so down 1 points to itself and down 0 points to the listing chunk.
  chm.insert(d.chunkAt(d.chunks), index);
  // The directory length and the content offset both grow by one chunk, so the stored content is
  // still found behind the longer directory.
  setField(chm, 0x50, field(chm, 0x50, 8) + d.chunk, 8);
  setField(chm, 0x58, field(chm, 0x58, 8) + d.chunk, 8);
  setField(chm, d.dir + 0x1C, d.chunks, 4);
  setField(chm, d.dir + 0x2C, d.chunks + 1, 4);
  return chm;
}

TEST_F(HelpDisplay, DirectoriesThatLeadInCirclesAreRefused) {
  // chmlib follows the directory's links without remembering where it has been
  tsmtest::TempDir dir;
  const std::string good = slurp(BUILT + "tesselmar_e.chm");
  // The cases rely on chunk 0 being the only listing chunk, which puts the added index chunk at
  // number 1.
  ASSERT_EQ(DIRECTORY(good).chunks, 1u) << "the cases below expect one listing chunk";
  struct CASE {
    const char* what;
    std::string bytes;
    bool opens;
  } const cases[] = {
      {"listing chunk linked to itself", relinked(good, 0), false},
      {"index chunk leading to itself", withIndexChunk(good, 1), false},
      {"index chunk leading to the listing chunk", withIndexChunk(good, 0), true},
      {"found by the fuzzer",
       slurp(std::string(TSM_SOURCE_DIR) + "/fuzz/seeds/help/circular-listing-chunk.chm"), false},
  };
  int n = 0;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own file name, so every box can be checked for the file it names.
    const std::string file = dir.file("case" + std::to_string(++n) + ".chm");
    tsmtest::writeFile(file, c.bytes);
    boxes.clear();
    HELPDISPLAY display(file, nullptr);
    EXPECT_EQ(display.SHOW("a_ntv2gitter", SYMBOL("ALINK")), c.opens);
    // A file that opens must show the topic without any box; a refused file must give exactly one
    // box that names it.
    if (c.opens) {
      EXPECT_TRUE(boxes.empty());
      EXPECT_EQ(display.WINDOW()->TOPIC(), "/a_ntv2gitter.htm");
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].find(file), std::string::npos) << boxes[0];
    }
  }
}

TEST_F(HelpDisplay, RefusedOffTheGuiThread) {
  // Creating the application here makes this thread the GUI thread, which the worker thread below
  // is not.
  user::detail::EnsureApplication();
  ASSERT_TRUE(user::IsGuiThread());
  HELPDISPLAY display(BUILT + std::string("tesselmar_e.chm"), nullptr);
  bool shown = true;
  // shown starts true, so the expectation passes only if SHOW on the other thread actually
  // returned false.
  std::thread([&] { shown = display.SHOW("HelpContents"); }).join();
  EXPECT_FALSE(shown);
  EXPECT_EQ(display.WINDOW(), nullptr);
}

TEST_F(HelpDisplay, ScreenshotOfATopic) {
  HELPDISPLAY display(BUILT + std::string("tesselmar_e.chm"), nullptr);
  ASSERT_TRUE(display.SHOW("a_ntv2gitter", SYMBOL("ALINK")));
  HELPWINDOW* w = display.WINDOW();
  // the contents follow the shown topic
  ASSERT_NE(w->CONTENTS->currentItem(), nullptr);
  EXPECT_EQ(w->CONTENTS->currentItem()->text(0), "Sub-grid map");
  // Pending layout and paint events run first, so the grabbed image shows the rendered topic.
  QApplication::processEvents();
  const QImage shot = w->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  // The picture is written to the test output folder for people to look at; nothing compares it.
  EXPECT_TRUE(shot.save(QString(TSM_TEST_OUTPUT_DIR) + "/help_window_topic.png"));
}

}  // namespace
