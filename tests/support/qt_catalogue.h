#pragma once
// Qt's translations of its own texts, read from its message catalogues (.qm files of Debian's
// qt6-translations-l10n) by a small reader of our own, so that tests above the platform, which see
// no Qt, can expect the words Qt's dialogs show in a language.
//
// A catalogue is a 16-byte magic followed by blocks, each a tag byte and a 32-bit big-endian
// length. The messages block (tag 0x69) holds one message after the other, each a run of tagged
// fields ended by tag 1: 3 a translation (UTF-16BE, 32-bit length, 0xFFFFFFFF for none), 6 the
// source text, 7 the context and 8 the comment (UTF-8, 32-bit length each); 5 an obsolete field of
// four bytes.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace tsmtest {

// Where Debian keeps Qt 6's catalogues.
inline const std::string QTCATALOGUES = "/usr/share/qt6/translations/";

// The translation of the source text in the context, "&" marks removed; "" when the catalogue
// (e.g. "qtbase_de") or the message is missing.
inline std::string qtCatalogueText(const std::string& catalogue, const std::string& context, const std::string& source) {
  std::ifstream in(QTCATALOGUES + catalogue + ".qm", std::ios::binary);
  const std::string d((std::istreambuf_iterator<char>(in)), {});
  auto u32 = [&d](std::size_t at) {
    return at + 4 > d.size() ? 0u
                             : (uint32_t(uint8_t(d[at])) << 24) | (uint32_t(uint8_t(d[at + 1])) << 16) |
                                   (uint32_t(uint8_t(d[at + 2])) << 8) | uint32_t(uint8_t(d[at + 3]));
  };
  auto utf8OfUtf16 = [&d](std::size_t at, std::size_t bytes) {
    std::string out;
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
      uint32_t c = (uint32_t(uint8_t(d[at + i])) << 8) | uint8_t(d[at + i + 1]);
      if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes) {
        const uint32_t low = (uint32_t(uint8_t(d[at + i + 2])) << 8) | uint8_t(d[at + i + 3]);
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
      if (c < 0x80) {
        out += char(c);
      } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
      } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
      }
    }
    return out;
  };
  for (std::size_t p = 16; p + 5 <= d.size();) {
    const uint8_t tag = uint8_t(d[p]);
    const std::size_t length = u32(p + 1);
    p += 5;
    const std::size_t end = std::min(d.size(), p + length);
    if (tag == 0x69) {
      std::string translation, text, ctx;
      for (std::size_t q = p; q < end;) {
        const uint8_t field = uint8_t(d[q++]);
        if (field == 1) {
          if (ctx == context && text == source) {
            std::erase(translation, '&');
            return translation;
          }
          translation.clear();
          text.clear();
          ctx.clear();
          continue;
        }
        const uint32_t n = u32(q);
        q += 4;
        if (field == 5) continue;  // the four bytes were the field
        if (n == 0xFFFFFFFFu) continue;
        if (q + n > end) break;
        if (field == 3) translation = utf8OfUtf16(q, n);
        else if (field == 6) text.assign(d, q, n);
        else if (field == 7) ctx.assign(d, q, n);
        q += n;
      }
    }
    p = end;
  }
  return {};
}

}  // namespace tsmtest
