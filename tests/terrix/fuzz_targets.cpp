/*
 * Implements the fuzz entry points and round-trip checks declared in fuzz_targets.h. binaryReader
 * and asciiReader parse arbitrary bytes held in a MemorySource and exercise the header texts;
 * binaryReader also reads nodes and looks up shifts. Both treat a terrix::Error as an accepted
 * refusal. roundTrip reads a binary structure, converts the same source to ASCII, then reads that
 * text back sub-grid by sub-grid, comparing node counts and node values chunk by chunk, and
 * finally the headers and parent links. asciiRoundTrip converts ASCII to binary, back to ASCII and
 * to binary again, and requires both binaries to be equal.
 */
#include "terrix/fuzz_targets.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "terrix/ascii_reader.h"
#include "terrix/binary_reader.h"
#include "terrix/conversion.h"
#include "terrix/error.h"
#include "terrix/grid_file.h"
#include "terrix/header_text.h"

namespace ntv2fuzz {

namespace {

// Renders the overview text and the sub-grid text for index 0 in both languages; the texts are
// discarded, because only a throw or crash matters here.
void describe(const terrix::GridStructure& g) {
  for (auto language : {terrix::Language::German, terrix::Language::English}) {
    terrix::headerText(g, language);
    terrix::subGridHeaderText(g, 0, language);
  }
}

}  // namespace

void binaryReader(const uint8_t* data, size_t size) {
  try {
    terrix::MemorySource source(data, size);
    terrix::GridStructure g = terrix::readBinaryStructure(source);
    describe(g);
    // Room for at most 64 nodes of four floats each.
    std::vector<float> nodes(64 * 4);
    for (const auto& s : g.subGrids) {
      // Reads the last min(64, count) nodes, so every read reaches the end of a sub-grid's node
      // data; with a count of 0, n is 0 and the first index equals the count.
      int64_t n = std::min<int64_t>(64, s.nodes.count());
      terrix::readNodes(source, g, s, s.nodes.count() - n, n, nodes.data());
    }
    // A small budget, so that both the in-memory and the on-demand lookup run.
    terrix::GridFile file(std::make_unique<terrix::MemorySource>(data, size), 4096);
    terrix::Extent env = g.envelope();
    // A 9×9 lattice that includes the envelope's borders; for example, i = 4 gives the middle
    // longitude. The shifts themselves are not checked.
    for (int i = 0; i <= 8; ++i) {
      for (int j = 0; j <= 8; ++j) {
        double lon = env.west + (env.east - env.west) * i / 8;
        double lat = env.south + (env.north - env.south) * j / 8;
        double dLon = 0, dLat = 0;
        file.shiftAt(lon, lat, dLon, dLat);
      }
    }
  } catch (const terrix::Error&) {
  }
}

void asciiReader(const uint8_t* data, size_t size) {
  try {
    terrix::MemorySource source(data, size);
    describe(terrix::readAsciiStructure(source));
  } catch (const terrix::Error&) {
  }
}

namespace {

// Compares bits, so −0 differs from 0 and header doubles must come back exactly as stored.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Nodes compare by value; a NaN reads back as a NaN, whatever its payload.
bool sameValue(float a, float b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

std::string text(const terrix::Text8& t) { return std::string(t.trimmed()); }

// Returns a label for the first group of fields that differs, checking the overview, then the
// count, then each sub-grid's texts, values and links; it returns empty when all agree.
std::string compareHeaders(const terrix::GridStructure& a, const terrix::GridStructure& b) {
  const auto& x = a.overview;
  const auto& y = b.overview;
  if (x.numFile != y.numFile || !(x.gsType == y.gsType) || !(x.version == y.version) || !(x.systemF == y.systemF) ||
      !(x.systemT == y.systemT) || x.datumLabels != y.datumLabels || !sameBits(x.majorF, y.majorF) ||
      !sameBits(x.minorF, y.minorF) || !sameBits(x.majorT, y.majorT) || !sameBits(x.minorT, y.minorT))
    return "overview header";
  if (a.subGrids.size() != b.subGrids.size()) return "sub-grid count";
  for (size_t i = 0; i < a.subGrids.size(); ++i) {
    const auto& s = a.subGrids[i];
    const auto& t = b.subGrids[i];
    const auto& h = s.header;
    const auto& k = t.header;
    if (!(h.name == k.name) || !(h.parent == k.parent) || !(h.created == k.created) || !(h.updated == k.updated))
      return "texts of sub-grid " + std::to_string(i + 1) + " (" + text(h.name) + " / " + text(k.name) + ")";
    if (!sameBits(h.sLat, k.sLat) || !sameBits(h.nLat, k.nLat) || !sameBits(h.eLong, k.eLong) ||
        !sameBits(h.wLong, k.wLong) || !sameBits(h.latInc, k.latInc) || !sameBits(h.longInc, k.longInc) ||
        h.gsCount != k.gsCount)
      return "values of sub-grid " + std::to_string(i + 1);
    // The links of back come from linkSubGrids, so they also check that parent names resolve to
    // the same sub-grids.
    if (s.parent != t.parent || s.children != t.children) return "links of sub-grid " + std::to_string(i + 1);
  }
  return {};
}

}  // namespace

std::string roundTrip(const uint8_t* data, size_t size) {
  terrix::GridStructure original;
  terrix::MemorySource binary(data, size);
  try {
    original = terrix::readBinaryStructure(binary);
  } catch (const terrix::Error&) {
    return {};  // not a file the reader accepts: nothing to convert
  }
  // The conversion reads from the same binary source that gave original, and the node comparison
  // below reads from it again.
  terrix::MemorySink ascii;
  try {
    terrix::binaryToAscii(binary, ascii);
  } catch (const terrix::Error&) {
    return {};  // refused by the conversion, with a text
  }
  terrix::MemorySource text(ascii.bytes.data(), ascii.bytes.size());
  // The reader is sequential: the overview first, then each sub-grid header followed by all of its
  // nodes, in file order.
  terrix::AsciiReader reader(text);
  terrix::GridStructure back;
  std::vector<float> a, b;
  try {
    back.overview = reader.readOverview();
    for (int number = 1;; ++number) {
      terrix::SubGrid s;
      // readSubGridHeader returns false when no further sub-grid follows, which ends the loop.
      if (!reader.readSubGridHeader(s.header, s.nodes, number)) break;
      // Catches extra headers before they are used to index past the end of original.
      if (static_cast<size_t>(number) > original.subGrids.size()) return "more sub-grids read back";
      const terrix::SubGrid& o = original.subGrids[static_cast<size_t>(number - 1)];
      if (s.nodes.count() != o.nodes.count()) return "node count of sub-grid " + std::to_string(number);
      // Nodes are compared in chunks so the buffers stay small; for example, 10000 nodes are read
      // as 4096, 4096 and 1808.
      constexpr int64_t kStep = 4096;
      for (int64_t first = 0; first < o.nodes.count(); first += kStep) {
        int64_t n = std::min(kStep, o.nodes.count() - first);
        a.resize(static_cast<size_t>(n) * 4);
        b.resize(static_cast<size_t>(n) * 4);
        terrix::readNodes(binary, original, o, first, n, a.data());
        // The text reader moves on with each call, so the chunks must be taken in ascending order,
        // as the loop does.
        reader.readNodes(b.data(), static_cast<size_t>(n));
        for (size_t k = 0; k < a.size(); ++k)
          if (!sameValue(a[k], b[k])) return "node " + std::to_string(first + static_cast<int64_t>(k / 4)) + " of sub-grid " + std::to_string(number);
      }
      back.subGrids.push_back(std::move(s));
    }
    terrix::linkSubGrids(back.subGrids);
  } catch (const terrix::Error& e) {
    // Unlike a refusal of the input, a refusal of text the converter itself wrote counts as a
    // broken rule.
    return "the ASCII reader refuses the converted file: " + terrix::messageText(e, terrix::Language::English);
  }
  return compareHeaders(original, back);
}

std::string asciiRoundTrip(const uint8_t* data, size_t size) {
  // Throws terrix::Error when the ASCII reader or the conversion refuses the bytes.
  auto toBinary = [](const char* bytes, size_t n, std::string& out) {
    terrix::MemorySource source(bytes, n);
    terrix::MemorySink sink;
    terrix::asciiToBinary(source, sink);
    out = std::move(sink.bytes);
  };
  std::string binary;
  try {
    toBinary(reinterpret_cast<const char*>(data), size, binary);
  } catch (const terrix::Error&) {
    return {};  // not a file the reader accepts
  }
  std::string text, again;
  try {
    terrix::MemorySource source(binary.data(), binary.size());
    terrix::MemorySink sink;
    terrix::binaryToAscii(source, sink);
    text = std::move(sink.bytes);
  } catch (const terrix::Error& e) {
    return "the binary file made from it does not convert back: " + terrix::messageText(e, terrix::Language::English);
  }
  try {
    toBinary(text.data(), text.size(), again);
  } catch (const terrix::Error& e) {
    return "the ASCII file written back is refused: " + terrix::messageText(e, terrix::Language::English);
  }
  // The two binaries must be equal byte for byte.
  return again == binary ? std::string() : "the grid changed on its way back";
}

}  // namespace ntv2fuzz
