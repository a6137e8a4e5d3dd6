/*
 * Reads the ASCII form of an NTv2 grid, one record per non-blank line: the first blank-separated
 * word must be the expected record name, and the trimmed rest of the line is its value. record,
 * expect, numberValue and textValue build on one another to yield integers, doubles and
 * 8-character texts, and every failure names the line number. readOverview must run first because
 * it stores numFile_, which readSubGridHeader checks each sub-grid number against. After that,
 * sub-grid headers and their node lines alternate until an END record or the end of the file.
 * readAsciiStructure walks the whole file this way, passing over the node lines, while
 * readAsciiHeader stops after the overview.
 */
#include "terrix/ascii_reader.h"

#include <charconv>

#include "terrix/binary_reader.h"
#include "terrix/error.h"
#include "terrix/number_text.h"

namespace terrix {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  // A line of blanks only gives an empty view, which nextContent treats as a line to skip.
  return s;
}

// A shortened, printable copy of a line for an error text.
std::string shown(std::string_view line) {
  constexpr size_t kShown = 60;
  std::string text = displayText(line.substr(0, kShown));
  // For example, a 100-character line is shown as its first 60 characters followed by an ellipsis.
  if (line.size() > kShown) text += "…";
  return text;
}

// Parses the whole of `text` as a number; a leading '+' is allowed, as free-format writers emit it.
template <typename T>
bool parseWhole(std::string_view text, T& value) {
  const char* p = text.data();
  const char* e = p + text.size();
  // from_chars accepts no '+', so a single leading '+' is stepped over. A second sign after it, as
  // in "++1" or "+-1", is refused; otherwise "+-1" would parse as -1. A lone "+" leaves an empty
  // text, which from_chars rejects.
  if (p != e && *p == '+' && ++p != e && (*p == '+' || *p == '-')) return false;
  auto r = std::from_chars(p, e, value);
  // The whole value must be consumed: "1.5x" fails because parsing stops at 'x'.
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
  // Binary bytes are checked before the name, so a binary file read as ASCII fails with its own
  // message rather than as a wrong record.
  if (hasBinaryBytes(line)) throw Error(Msg::AsciiBinaryData, {formatInteger(lines_.lineNumber())});
  std::string_view rest = trim(line);
  size_t cut = 0;
  while (cut < rest.size() && !isBlank(rest[cut])) ++cut;
  std::string_view name = rest.substr(0, cut);
  bool matches = name == expected;
  // DATUM_F and DATUM_T stand in for SYSTEM_F and SYSTEM_T only when the caller passes datumLabel,
  // and that flag records that the file used them.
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

Text8 AsciiReader::text(std::string_view name, std::string_view value) {
  // Exactly 8 characters are accepted; 9 or more are refused.
  if (value.size() > 8)
    throw Error(Msg::AsciiTextTooLong, {formatInteger(lines_.lineNumber()), std::string(name), shown(value)});
  // The writer's rule: a value the ASCII form cannot give back unchanged is refused here too, so
  // that a binary file made from this one converts back.
  if (!isPlainText(value))
    throw Error(Msg::AsciiControlInText, {formatInteger(lines_.lineNumber()), std::string(name), shown(value)});
  return Text8::from(value);
}

Text8 AsciiReader::textValue(std::string_view expected, bool* datumLabel) {
  return text(expected, expect(expected, datumLabel));
}

OverviewHeader AsciiReader::readOverview() {
  refuseDamagedBinary(source_);
  OverviewHeader h;
  h.numOrec = intValue("NUM_OREC");
  // Both record counts are fixed values; any other count is refused at once.
  if (h.numOrec != kOverviewRecords) throw Error(Msg::NumOrecInvalid, {formatInteger(h.numOrec)});
  h.numSrec = intValue("NUM_SREC");
  if (h.numSrec != kSubGridRecords) throw Error(Msg::NumSrecInvalid, {formatInteger(h.numSrec)});
  h.numFile = intValue("NUM_FILE");
  // numFile_ must be set here, before any sub-grid header is read, because readSubGridHeader
  // compares against it.
  if (h.numFile < 1) throw Error(Msg::NumFileInvalid, {formatInteger(h.numFile)});
  numFile_ = h.numFile;
  h.gsType = textValue("GS_TYPE");
  // The result is discarded here; the call serves only to refuse an unknown GS_TYPE at this point
  // in the file.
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
  // END must be a whole word: "ENDX" falls through and fails as a missing SUB_NAME. After END,
  // anything but blank lines is refused.
  if (trim(line).substr(0, 3) == "END" && (trim(line).size() == 3 || isBlank(trim(line)[3]))) {
    checkRestIsBlank();
    return false;
  }
  std::string_view name = record(line, "SUB_NAME");
  // The name is matched before this check, so one sub-grid more than NUM_FILE fails on its
  // SUB_NAME line.
  if (number > numFile_)
    throw Error(Msg::AsciiExtraSubGrid, {formatInteger(lines_.lineNumber()), formatInteger(numFile_)});
  h.name = text("SUB_NAME", name);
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
  // checkSubGridHeader turns the header and its number into the node layout that the caller reads
  // or passes over.
  nodes = checkSubGridHeader(h, number);
  return true;
}

void AsciiReader::checkRestIsBlank() {
  std::string_view line;
  if (nextContent(line)) throw Error(Msg::AsciiDataAfterEnd, {formatInteger(lines_.lineNumber()), shown(line)});
}

void AsciiReader::nodeLine(float values[4]) {
  std::string_view line;
  if (!nextContent(line)) throw Error(Msg::AsciiEndOfFile, {formatInteger(lines_.lineNumber()), "GS_COUNT"});
  if (!parseNodeLine(line, values)) throw Error(Msg::AsciiNodeLine, {formatInteger(lines_.lineNumber()), shown(line)});
}

void AsciiReader::readNodes(float* out, size_t count) {
  // Each node takes one line of four values, so out must hold 4 × count floats.
  for (size_t n = 0; n < count; ++n, out += 4) nodeLine(out);
}

void AsciiReader::passNodes(int64_t count) {
  float values[4];
  while (count > 0) {
    // takeNodeBlock may account for several nodes at once. When it returns 0, one line is parsed
    // and handed to putNode instead.
    if (const int64_t whole = lines_.takeNodeBlock(count)) {
      count -= whole;
      continue;
    }
    nodeLine(values);
    lines_.putNode(values);
    --count;
  }
}

namespace {

GridStructure asciiStructure(ByteSource& source) {
  GridStructure g;
  g.form = Form::Ascii;
  g.fileSize = source.size();
  // An empty file is refused before any record is looked for.
  if (g.fileSize == 0) throw Error(Msg::FileEmpty);
  return g;
}

}  // namespace

GridStructure readAsciiStructure(ByteSource& source) {
  GridStructure g = asciiStructure(source);
  // Only the full structure read is given thread options; readAsciiHeader constructs its reader
  // with the defaults.
  AsciiReader reader(source, nullptr, parallelOptions().threads);
  g.overview = reader.readOverview();
  g.unitsPerDegree = unitsPerDegree(g.overview.gsType);
  for (int number = 1;; ++number) {
    SubGrid s;
    if (!reader.readSubGridHeader(s.header, s.nodes, number)) break;
    reader.passNodes(s.nodes.count());
    g.subGrids.push_back(std::move(s));
  }
  // More sub-grids than NUM_FILE were already refused while reading, so this catches a file that
  // ends early with fewer.
  if (g.subGrids.size() != static_cast<size_t>(g.overview.numFile))
    throw Error(Msg::AsciiSubGridCount,
                {formatInteger(g.overview.numFile), formatInteger(static_cast<int64_t>(g.subGrids.size()))});
  // Parents are linked only once every sub-grid has been read.
  linkSubGrids(g.subGrids);
  return g;
}

GridStructure readAsciiHeader(ByteSource& source) {
  GridStructure g = asciiStructure(source);
  AsciiReader reader(source);
  g.overview = reader.readOverview();
  g.unitsPerDegree = unitsPerDegree(g.overview.gsType);
  return g;
}

}  // namespace terrix
