// Lines of a text file read in large chunks, for the ASCII form.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "terrix/byte_source.h"

namespace terrix {

class LineReader {
 public:
  static constexpr size_t kMaxLine = 4096;

  explicit LineReader(ByteSource& source);
  // The next line without its line end (LF or CR LF); false at the end of the data. A line longer
  // than kMaxLine throws: no NTv2 text line comes near it, so it means the file is no text.
  bool next(std::string_view& line);
  int64_t lineNumber() const { return lineNumber_; }

 private:
  bool fill();
  void dropByteOrderMark(std::string_view& line) const;

  ByteSource& source_;
  std::vector<char> buffer_;
  size_t begin_ = 0;
  size_t end_ = 0;
  uint64_t offset_ = 0;
  int64_t lineNumber_ = 0;
};

// True when the text holds a byte that has no place in a text file (a NUL, a control character).
bool hasBinaryBytes(std::string_view text);

// Whether a text value (a name, a date, a system) can stand after its record name in the ASCII
// form and read back unchanged: it holds no control character, which would end the line or make
// the file binary, and does not begin with a blank, which the reader takes for the separator.
// Trailing blanks are padding in both forms. The writer refuses every other value rather than
// change it, so a conversion never renames a sub-grid or relinks its parent.
bool isPlainText(std::string_view value);

}  // namespace terrix
