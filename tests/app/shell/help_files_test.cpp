// The compiled help files beside the program: both open in a CHM reader, hold a contents file,
// an index and one topic page for every help keyword the program asks for. The help sources name
// the program's controls, menus and windows as the language files of their language caption them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "support/command.h"
#include "support/temp_dir.h"

namespace {

using tsmtest::readFile;
using tsmtest::TempDir;

const char* const kKeywords[] = {
    "a_tesselmar",      "a_spracheauswahl", "a_farbeinstellung", "a_editoreinstellung",
    "a_ntv2analyse",    "a_ntv2asciiconv",  "a_ntv2binaryconv",  "a_ntv2extraction",
    "a_ntv2export",     "a_ntv2import",     "a_ntv2gitter",      "a_ntv2scopes",
    "a_ntv2shifts",     "a_auswahldrucken", "a_auswahlspeichern",
};

std::string runCommand(const std::string& command, int* status = nullptr) {
  return tsmtest::commandOutput(command, status);
}

// The names chmls lists for an archive.
std::set<std::string> listing(const std::string& chm) {
  std::set<std::string> names;
  std::string out = runCommand("chmls -n list '" + chm + "' 2>/dev/null");
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(start, end - start);
    if (!line.empty() && line[0] == '/') names.insert(line);
    start = end + 1;
  }
  return names;
}

// The words of a page's visible text.
std::size_t wordCount(const std::string& html) {
  std::string text = std::regex_replace(html, std::regex("<[^>]*>"), " ");
  std::size_t words = 0;
  bool inWord = false;
  for (char c : text) {
    bool letter = !std::isspace(static_cast<unsigned char>(c));
    if (letter && !inWord) ++words;
    inWord = letter;
  }
  return words;
}

class HelpFile : public ::testing::TestWithParam<const char*> {};

TEST_P(HelpFile, OpensAndHoldsATopicPerKeyword) {
  const std::string chm = std::string(TSM_BIN_DIR) + "/ProgData/" + GetParam();
  ASSERT_TRUE(std::filesystem::is_regular_file(chm)) << chm;
  std::set<std::string> names = listing(chm);
  ASSERT_FALSE(names.empty()) << "chmls cannot read " << chm;
  EXPECT_TRUE(names.count("/toc.hhc"));
  EXPECT_TRUE(names.count("/index.hhk"));
  TempDir dir;
  for (const char* keyword : kKeywords) {
    SCOPED_TRACE(keyword);
    const std::string page = std::string("/") + keyword + ".htm";
    ASSERT_TRUE(names.count(page));
    const std::string extracted = dir.file(std::string(keyword) + ".htm");
    runCommand("chmls extract '" + chm + "' '" + page + "' '" + extracted + "' >/dev/null 2>&1");
    std::string html = readFile(extracted);
    EXPECT_NE(html.find("<param name=\"ALink Name\" value=\"" + std::string(keyword) + "\">"),
              std::string::npos);
    EXPECT_NE(html.find("<h1>"), std::string::npos);
    EXPECT_GT(wordCount(html), 120u) << "a topic page explains its part of the program";
    // Contents and index lead to every topic.
    std::string toc = dir.file("toc.hhc"), index = dir.file("index.hhk");
    runCommand("chmls extract '" + chm + "' /toc.hhc '" + toc + "' >/dev/null 2>&1");
    runCommand("chmls extract '" + chm + "' /index.hhk '" + index + "' >/dev/null 2>&1");
    const std::string local = "value=\"" + std::string(keyword) + ".htm\"";
    EXPECT_NE(readFile(toc).find(local), std::string::npos);
    EXPECT_NE(readFile(index).find(local), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpFile, ::testing::Values("tesselmar_d.chm", "tesselmar_e.chm"));

const std::string SOURCES = std::string(TSM_SOURCE_DIR) + "/resources/";

struct LANGUAGE {
  const char* help;      // folder of the help sources
  const char* language;  // its language file
};
const LANGUAGE LANGUAGES[] = {{"de", "tsm_ger.lng"}, {"en", "tsm_eng.lng"}};

// Runs of blanks and line breaks as one blank, HTML's few character references resolved.
std::string plain(std::string s) {
  for (const auto& [entity, text] : std::vector<std::pair<std::string, std::string>>{
           {"&nbsp;", " "}, {"&amp;", "&"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}})
    for (std::size_t at; (at = s.find(entity)) != std::string::npos;) s.replace(at, entity.size(), text);
  std::string out;
  for (char c : s) {
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A language file read as the program's lookup reads it: section -> key -> value.
std::map<std::string, std::map<std::string, std::string>> languageFile(const std::string& path) {
  std::map<std::string, std::map<std::string, std::string>> out;
  std::string section, text = readFile(path);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      section = line.substr(1, line.find(']') - 1);
      continue;
    }
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos) out[section].emplace(line.substr(0, eq), line.substr(eq + 1));
  }
  return out;
}

bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// What the program shows as its own words: the captions of the form's and the windows' controls,
// the menu texts, and the numbered texts of the windows (their captions and labels).
std::set<std::string> programTexts(const std::string& languageFilePath) {
  std::set<std::string> texts;
  for (const auto& [section, keys] : languageFile(languageFilePath))
    for (const auto& [key, value] : keys) {
      const bool caption = (endsWith(section, "_CONTROL") || endsWith(section, "_MENUE")) && endsWith(key, "_C");
      if (caption || endsWith(section, "_STRING")) texts.insert(plain(value));
    }
  return texts;
}

// The captions a topic quotes: the help marks each as <span class="ui">...</span>.
std::vector<std::string> quotedCaptions(const std::string& html) {
  std::vector<std::string> out;
  const std::regex quote(R"re(<span class="ui">([\s\S]*?)</span>)re");
  for (std::sregex_iterator it(html.begin(), html.end(), quote), end; it != end; ++it) out.push_back(plain((*it)[1]));
  return out;
}

std::vector<std::filesystem::path> topics(const std::string& folder) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(SOURCES + "help/" + folder))
    if (e.path().extension() == ".htm") out.push_back(e.path());
  return out;
}

TEST(HelpSources, EveryQuotedCaptionIsATextOfTheProgramInTheTopicsLanguage) {
  for (const LANGUAGE& l : LANGUAGES) {
    SCOPED_TRACE(l.help);
    const std::set<std::string> texts = programTexts(SOURCES + "lang/" + l.language);
    ASSERT_GT(texts.size(), 200u);
    const std::vector<std::filesystem::path> pages = topics(l.help);
    ASSERT_EQ(pages.size(), std::size(kKeywords));
    for (const auto& page : pages) {
      SCOPED_TRACE(page.filename().string());
      // every topic leads the user through controls, menus or windows, and names them as quotes
      const std::vector<std::string> quotes = quotedCaptions(readFile(page));
      EXPECT_GE(quotes.size(), 3u) << "the topic names the program's controls without marking them";
      for (const std::string& q : quotes) EXPECT_TRUE(texts.count(q)) << "not a text of the program: \"" << q << "\"";
    }
  }
}

TEST(HelpSources, EachMapViewBearsOneNameInTheMenuItsWindowAndTheHelp) {
  struct VIEW {
    const char* menuItem;  // its entry in the Windows menu
    const char* window;    // its class, whose text 1 is the window's caption
    const char* topic;
  };
  const VIEW views[] = {{"PROGITTERSTART", "CAWGITTER", "a_ntv2gitter.htm"},
                        {"PROPOLYSTART", "CAWPOLY", "a_ntv2scopes.htm"},
                        {"PROSHIFTSTART", "CAWSHIFT", "a_ntv2shifts.htm"}};
  for (const LANGUAGE& l : LANGUAGES) {
    auto file = languageFile(SOURCES + "lang/" + l.language);
    for (const VIEW& v : views) {
      SCOPED_TRACE(std::string(l.language) + " " + v.window);
      const std::string name = plain(file["WINSHELL_MENUE"][std::string(v.menuItem) + "_C"]);
      ASSERT_FALSE(name.empty());
      EXPECT_EQ(plain(file[std::string(v.window) + "_STRING"]["STRING_001"]), name);
      const std::string html = readFile(SOURCES + "help/" + l.help + "/" + v.topic);
      EXPECT_NE(html.find("<h1>" + name + "</h1>"), std::string::npos) << "the topic's title";
      const std::vector<std::string> quotes = quotedCaptions(html);
      EXPECT_NE(std::find(quotes.begin(), quotes.end(), name), quotes.end()) << "the topic names its window";
    }
  }
}

}  // namespace
