/*
 * Turns headers into ASCII records and node values into fixed-notation lines, each ending in CR
 * LF. overview() and subGridHeader() build each record with line() or, for text, textLine(), which
 * refuses values that are not plain text. subGridHeader() must run before a sub-grid's text is
 * checked, so that a refusal names the right sub-grid. nodes() is static and touches only the
 * buffer it is given, so node blocks can be formatted apart from the headers.
 */
#include "terrix/ascii_writer.h"

#include <charconv>
#include <cstring>

#include "terrix/error.h"
#include "terrix/line_reader.h"
#include "terrix/number_text.h"

namespace terrix {

void AsciiWriter::line(std::string_view name, std::string_view value) {
  std::string text(name);
  // A name shorter than 8 is padded to 8, then one blank follows. For example, "GS_TYPE" (7
  // characters) gets one pad blank plus the separator, and a name of 8 or more gets only the
  // separator.
  text.append(name.size() < 8 ? 8 - name.size() : 0, ' ');
  text += ' ';
  text += value;
  text += "\r\n";
  append(text);
}

void AsciiWriter::textLine(std::string_view name, const Text8& value) {
  std::string_view text = value.trimmed();
  if (!isPlainText(text)) {
    // subGrids_ stays 0 until the first subGridHeader(), so a refusal before that is reported
    // against the overview. After that, the count and trimmed name of the current sub-grid are
    // named.
    if (subGrids_ == 0) throw Error(Msg::AsciiUnwritableOverviewText, {std::string(name), displayText(text)});
    throw Error(Msg::AsciiUnwritableSubGridText,
                {formatInteger(subGrids_), displayText(subGridName_), std::string(name), displayText(text)});
  }
  line(name, text);
}

void AsciiWriter::overview(const OverviewHeader& h) {
  line(kOverviewNames[0], formatInteger(h.numOrec));
  line(kOverviewNames[1], formatInteger(h.numSrec));
  line(kOverviewNames[2], formatInteger(h.numFile));
  textLine(kOverviewNames[3], h.gsType);
  textLine(kOverviewNames[4], h.version);
  textLine(overviewName(5, h.datumLabels), h.systemF);
  textLine(overviewName(6, h.datumLabels), h.systemT);
  line(kOverviewNames[7], formatDecimal(h.majorF));
  line(kOverviewNames[8], formatDecimal(h.minorF));
  line(kOverviewNames[9], formatDecimal(h.majorT));
  line(kOverviewNames[10], formatDecimal(h.minorT));
}

void AsciiWriter::subGridHeader(const SubGridHeader& h) {
  // The sub-grid is counted and named before its records are written, so a text refused in this
  // very header already names it.
  ++subGrids_;
  subGridName_ = h.name.trimmed();
  append("\r\n");  // a blank line sets each sub-grid off from what precedes it
  textLine(kSubGridNames[0], h.name);
  textLine(kSubGridNames[1], h.parent);
  textLine(kSubGridNames[2], h.created);
  textLine(kSubGridNames[3], h.updated);
  line(kSubGridNames[4], formatDecimal(h.sLat));
  line(kSubGridNames[5], formatDecimal(h.nLat));
  line(kSubGridNames[6], formatDecimal(h.eLong));
  line(kSubGridNames[7], formatDecimal(h.wLong));
  line(kSubGridNames[8], formatDecimal(h.latInc));
  line(kSubGridNames[9], formatDecimal(h.longInc));
  line(kSubGridNames[10], formatInteger(h.gsCount));
}

void AsciiWriter::nodes(const float* values, size_t count, ByteBuffer& out) {
  // Each value right-aligned in a field of 12 after one blank, so the columns line up for the eye;
  // longer values simply widen their field.
  constexpr size_t kField = 12;
  char number[kMaxNumber];
  // Room for the worst case of every node is taken up front, so the loop writes without checks.
  // grew() then keeps only the bytes used.
  char* const first = out.extend(count * kMaxNodeLine);
  char* p = first;
  for (size_t n = 0; n < count; ++n) {
    for (int k = 0; k < 4; ++k) {
      float v = values[n * 4 + static_cast<size_t>(k)];
      auto r = std::to_chars(number, number + sizeof number, v, std::chars_format::fixed);
      auto len = static_cast<size_t>(r.ptr - number);
      // For example, "1.5" (3 characters) gets 9 blanks to fill 12, and a 13-character value gets
      // none.
      size_t pad = len < kField ? kField - len : 0;
      *p++ = ' ';
      std::memset(p, ' ', pad);
      p += pad;
      std::memcpy(p, number, len);
      p += len;
    }
    *p++ = '\r';
    *p++ = '\n';
  }
  out.grew(static_cast<size_t>(p - first));
}

void AsciiWriter::end() { append("\r\nEND\r\n"); }

}  // namespace terrix
