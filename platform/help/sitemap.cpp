/*
 * Reads sitemap HTML and topic pages by walking their tags one at a time, without building a
 * document. TAGSCANNER hands out each TAG with name and attribute views pointing into the scanned
 * text, so that text must outlive every TAG taken from it. ParseSitemap keeps the current <ul>
 * depth and whether it is inside a text/sitemap object, and gathers one SITEMAPENTRY per such
 * object. ParseALinks gathers the values of "ALink Name" parameters. Both pass attribute values
 * through DecodeEntities and trim them before use.
 */
#include "platform/help/sitemap.h"

#include <cstdint>
#include <strings.h>

#include "platform/sys/code_page.h"

namespace help {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Folds only ASCII A-Z, so bytes above 0x7F, such as UTF-8 letters, match only when identical.
bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Strips the isSpace set from both ends; an all-space input gives an empty string because b meets
// e.
std::string trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isSpace(s[b])) ++b;
  while (e > b && isSpace(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

// A character reference to NUL is no character either.
void appendUtf8(std::string& out, uint32_t cp) { sys::AppendUtf8(out, cp == 0 ? 0xFFFD : cp); }

// Both views point into the scanned text; value stays empty for an attribute written without "=".
struct ATTRIBUTE {
  std::string_view name;
  std::string_view value;
};

// One tag: its name (with a leading "/" for a closing tag) and its attributes.
struct TAG {
  std::string_view name;
  std::vector<ATTRIBUTE> attributes;
  // The first attribute whose name matches ignoring case wins; an absent attribute gives an empty
  // view, which cannot be told from an empty value.
  std::string_view attribute(std::string_view n) const {
    for (const ATTRIBUTE& a : attributes)
      if (equalsNoCase(a.name, n)) return a.value;
    return {};
  }
};

// Walks the tags of an HTML text in order; comments are passed over. Text between tags is not
// needed by any reader here.
class TAGSCANNER {
 public:
  explicit TAGSCANNER(std::string_view s) : s_(s) {}

  // Each call resumes after the last '>' and returns true only for a tag with a non-empty name.
  // False means the end of the text, or a comment, tag or quoted value cut off by it.
  bool next(TAG& tag) {
    for (;;) {
      const std::size_t lt = s_.find('<', pos_);
      if (lt == std::string_view::npos) return false;
      pos_ = lt + 1;
      // "<!--" is checked right after '<', so a comment is skipped up to the end of its "-->" even
      // if it holds '<' or '>'.
      if (s_.compare(pos_, 3, "!--") == 0) {
        const std::size_t end = s_.find("-->", pos_ + 3);
        if (end == std::string_view::npos) return false;
        pos_ = end + 3;
        continue;
      }
      std::size_t p = pos_;
      const std::size_t nameStart = p;
      // The '/' of a closing tag stays in the name, so callers compare against "/ul" and
      // "/object".
      if (p < s_.size() && s_[p] == '/') ++p;
      while (p < s_.size() && !isSpace(s_[p]) && s_[p] != '>' && s_[p] != '/') ++p;
      tag.name = s_.substr(nameStart, p - nameStart);
      // The TAG is reused between calls, so attributes of the previous tag must go.
      tag.attributes.clear();
      for (;;) {
        while (p < s_.size() && (isSpace(s_[p]) || s_[p] == '/')) ++p;
        if (p >= s_.size()) {
          pos_ = p;
          return false;  // a tag cut off by the end of the text
        }
        if (s_[p] == '>') {
          pos_ = p + 1;
          break;
        }
        const std::size_t an = p;
        while (p < s_.size() && !isSpace(s_[p]) && s_[p] != '=' && s_[p] != '>') ++p;
        ATTRIBUTE a{s_.substr(an, p - an), {}};
        while (p < s_.size() && isSpace(s_[p])) ++p;
        if (p < s_.size() && s_[p] == '=') {
          ++p;
          while (p < s_.size() && isSpace(s_[p])) ++p;
          // A quoted value runs to the matching quote and may hold spaces and '>'; an unquoted one
          // ends at a space or '>'.
          if (p < s_.size() && (s_[p] == '"' || s_[p] == '\'')) {
            const char q = s_[p++];
            const std::size_t end = s_.find(q, p);
            if (end == std::string_view::npos) {
              pos_ = s_.size();
              return false;
            }
            a.value = s_.substr(p, end - p);
            p = end + 1;
          } else {
            const std::size_t vs = p;
            while (p < s_.size() && !isSpace(s_[p]) && s_[p] != '>') ++p;
            a.value = s_.substr(vs, p - vs);
          }
        }
        // Attributes past the 64th are still parsed, so scanning stays in step, but they are
        // dropped to bound memory.
        if (tag.attributes.size() < 64) tag.attributes.push_back(a);
      }
      // Empty names, as in "<>" or "< >", are skipped and the scan goes on.
      if (!tag.name.empty()) return true;
    }
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
};

}  // namespace

// Bytes are copied unchanged, except references that resolve. An unresolved '&' is kept literally
// and the text after it is copied as it stands.
std::string DecodeEntities(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out += s[i];
      continue;
    }
    const std::size_t semi = s.find(';', i + 1);
    // The ';' must lie within 10 bytes of '&', so a name has at most 9 characters; "&amp;" has
    // semi - i of 4.
    if (semi == std::string_view::npos || semi - i > 10) {
      out += '&';
      continue;
    }
    const std::string_view name = s.substr(i + 1, semi - i - 1);
    uint32_t cp = 0;
    bool known = true;
    if (name == "amp") cp = '&';
    else if (name == "lt") cp = '<';
    else if (name == "gt") cp = '>';
    else if (name == "quot") cp = '"';
    else if (name == "apos") cp = '\'';
    else if (name == "nbsp") cp = 0xA0;
    else if (name.size() >= 2 && name[0] == '#') {
      // "#65" reads decimal 65, "#x41" hex 0x41; "#x" with no digits is not known and stays as
      // text.
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      known = !digits.empty();
      for (char c : digits) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (hex && c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else {
          known = false;
          break;
        }
        cp = cp * (hex ? 16 : 10) + uint32_t(v);
        if (cp > 0x10FFFF) cp = 0x110000;  // held, so it cannot wrap round into a valid one
      }
    } else {
      known = false;
    }
    if (!known) {
      out += '&';
      continue;
    }
    // An out-of-range value held at 0x110000 reaches AppendUtf8, which writes U+FFFD, as in
    // "&#99999999;".
    appendUtf8(out, cp);
    // The loop's ++i then steps past the ';'.
    i = semi;
  }
  return out;
}

// Each object's level is the open <ul> count minus one. An object inside two nested lists gets
// level 1; one outside any list gets 0.
std::optional<std::vector<SITEMAPENTRY>> ParseSitemap(std::string_view text) {
  std::vector<SITEMAPENTRY> entries;
  TAGSCANNER scan(text);
  TAG tag;
  int depth = 0;
  bool inObject = false;     // inside a sitemap object
  bool inOtherObject = false;  // inside an object of another type (its params are not ours)
  SITEMAPENTRY entry;
  while (scan.next(tag)) {
    if (equalsNoCase(tag.name, "ul")) {
      if (++depth > MAX_SITEMAP_DEPTH) return std::nullopt;
    } else if (equalsNoCase(tag.name, "/ul")) {
      if (--depth < 0) return std::nullopt;
    } else if (equalsNoCase(tag.name, "object")) {
      // A sitemap object opened inside another sitemap object is refused, but one inside a foreign
      // object is not checked.
      if (inObject) return std::nullopt;
      if (equalsNoCase(trim(tag.attribute("type")), "text/sitemap")) {
        inObject = true;
        entry = SITEMAPENTRY();
        entry.level = depth > 0 ? depth - 1 : 0;
      } else {
        inOtherObject = true;
      }
    } else if (equalsNoCase(tag.name, "/object")) {
      if (inObject) {
        if (entry.name.empty()) return std::nullopt;
        entries.push_back(std::move(entry));
        entry = SITEMAPENTRY();
      }
      // Any closing object tag ends both kinds of object, since depth of objects is not counted.
      inObject = inOtherObject = false;
    } else if (equalsNoCase(tag.name, "param") && inObject) {
      const std::string n = trim(tag.attribute("name"));
      const std::string value = trim(DecodeEntities(tag.attribute("value")));
      if (equalsNoCase(n, "name")) {
        if (entry.name.empty()) entry.name = value;
      } else if (equalsNoCase(n, "local")) {
        if (!value.empty()) entry.locals.push_back(value);
      }
    }
  }
  // An object still open at the end, or no entry at all, makes the text not a sitemap.
  if (inObject || entries.empty()) return std::nullopt;
  return entries;
}

// Any object type counts here, and one "/object" ends it even when objects were nested.
std::vector<std::string> ParseALinks(std::string_view html) {
  std::vector<std::string> names;
  TAGSCANNER scan(html);
  TAG tag;
  bool inObject = false;
  while (scan.next(tag)) {
    if (equalsNoCase(tag.name, "object")) inObject = true;
    else if (equalsNoCase(tag.name, "/object")) inObject = false;
    else if (inObject && equalsNoCase(tag.name, "param") &&
             equalsNoCase(trim(tag.attribute("name")), "ALink Name")) {
      const std::string value = DecodeEntities(tag.attribute("value"));
      std::size_t start = 0;
      // Splits at every ';' and trims each piece, so "a; b;;c" yields "a", "b", "c" and empty
      // pieces are skipped.
      for (;;) {
        const std::size_t semi = value.find(';', start);
        const std::string one =
            trim(std::string_view(value).substr(start, semi == std::string::npos ? semi : semi - start));
        if (!one.empty()) names.push_back(one);
        if (semi == std::string::npos) break;
        start = semi + 1;
      }
    }
  }
  return names;
}

}  // namespace help
