#pragma once
// A small writer of shapefiles for the tests: records are built byte by byte from the published
// layout (big-endian record headers, little-endian contents), the main header's box and length
// computed from them, and a .shx written beside when asked. Every field can be overridden so the
// tests can make the damaged variants a hostile file would bring.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace shptest {

struct XY {
  double x, y;
};

inline void be32(std::string& s, int32_t v) {
  const uint32_t u = uint32_t(v);
  s += char(u >> 24), s += char(u >> 16), s += char(u >> 8), s += char(u);
}
inline void le32(std::string& s, int32_t v) {
  const uint32_t u = uint32_t(v);
  s += char(u), s += char(u >> 8), s += char(u >> 16), s += char(u >> 24);
}
inline void le64(std::string& s, double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  for (int i = 0; i < 8; ++i) s += char(u >> (8 * i));
}

struct Box {
  double xmin, ymin, xmax, ymax;
};

inline Box boxOf(const std::vector<XY>& pts) {
  Box b{pts.empty() ? 0 : pts[0].x, pts.empty() ? 0 : pts[0].y, pts.empty() ? 0 : pts[0].x,
        pts.empty() ? 0 : pts[0].y};
  for (const XY& p : pts) {
    b.xmin = std::min(b.xmin, p.x), b.xmax = std::max(b.xmax, p.x);
    b.ymin = std::min(b.ymin, p.y), b.ymax = std::max(b.ymax, p.y);
  }
  return b;
}

// ---- record contents
inline std::string nullShape() {
  std::string s;
  le32(s, 0);
  return s;
}
inline std::string point(double x, double y, int32_t code = 1) {
  std::string s;
  le32(s, code);
  le64(s, x), le64(s, y);
  if (code == 11) le64(s, 7.0);  // Z
  if (code == 11 || code == 21) le64(s, 9.0);  // M
  return s;
}
inline std::string multipoint(const std::vector<XY>& pts, int32_t code = 8) {
  std::string s;
  le32(s, code);
  const Box b = boxOf(pts);
  le64(s, b.xmin), le64(s, b.ymin), le64(s, b.xmax), le64(s, b.ymax);
  le32(s, int32_t(pts.size()));
  for (const XY& p : pts) le64(s, p.x), le64(s, p.y);
  return s;
}
// Polyline (3), polygon (5) and their Z/M variants, and multipatch (31, with part types); the
// counts can be overridden to make damaged records.
inline std::string poly(int32_t code, const std::vector<int32_t>& starts,
                        const std::vector<XY>& pts, const std::vector<int32_t>& types = {},
                        std::optional<int32_t> partCount = {},
                        std::optional<int32_t> pointCount = {}) {
  std::string s;
  le32(s, code);
  const Box b = boxOf(pts);
  le64(s, b.xmin), le64(s, b.ymin), le64(s, b.xmax), le64(s, b.ymax);
  le32(s, partCount.value_or(int32_t(starts.size())));
  le32(s, pointCount.value_or(int32_t(pts.size())));
  for (int32_t st : starts) le32(s, st);
  if (code == 31)
    for (std::size_t k = 0; k < starts.size(); ++k) le32(s, k < types.size() ? types[k] : 5);
  for (const XY& p : pts) le64(s, p.x), le64(s, p.y);
  const bool z = code == 13 || code == 15 || code == 31, m = z || code == 23 || code == 25;
  if (z) {
    le64(s, 0), le64(s, 1);
    for (std::size_t i = 0; i < pts.size(); ++i) le64(s, 100.0 + double(i));
  }
  if (m) {
    le64(s, 0), le64(s, 1);
    for (std::size_t i = 0; i < pts.size(); ++i) le64(s, -5.0);
  }
  return s;
}

struct Record {
  Record(std::string c = {}) : content(std::move(c)) {}
  std::string content;
  int32_t recNo = 0;                     // 0: the record's position (from 1)
  std::optional<int32_t> headerWords;    // the record header's content length in words
  std::optional<int32_t> shxWords;       // the .shx entry's content length in words
  std::optional<int32_t> shxOffsetWords; // the .shx entry's record position in words
};

struct File {
  std::vector<Record> records;
  int32_t shapeType = 5;
  std::optional<Box> box;                   // default: from the records' points
  std::optional<int32_t> fileWords;         // the header's file length in words
  int32_t fileCode = 9994;
  bool shx = true;
  std::vector<int> shxOrder;                // record indices in .shx order (default file order)
  std::optional<int32_t> shxFileWords;      // the .shx header's length in words
  std::size_t truncateShpTo = std::numeric_limits<std::size_t>::max();
  std::size_t truncateShxTo = std::numeric_limits<std::size_t>::max();
  std::string shxExtension = ".shx";
};

inline std::string header(int32_t code, int32_t words, int32_t type, const Box& b) {
  std::string h;
  be32(h, code);
  for (int i = 0; i < 5; ++i) be32(h, 0);
  be32(h, words);
  le32(h, 1000);
  le32(h, type);
  le64(h, b.xmin), le64(h, b.ymin), le64(h, b.xmax), le64(h, b.ymax);
  for (int i = 0; i < 4; ++i) le64(h, 0.0);
  return h;
}

// Writes path (ending in .shp) and, when asked, its .shx; returns the record positions (bytes).
inline std::vector<std::size_t> write(const std::string& path, const File& f) {
  std::string body;
  std::vector<std::size_t> offsets;
  std::vector<XY> all;
  for (std::size_t i = 0; i < f.records.size(); ++i) {
    const Record& r = f.records[i];
    offsets.push_back(100 + body.size());
    be32(body, r.recNo != 0 ? r.recNo : int32_t(i + 1));
    be32(body, r.headerWords.value_or(int32_t(r.content.size() / 2)));
    body += r.content;
  }
  Box b{0, 0, 1, 1};
  if (f.box) {
    b = *f.box;
  } else {
    bool first = true;
    for (const Record& r : f.records) {
      // Points of the record, read back from its content by the layout.
      const auto* c = reinterpret_cast<const unsigned char*>(r.content.data());
      auto d = [&](std::size_t at) {
        double v;
        std::memcpy(&v, c + at, 8);
        return v;
      };
      int32_t code = 0;
      if (r.content.size() >= 4) std::memcpy(&code, c, 4);
      std::vector<XY> pts;
      if ((code == 1 || code == 11 || code == 21) && r.content.size() >= 20) pts.push_back({d(4), d(12)});
      else if (code != 0 && r.content.size() >= 36) pts.push_back({d(4), d(12)}), pts.push_back({d(20), d(28)});
      for (const XY& p : pts) {
        if (first) b = {p.x, p.y, p.x, p.y}, first = false;
        b.xmin = std::min(b.xmin, p.x), b.xmax = std::max(b.xmax, p.x);
        b.ymin = std::min(b.ymin, p.y), b.ymax = std::max(b.ymax, p.y);
      }
    }
  }
  const int32_t words = f.fileWords.value_or(int32_t((100 + body.size()) / 2));
  std::string shp = header(f.fileCode, words, f.shapeType, b) + body;
  if (shp.size() > f.truncateShpTo) shp.resize(f.truncateShpTo);
  std::ofstream(path, std::ios::binary).write(shp.data(), std::streamsize(shp.size()));
  if (f.shx) {
    std::vector<int> order = f.shxOrder;
    if (order.empty())
      for (std::size_t i = 0; i < f.records.size(); ++i) order.push_back(int(i));
    std::string shx = header(9994, f.shxFileWords.value_or(int32_t((100 + 8 * order.size()) / 2)),
                             f.shapeType, b);
    for (int i : order) {
      const Record& r = f.records[std::size_t(i)];
      be32(shx, r.shxOffsetWords.value_or(int32_t(offsets[std::size_t(i)] / 2)));
      be32(shx, r.shxWords.value_or(r.headerWords.value_or(int32_t(r.content.size() / 2))));
    }
    if (shx.size() > f.truncateShxTo) shx.resize(f.truncateShxTo);
    const std::string shxPath = path.substr(0, path.size() - 4) + f.shxExtension;
    std::ofstream(shxPath, std::ios::binary).write(shx.data(), std::streamsize(shx.size()));
  }
  return offsets;
}

}  // namespace shptest
