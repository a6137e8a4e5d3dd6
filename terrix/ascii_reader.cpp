#include "terrix/ascii_reader.h"

#include <charconv>
#include <vector>

#include "terrix/binary_reader.h"
#include "terrix/error.h"
#include "terrix/event_pump.h"
#include "terrix/number_text.h"

namespace terrix {
namespace {

inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A shortened, printable copy of a line for an error text.
std::string shown(std::string_view line) {
  constexpr size_t kShown = 60;
  std::string text = displayText(line.substr(0, kShown));
  if (line.size() > kShown) text += "…";
  return text;
}

// Parses the whole of `text` as a number; a leading '+' is allowed, as free-format writers emit it.
template <typename T>
bool parseWhole(std::string_view text, T& value) {
  const char* p = text.data();
  const char* e = p + text.size();
  if (p != e && *p == '+' && ++p != e && (*p == '+' || *p == '-')) return false;
  auto r = std::from_chars(p, e, value);
  return r.ec == std::errc() && r.ptr == e;
}

}  // namespace

bool AsciiReader::nextContent(std::string_view& line) {
  while (lines_.next(line)) {
    if (!trim(line).empty()) return true;
  }
  return false;
}

std::string_view AsciiReader::record(std::string_view line, std::string_view expected, bool* datumLabel) {
  if (hasBinaryBytes(line)) throw Error(Msg::AsciiBinaryData, {formatInteger(lines_.lineNumber())});
  std::string_view rest = trim(line);
  size_t cut = 0;
  while (cut < rest.size() && !isBlank(rest[cut])) ++cut;
  std::string_view name = rest.substr(0, cut);
  bool matches = name == expected;
  if (!matches && datumLabel) {
    matches = (expected == "SYSTEM_F" && name == "DATUM_F") || (expected == "SYSTEM_T" && name == "DATUM_T");
    if (matches) *datumLabel = true;
  }
  if (!matches)
    throw Error(Msg::AsciiExpectedRecord, {formatInteger(lines_.lineNumber()), std::string(expected), shown(line)});
  return trim(rest.substr(cut));
}

std::string_view AsciiReader::expect(std::string_view expected, bool* datumLabel) {
  std::string_view line;
  if (!nextContent(line))
    throw Error(Msg::AsciiEndOfFile, {formatInteger(lines_.lineNumber()), std::string(expected)});
  return record(line, expected, datumLabel);
}

template <typename T>
T AsciiReader::numberValue(std::string_view expected) {
  std::string_view text = expect(expected);
  T v = 0;
  if (!parseWhole(text, v))
    throw Error(Msg::AsciiBadNumber, {formatInteger(lines_.lineNumber()), std::string(expected), shown(text)});
  return v;
}

int32_t AsciiReader::intValue(std::string_view expected) { return numberValue<int32_t>(expected); }
double AsciiReader::doubleValue(std::string_view expected) { return numberValue<double>(expected); }

Text8 AsciiReader::textValue(std::string_view expected, bool* datumLabel) {
  std::string_view text = expect(expected, datumLabel);
  if (text.size() > 8)
    throw Error(Msg::AsciiTextTooLong, {formatInteger(lines_.lineNumber()), std::string(expected), shown(text)});
  return Text8::from(text);
}

OverviewHeader AsciiReader::readOverview() {
  refuseDamagedBinary(source_);
  OverviewHeader h;
  h.numOrec = intValue("NUM_OREC");
  if (h.numOrec != kOverviewRecords) throw Error(Msg::NumOrecInvalid, {formatInteger(h.numOrec)});
  h.numSrec = intValue("NUM_SREC");
  if (h.numSrec != kSubGridRecords) throw Error(Msg::NumSrecInvalid, {formatInteger(h.numSrec)});
  h.numFile = intValue("NUM_FILE");
  if (h.numFile < 1) throw Error(Msg::NumFileInvalid, {formatInteger(h.numFile)});
  numFile_ = h.numFile;
  h.gsType = textValue("GS_TYPE");
  unitsPerDegree(h.gsType);
  h.version = textValue("VERSION");
  h.systemF = textValue("SYSTEM_F", &h.datumLabels);
  h.systemT = textValue("SYSTEM_T", &h.datumLabels);
  h.majorF = doubleValue("MAJOR_F");
  h.minorF = doubleValue("MINOR_F");
  h.majorT = doubleValue("MAJOR_T");
  h.minorT = doubleValue("MINOR_T");
  return h;
}

bool AsciiReader::readSubGridHeader(SubGridHeader& h, NodeGrid& nodes, int number) {
  std::string_view line;
  if (!nextContent(line)) return false;  // a file that stops after its last node is still whole
  if (trim(line).substr(0, 3) == "END" && (trim(line).size() == 3 || isBlank(trim(line)[3]))) {
    checkRestIsBlank();
    return false;
  }
  std::string_view name = record(line, "SUB_NAME");
  if (number > numFile_)
    throw Error(Msg::AsciiExtraSubGrid, {formatInteger(lines_.lineNumber()), formatInteger(numFile_)});
  if (name.size() > 8)
    throw Error(Msg::AsciiTextTooLong, {formatInteger(lines_.lineNumber()), "SUB_NAME", shown(name)});
  h.name = Text8::from(name);
  h.parent = textValue("PARENT");
  h.created = textValue("CREATED");
  h.updated = textValue("UPDATED");
  h.sLat = doubleValue("S_LAT");
  h.nLat = doubleValue("N_LAT");
  h.eLong = doubleValue("E_LONG");
  h.wLong = doubleValue("W_LONG");
  h.latInc = doubleValue("LAT_INC");
  h.longInc = doubleValue("LONG_INC");
  h.gsCount = intValue("GS_COUNT");
  nodes = checkSubGridHeader(h, number);
  return true;
}

void AsciiReader::checkRestIsBlank() {
  std::string_view line;
  if (nextContent(line)) throw Error(Msg::AsciiDataAfterEnd, {formatInteger(lines_.lineNumber()), shown(line)});
}

void AsciiReader::readNodes(float* out, size_t count) {
  std::string_view line;
  for (size_t n = 0; n < count; ++n, out += 4) {
    if (!nextContent(line))
      throw Error(Msg::AsciiEndOfFile, {formatInteger(lines_.lineNumber()), "GS_COUNT"});
    const char* p = line.data();
    const char* e = p + line.size();
    bool ok = true;
    for (int k = 0; k < 4 && ok; ++k) {
      while (p != e && isBlank(*p)) ++p;
      if (p != e && *p == '+' && ++p != e && *p == '-') {
        ok = false;
        break;
      }
      auto r = std::from_chars(p, e, out[k]);
      ok = r.ec == std::errc() && r.ptr != p && (r.ptr == e || isBlank(*r.ptr));
      p = r.ptr;
    }
    while (ok && p != e && isBlank(*p)) ++p;
    if (!ok || p != e) throw Error(Msg::AsciiNodeLine, {formatInteger(lines_.lineNumber()), shown(line)});
  }
}

GridStructure readAsciiStructure(ByteSource& source) {
  GridStructure g;
  g.form = Form::Ascii;
  g.fileSize = source.size();
  if (g.fileSize == 0) throw Error(Msg::FileEmpty);
  AsciiReader reader(source);
  g.overview = reader.readOverview();
  g.unitsPerDegree = unitsPerDegree(g.overview.gsType);
  std::vector<float> scratch;
  PumpTicker ticker;
  for (int number = 1;; ++number) {
    SubGrid s;
    if (!reader.readSubGridHeader(s.header, s.nodes, number)) break;
    forEachChunk(s.nodes.count(), ticker, [&](int64_t, int64_t n) {
      if (scratch.size() < static_cast<size_t>(n) * 4) scratch.resize(static_cast<size_t>(n) * 4);
      reader.readNodes(scratch.data(), static_cast<size_t>(n));
    });
    g.subGrids.push_back(std::move(s));
  }
  if (g.subGrids.size() != static_cast<size_t>(g.overview.numFile))
    throw Error(Msg::AsciiSubGridCount,
                {formatInteger(g.overview.numFile), formatInteger(static_cast<int64_t>(g.subGrids.size()))});
  linkSubGrids(g.subGrids);
  return g;
}

}  // namespace terrix
