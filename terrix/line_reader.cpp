#include "terrix/line_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "terrix/binary_records.h"
#include "terrix/error.h"
#include "terrix/number_text.h"

namespace terrix {

namespace {

// The line at the start of [p, end) as next() cuts it: through the first LF, or, in the file's
// last block, the rest. `length` excludes the line end (LF, CR LF, or at the end of the file a
// lone CR), which does not count towards kMaxLine; `step` is the bytes to the next line. False
// for a line too long, which the reader refuses.
bool cutLine(const char* p, const char* end, bool last, size_t& length, size_t& step) {
  constexpr size_t kMaxWithEnd = LineReader::kMaxLine + 2;  // CR LF
  const auto available = static_cast<size_t>(end - p);
  const void* nl = std::memchr(p, '\n', std::min(available, kMaxWithEnd));
  if (nl) {
    length = static_cast<size_t>(static_cast<const char*>(nl) - p);
    step = length + 1;
  } else if (available > kMaxWithEnd || !last) {
    return false;
  } else {
    length = step = available;  // the last line has no line end
  }
  if (length > 0 && p[length - 1] == '\r') --length;
  return length <= LineReader::kMaxLine;
}

// A worker's reading of a block: every line a node line or blank, as the reader would take them
// where it expects nodes.
void scanNodeLines(TextBlock& block) {
  block.allNodes = false;
  block.values.clear();
  const char* p = block.text.data();
  const char* end = p + block.text.size();
  // Room for the most values the text can hold (a node line takes eight bytes at least), so the
  // loop writes only to memory of its own and the counts go into the block once at the end.
  char* const first = block.values.extend(2 * block.text.size() + 4 * sizeof(float));
  char* out = first;
  int64_t lines = 0, nodes = 0;
  bool whole = true;
  while (p != end) {
    size_t length = 0, step = 0;
    if (!cutLine(p, end, block.last, length, step)) {
      whole = false;
      break;
    }
    std::string_view line(p, length);
    p += step;
    ++lines;
    if (isBlankLine(line)) continue;
    float values[4];
    if (!parseNodeLine(line, values)) {
      whole = false;
      break;
    }
    if constexpr (kNativeOrder != ByteOrder::Little) swapWords(reinterpret_cast<unsigned char*>(values), sizeof values);
    std::memcpy(out, values, sizeof values);
    out += sizeof values;
    ++nodes;
  }
  block.values.grew(static_cast<size_t>(out - first));
  block.lines = lines;
  block.nodes = nodes;
  block.allNodes = whole;
}

// Bytes in flight per slot at most: the text, and values and output of up to twice its size (a
// node line of eight bytes gives sixteen).
size_t slotBytes(size_t blockBytes) { return 5 * blockBytes; }

}  // namespace

bool hasBinaryBytes(std::string_view text) {
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if ((c < 0x20 && c != '\t' && c != '\r' && c != '\f' && c != '\v') || c == 0x7F) return true;
  }
  return false;
}

bool isBlankLine(std::string_view line) {
  for (char c : line)
    if (!isBlank(c)) return false;
  return true;
}

bool isPlainText(std::string_view value) {
  if (!value.empty() && value.front() == ' ') return false;
  for (char ch : value) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

LineReader::LineReader(ByteSource& source, ByteSink* output, unsigned threads)
    : source_(source),
      sink_(output),
      // A block holds more than the longest line, so that a block without a line end is a line too long.
      blockBytes_(std::max(parallelOptions().textBlockBytes, 2 * (kMaxLine + 1))) {
  // Workers pay off only when there are blocks to share out.
  const bool parallel = threads > 1 && source.size() > 2 * blockBytes_;
  const unsigned workers = parallel ? threads : 0;
  const size_t slots = ringSlots(workers, slotBytes(blockBytes_));
  ring_ = std::make_unique<BlockRing<TextBlock>>(workers, slots, parallel ? scanNodeLines : BlockRing<TextBlock>::Work(),
                                                 sink_);
  scanning_ = parallel;
  // The caller holds one block; the rest are read ahead (without workers, one at a time).
  readAhead_ = parallel ? slots - 1 : 1;
}

LineReader::~LineReader() = default;

void LineReader::fillBlock(TextBlock& block) {
  block.text.clear();
  block.text.append(carry_.data(), carry_.size());
  carry_.clear();
  while (!inputDone_ && block.text.size() < blockBytes_) {
    const size_t room = blockBytes_ - block.text.size();
    const size_t got = source_.readSome(offset_, block.text.extend(room), room);
    block.text.grew(got);
    offset_ += got;
    if (got < room || offset_ >= source_.size()) inputDone_ = true;
  }
  block.last = inputDone_;
  if (block.last) return;
  // Cut after the last line end; the rest starts the next block. A block without any line end is
  // one line too long, which the reader refuses before it needs what follows.
  const char* start = block.text.data();
  const void* nl = ::memrchr(start, '\n', block.text.size());
  if (!nl) return;
  const auto keep = static_cast<size_t>(static_cast<const char*>(nl) - start) + 1;
  carry_.append(start + keep, block.text.size() - keep);
  block.text.resize(keep);
}

void LineReader::readAhead() {
  while (!inputDone_ && ring_->submitted() < readAhead_ && (ring_->submitted() == 0 || ring_->canFill())) {
    fillBlock(ring_->fill());
    ring_->submit(false);
  }
}

bool LineReader::advance() {
  // At the end the last block stays current: what is converted after its last line goes with it.
  if (inputDone_ && ring_->submitted() == 0) return false;
  releaseCurrent();
  readAhead();
  current_ = &ring_->collect();
  position_ = 0;
  ticker_.tick();
  return true;
}

bool LineReader::next(std::string_view& line) {
  while (!current_ || position_ == current_->text.size()) {
    if (!advance()) return false;
  }
  const char* start = current_->text.data() + position_;
  const char* end = current_->text.data() + current_->text.size();
  size_t length = 0, step = 0;
  ++lineNumber_;
  if (!cutLine(start, end, current_->last, length, step)) {
    std::string_view head(start, std::min<size_t>(static_cast<size_t>(end - start), kMaxLine));
    if (hasBinaryBytes(head)) throw Error(Msg::AsciiBinaryData, {formatInteger(lineNumber_)});
    throw Error(Msg::AsciiLineTooLong, {formatInteger(lineNumber_), formatInteger(kMaxLine)});
  }
  position_ += step;
  line = std::string_view(start, length);
  // Editors on Windows start UTF-8 files with a byte order mark; it is no part of the first record.
  if (lineNumber_ == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
  return true;
}

int64_t LineReader::takeNextBlock(int64_t limit) {
  if (!advance()) return 0;
  TextBlock& block = *current_;
  if (!block.allNodes || block.nodes == 0 || block.nodes > limit) return 0;
  position_ = block.text.size();
  lineNumber_ += block.lines;
  if (sink_) {
    if (block.out.empty()) block.out.swap(block.values);
    else block.out.append(block.values.data(), block.values.size());
  }
  return block.nodes;
}

void LineReader::Output::write(const void* data, size_t size) {
  if (!reader_.current_) throw std::logic_error("output before the first line");
  reader_.current_->out.append(data, size);
}

void LineReader::releaseCurrent() {
  // Released once: a block whose write failed is not written again after the fault.
  if (TextBlock* done = std::exchange(current_, nullptr)) ring_->release(*done);
}

void LineReader::finish() {
  releaseCurrent();
  // Blocks read ahead and not reached hold no output; they pass so the ring can drain.
  while (ring_->submitted() > 0) ring_->release(ring_->collect());
  ring_->finish();
}

void LineReader::rethrowEarlierWriteFailure() {
  releaseCurrent();
  ring_->rethrowEarlierFailure();
}

}  // namespace terrix
