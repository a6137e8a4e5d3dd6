// The readers of the text formats inside a help file: sitemaps, ALink objects, character
// references and the addresses of topics.
#include <gtest/gtest.h>

#include "platform/help/help_file.h"
#include "platform/help/sitemap.h"

namespace {

using help::SITEMAPENTRY;

std::string obj(const std::string& params) {
  return "<LI> <OBJECT type=\"text/sitemap\">" + params + "</OBJECT>";
}
std::string param(const std::string& n, const std::string& v) {
  return "<param name=\"" + n + "\" value=\"" + v + "\">";
}

// Levels count the enclosing UL tags from 0, so "Deep", inside three lists, is level 2 and "Two",
// after two closings, is back at 0. A UL inside a comment and an OBJECT of another type add
// nothing. Tag and param names match regardless of case. A second Name in one object keeps the
// first, while every Local is collected.
TEST(Sitemaps, LevelsNamesAndTopics) {
  const std::string text =
      "<!-- <UL> in a comment --><UL>" + obj(param("Name", "Head")) + "<UL>" +
      obj(param("Name", "A &amp; B") + param("Local", "a.htm")) +
      "<ul>" + obj(param("name", "Deep") + param("LOCAL", "d.htm#x")) + "</ul></UL>" +
      "<OBJECT type=\"text/site properties\"><param name=\"Name\" value=\"ignored\"></OBJECT>" +
      obj(param("Name", "Two") + param("Local", "b.htm") + param("Name", "Title") +
          param("Local", "c.htm")) +
      "</UL>";
  // A refused sitemap gives a result that tests false, as the next test relies on.
  const auto e = help::ParseSitemap(text);
  ASSERT_TRUE(e);
  ASSERT_EQ(e->size(), 4u);
  const std::vector<std::tuple<int, std::string, std::vector<std::string>>> want = {
      {0, "Head", {}}, {1, "A & B", {"a.htm"}}, {2, "Deep", {"d.htm#x"}}, {0, "Two", {"b.htm", "c.htm"}}};
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ((*e)[i].level, std::get<0>(want[i])) << i;
    EXPECT_EQ((*e)[i].name, std::get<1>(want[i])) << i;
    EXPECT_EQ((*e)[i].locals, std::get<2>(want[i])) << i;
  }
}

TEST(Sitemaps, MalformedOnesAreRefused) {
  std::string deep;
  // The loop runs MAX_SITEMAP_DEPTH + 1 times, one list deeper than allowed.
  for (int i = 0; i <= help::MAX_SITEMAP_DEPTH; ++i) deep += "<UL>";
  // Each case breaks one rule: no list at all, a list without entries, an entry without a Name, an
  // OBJECT left open, an extra closing tag, too deep a nesting, or an OBJECT inside another.
  const std::string cases[] = {
      "",
      "not a sitemap at all",
      "<UL></UL>",                                                     // no entry
      "<UL>" + obj(param("Local", "a.htm")) + "</UL>",                 // no name
      "<UL><LI><OBJECT type=\"text/sitemap\">" + param("Name", "x"),   // unclosed object
      "<UL>" + obj(param("Name", "x")) + "</UL></UL>",                 // closed twice
      deep + obj(param("Name", "x")),                                  // too deep
      "<UL><OBJECT type=\"text/sitemap\"><OBJECT type=\"text/sitemap\">" + param("Name", "x") +
          "</OBJECT></OBJECT>",                                        // nested objects
  };
  for (const std::string& c : cases) EXPECT_FALSE(help::ParseSitemap(c)) << c;
}

// "ascii FILE" joins the first keyword, which keeps its first spelling. Its topics become rooted
// paths, "A.HTM" adds nothing beside "/a.htm", and the outside address is left out.
TEST(Sitemaps, IndexMergesKeywordsRegardlessOfCase) {
  const std::vector<SITEMAPENTRY> e = {{0, "ASCII file", {"a.htm"}},
                                       {0, "Binary", {"b.htm"}},
                                       {0, "ascii FILE", {"c.htm", "A.HTM", "http://x/"}}};
  const auto index = help::IndexOfSitemap(e);
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(index[0].keyword, "ASCII file");
  EXPECT_EQ(index[0].topics, (std::vector<std::string>{"/a.htm", "/c.htm"}));
  EXPECT_EQ(index[1].topics, (std::vector<std::string>{"/b.htm"}));
}

TEST(Sitemaps, ALinksEntitiesAndTopicPaths) {
  // Only params inside an OBJECT count, with names in any case and either kind of quote. The value
  // splits at semicolons, is trimmed, and empty pieces are dropped.
  EXPECT_EQ(help::ParseALinks("<p><param name=\"ALink Name\" value=\"outside\"></p>"
                              "<OBJECT type=\"application/x-oleobject\">"
                              "<PARAM NAME='alink name' VALUE=' one ; two;;three '></OBJECT>"),
            (std::vector<std::string>{"one", "two", "three"}));
  // Code points 0 and 99999999 become U+FFFD, while a number too long to read stays as written.
  // Unknown names and lone ampersands are kept unchanged.
  struct { const char* in; const char* out; } entities[] = {
      {"a&amp;b", "a&b"}, {"&lt;&gt;&quot;&apos;", "<>\"'"}, {"&#228;&#xE4;", "\xC3\xA4\xC3\xA4"},
      {"&#x2605;", "\xE2\x98\x85"}, {"&#0;", "\xEF\xBF\xBD"}, {"&#99999999;", "\xEF\xBF\xBD"}, {"&#99999999999;", "&#99999999999;"},
      {"&unknown; & &#;", "&unknown; & &#;"}, {"&", "&"}};
  for (const auto& c : entities) EXPECT_EQ(help::DecodeEntities(c.in), c.out) << c.in;
  // A topic loses "./", its fragment, and any store prefix up to "::". Other schemes, a bare
  // fragment or empty text give "".
  struct { const char* in; const char* out; } paths[] = {
      {"a.htm", "/a.htm"}, {"./a.htm#top", "/a.htm"}, {"/sub/b.htm", "/sub/b.htm"},
      {"mk:@MSITStore:x.chm::/c.htm", "/c.htm"}, {"ms-its:x.chm::d.htm#q", "/d.htm"},
      {"https://example.org/a.htm", ""}, {"mailto:a@b", ""}, {"#only", ""}, {"", ""}};
  for (const auto& c : paths) EXPECT_EQ(help::HELPFILE::TOPICPATH(c.in), c.out) << c.in;
}

}  // namespace
