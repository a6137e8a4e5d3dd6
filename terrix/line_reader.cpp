#include "terrix/line_reader.h"

#include <algorithm>
#include <cstring>

#include "terrix/error.h"
#include "terrix/number_text.h"

namespace terrix {

namespace {
constexpr size_t kChunk = 1 << 20;
}

LineReader::LineReader(ByteSource& source)
    : source_(source), buffer_(static_cast<size_t>(std::min<uint64_t>(kChunk, source.size())) + kMaxLine + 1) {}

bool hasBinaryBytes(std::string_view text) {
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if ((c < 0x20 && c != '\t' && c != '\r' && c != '\f' && c != '\v') || c == 0x7F) return true;
  }
  return false;
}

bool isPlainText(std::string_view value) {
  if (!value.empty() && value.front() == ' ') return false;
  for (char ch : value) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

// Editors on Windows start UTF-8 files with a byte order mark; it is no part of the first record.
void LineReader::dropByteOrderMark(std::string_view& line) const {
  if (lineNumber_ == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
}

bool LineReader::fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  size_t room = buffer_.size() - end_;
  if (room == 0) return false;
  size_t got = source_.readSome(offset_, buffer_.data() + end_, room);
  offset_ += got;
  end_ += got;
  return got > 0;
}

bool LineReader::next(std::string_view& line) {
  for (;;) {
    const char* start = buffer_.data() + begin_;
    size_t available = end_ - begin_;
    const char* nl = static_cast<const char*>(std::memchr(start, '\n', std::min(available, kMaxLine + 1)));
    if (nl || available > kMaxLine) {
      size_t length = nl ? static_cast<size_t>(nl - start) : available;
      ++lineNumber_;
      if (!nl || length > kMaxLine) {
        std::string_view head(start, std::min<size_t>(length, kMaxLine));
        if (hasBinaryBytes(head)) throw Error(Msg::AsciiBinaryData, {formatInteger(lineNumber_)});
        throw Error(Msg::AsciiLineTooLong, {formatInteger(lineNumber_), formatInteger(kMaxLine)});
      }
      begin_ += length + 1;
      if (length > 0 && start[length - 1] == '\r') --length;
      line = std::string_view(start, length);
      dropByteOrderMark(line);
      return true;
    }
    if (!fill()) {
      if (begin_ == end_) return false;
      // The last line has no line end.
      ++lineNumber_;
      size_t length = end_ - begin_;
      line = std::string_view(buffer_.data() + begin_, length);
      begin_ = end_;
      if (length > 0 && line.back() == '\r') line.remove_suffix(1);
      dropByteOrderMark(line);
      return true;
    }
  }
}

}  // namespace terrix
