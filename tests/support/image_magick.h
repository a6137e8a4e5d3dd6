#pragma once
// ImageMagick as an independent reader of the picture files the program writes: the format,
// size and pixels of a file, read by the system's `identify` and `convert`.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tsmtest {

struct DECODED {
  std::string format;  // "GIF", "BMP", ...
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows top to bottom
  uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

inline std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// False when ImageMagick cannot read the file.
inline bool DecodeWithImageMagick(const std::string& file, DECODED& out) {
  const std::string base = file + ".im-" + std::to_string(::getpid());
  const std::string info = base + ".txt", raw = base + ".rgb";
  bool ok = std::system(("/usr/bin/identify -format '%m %w %h\\n' " + shellQuote(file) + " > " +
                         shellQuote(info) + " 2>/dev/null")
                            .c_str()) == 0;
  if (ok) {
    std::ifstream in(info);
    ok = static_cast<bool>(in >> out.format >> out.width >> out.height);
  }
  if (ok)
    ok = std::system(("/usr/bin/convert " + shellQuote(file + "[0]") + " -depth 8 rgb:" +
                      shellQuote(raw) + " 2>/dev/null")
                         .c_str()) == 0;
  if (ok) {
    std::ifstream in(raw, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string bytes = s.str();
    ok = bytes.size() == std::size_t(out.width) * out.height * 3;
    out.pixels.clear();
    for (std::size_t i = 0; ok && i + 2 < bytes.size(); i += 3)
      out.pixels.push_back(uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 |
                           uint8_t(bytes[i + 2]));
  }
  std::remove(info.c_str());
  std::remove(raw.c_str());
  return ok;
}

}  // namespace tsmtest
