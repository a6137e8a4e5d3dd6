// The compiled help files beside the program: both open in a CHM reader, hold a contents file,
// an index and one topic page for every help keyword the program asks for.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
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

std::string run(const std::string& command, int* status = nullptr) {
  return tsmtest::commandOutput(command, status);
}

// The names chmls lists for an archive.
std::set<std::string> listing(const std::string& chm) {
  std::set<std::string> names;
  std::string out = run("chmls -n list '" + chm + "' 2>/dev/null");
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
    run("chmls extract '" + chm + "' '" + page + "' '" + extracted + "' >/dev/null 2>&1");
    std::string html = readFile(extracted);
    EXPECT_NE(html.find("<param name=\"ALink Name\" value=\"" + std::string(keyword) + "\">"),
              std::string::npos);
    EXPECT_NE(html.find("<h1>"), std::string::npos);
    EXPECT_GT(wordCount(html), 120u) << "a topic page explains its part of the program";
    // Contents and index lead to every topic.
    std::string toc = dir.file("toc.hhc"), index = dir.file("index.hhk");
    run("chmls extract '" + chm + "' /toc.hhc '" + toc + "' >/dev/null 2>&1");
    run("chmls extract '" + chm + "' /index.hhk '" + index + "' >/dev/null 2>&1");
    const std::string local = "value=\"" + std::string(keyword) + ".htm\"";
    EXPECT_NE(readFile(toc).find(local), std::string::npos);
    EXPECT_NE(readFile(index).find(local), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpFile, ::testing::Values("tesselmar_d.chm", "tesselmar_e.chm"));

}  // namespace
