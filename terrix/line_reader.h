// Lines of a text file read in large blocks, for the ASCII form.
//
// The text is cut into blocks of whole lines. With more than one thread, workers read ahead and
// parse each block as if it held nothing but node lines; where the reader expects nodes and a block
// turned out to be just that, it takes the block's values whole. Everything else (headers, the
// sub-grid borders inside a block, every fault) is read line by line on the calling thread, so
// line numbers, texts and the order of errors do not depend on the number of threads.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "terrix/binary_records.h"
#include "terrix/block_ring.h"
#include "terrix/byte_source.h"
#include "terrix/event_pump.h"

namespace terrix {

// A block of text: whole lines, except in the file's last block, which may end without a line
// end, and in a block that holds one line too long to be read. Blocks worked on by different
// threads share no cache line.
struct alignas(64) TextBlock {
  ByteBuffer text;
  bool last = false;  // nothing follows in the file
  // What a worker made of the block, reading every line as a node line:
  bool allNodes = false;  // every line a node line or blank, and none too long
  int64_t lines = 0;      // the block's lines, blank ones included (set when allNodes)
  int64_t nodes = 0;      // its node lines
  ByteBuffer values;      // their values, four little-endian float32 each
  ByteBuffer out;         // the converted bytes of the block's lines
};

class LineReader {
 public:
  static constexpr size_t kMaxLine = 4096;

  // With an `output`, bytes given to output() reach it in the order of the lines they come from.
  // `threads` > 1 lets that many workers parse ahead (for a file of a few blocks or more).
  explicit LineReader(ByteSource& source, ByteSink* output = nullptr, unsigned threads = 1);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line without its line end (LF or CR LF); false at the end of the data. A line longer
  // than kMaxLine throws: no NTv2 text line comes near it, so it means the file is no text.
  bool next(std::string_view& line);
  int64_t lineNumber() const { return lineNumber_; }

  // Between two blocks: when the next block holds node lines only, at most `limit` of them, and
  // at least one, takes it whole (its values go to the output) and returns its node count; else 0,
  // and the lines are read one by one.
  int64_t takeNodeBlock(int64_t limit) {
    if (!scanning_ || (current_ && position_ < current_->text.size())) return 0;
    return takeNextBlock(limit);
  }
  // One node's values, as the output's little-endian float32.
  void putNode(const float values[4]) {
    if (!sink_) return;
    if constexpr (kNativeOrder == ByteOrder::Little) {
      current_->out.append(values, 4 * sizeof(float));
    } else {
      unsigned char bytes[4 * sizeof(float)];
      std::memcpy(bytes, values, sizeof bytes);
      swapWords(bytes, sizeof bytes);
      current_->out.append(bytes, sizeof bytes);
    }
  }
  // Where the converted bytes go: after those of every line read before.
  ByteSink& output() { return output_; }
  // Waits until every converted byte is written; throws what failed.
  void finish();
  // After a fault in the line being read (or later): writes the bytes converted before it and
  // throws a failure of writing them, if any. That failure concerns bytes earlier in the file, so
  // it is the one to report, whatever the threads' timing and wherever the blocks are cut.
  void rethrowEarlierWriteFailure();

 private:
  class Output : public ByteSink {
   public:
    explicit Output(LineReader& reader) : reader_(reader) {}
    void write(const void* data, size_t size) override;

   private:
    LineReader& reader_;
  };

  bool advance();
  // Hands the current block's converted bytes on to be written; no block is current after.
  void releaseCurrent();
  int64_t takeNextBlock(int64_t limit);
  void readAhead();
  void fillBlock(TextBlock& block);

  ByteSource& source_;
  ByteSink* sink_;
  const size_t blockBytes_;
  size_t readAhead_ = 1;
  bool scanning_ = false;
  std::unique_ptr<BlockRing<TextBlock>> ring_;
  uint64_t offset_ = 0;
  bool inputDone_ = false;
  ByteBuffer carry_;  // the start of a line cut off at the end of the last block read
  TextBlock* current_ = nullptr;
  size_t position_ = 0;
  int64_t lineNumber_ = 0;
  Output output_{*this};
  PumpTicker ticker_;
};

// The blanks that separate fields: blank, tab, CR, form feed, vertical tab.
inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// True when the text holds a byte that has no place in a text file (a NUL, a control character).
bool hasBinaryBytes(std::string_view text);

// Whether a line holds nothing but blanks.
bool isBlankLine(std::string_view line);

// A node line: four numbers separated by blanks, each may carry a leading '+'. Fills `values`.
inline bool parseNodeLine(std::string_view line, float values[4]) {
  const char* p = line.data();
  const char* e = p + line.size();
  for (int k = 0; k < 4; ++k) {
    while (p != e && isBlank(*p)) ++p;
    if (p != e && *p == '+' && ++p != e && *p == '-') return false;
    auto r = std::from_chars(p, e, values[k]);
    if (r.ec != std::errc() || r.ptr == p || (r.ptr != e && !isBlank(*r.ptr))) return false;
    p = r.ptr;
  }
  while (p != e && isBlank(*p)) ++p;
  return p == e;
}

// Whether a text value (a name, a date, a system) can stand after its record name in the ASCII
// form and read back unchanged: it holds no control character, which would end the line, make the
// file binary or be taken for a separator, and does not begin with a blank, which the reader
// takes for the separator. Trailing blanks are padding in both forms. The writer refuses every
// other value rather than change it, so a conversion never renames a sub-grid or relinks its
// parent, and the reader refuses such a value too, so every file written converts back.
bool isPlainText(std::string_view value);

}  // namespace terrix
