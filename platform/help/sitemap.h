#pragma once
// The text formats inside a compiled help file: the sitemaps of the contents (/toc.hhc) and the
// index (/index.hhk), and the associative-link objects (ALink) in the topics.
//
// A sitemap is HTML: nested <UL> lists whose <LI> items carry an <OBJECT type="text/sitemap">
// with <param name="Name" value="..."> and <param name="Local" value="..."> pairs. The reader
// scans tags without building a document, so it takes any bytes: what is not a sitemap comes back
// as an error, never as a crash.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace help {

// One entry of a sitemap: its level (0 for the outermost list), its name and its topics (a
// heading of the contents has none; an index keyword may have several).
struct SITEMAPENTRY {
  int level = 0;
  std::string name;
  std::vector<std::string> locals;
};

// The entries in file order, or nothing when the text is not a sitemap (no entry, an object
// without a name, an unclosed object, lists nested too deep or closed more often than opened).
std::optional<std::vector<SITEMAPENTRY>> ParseSitemap(std::string_view text);

// The A-keywords a topic registers: the values of the "ALink Name" parameters of its
// associative-link objects, each split at ";" and trimmed, in the order they appear.
std::vector<std::string> ParseALinks(std::string_view html);

// HTML character references (&amp; &lt; &gt; &quot; &apos; &nbsp; &#n; &#xh;) resolved to UTF-8.
std::string DecodeEntities(std::string_view s);

// Lists nested deeper than this are refused.
inline constexpr int MAX_SITEMAP_DEPTH = 32;

}  // namespace help
