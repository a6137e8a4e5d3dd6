// Work on a file in blocks on several threads, with the results in file order. The calling thread
// reads blocks into a ring of slots, worker threads work on them, and one writer thread hands the
// results to the target in block order while the next blocks are being worked on. Memory is the
// ring's, whatever the file's size. The calling thread alone runs the event pump, also while it
// waits for the other threads.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "terrix/byte_source.h"
#include "terrix/event_pump.h"

namespace terrix {

// How the conversions share their work. Only benchmarks and tests change these: to compare thread
// counts, and to cut a small file into many blocks.
struct ParallelOptions {
  unsigned threads = 0;                       // threads that parse or format; 0: one per usable CPU
  size_t textBlockBytes = size_t(1) << 19;    // ASCII text per block
  int64_t nodeBlockNodes = 16384;             // nodes per block of binary -> ASCII
};
// More threads than this gain little against the single reader and writer, and cost memory.
constexpr unsigned kMaxThreads = 8;
// What the blocks in flight may hold at most, whatever the file's size.
constexpr size_t kRingBudget = size_t(48) << 20;

void setParallelOptions(const ParallelOptions& options);
// The options with the thread count resolved: the given count, or the CPUs the process may use
// (usableCpus), at most kMaxThreads; 1 means everything runs on the calling thread.
ParallelOptions parallelOptions();

// How many slots a ring of `threads` workers gets when one slot may hold `slotBytes` at most.
size_t ringSlots(unsigned threads, size_t slotBytes);

// A growing byte buffer that keeps its storage when cleared and never initialises what it grows
// by: the blocks reuse their buffers from one use of the slot to the next.
class ByteBuffer {
 public:
  const char* data() const { return data_.get(); }
  char* data() { return data_.get(); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }
  void resize(size_t size) {  // only to shrink, or to take bytes written after extend()
    reserve(size);
    size_ = size;
  }
  // Room for `more` bytes after the end; returns where they go (take them with resize or grew).
  char* extend(size_t more) {
    reserve(size_ + more);
    return data_.get() + size_;
  }
  void grew(size_t bytes) { size_ += bytes; }
  void append(const void* bytes, size_t n) {
    if (n == 0) return;
    std::memcpy(extend(n), bytes, n);
    size_ += n;
  }
  void swap(ByteBuffer& other) {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

 private:
  void reserve(size_t capacity) {
    if (capacity <= capacity_) return;
    size_t grown = std::max(capacity, capacity_ + capacity_ / 2);
    std::unique_ptr<char[]> bigger(new char[grown]);
    if (size_) std::memcpy(bigger.get(), data_.get(), size_);
    data_ = std::move(bigger);
    capacity_ = grown;
  }

  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// The ring. Block is the caller's type; it has a ByteBuffer `out`, the bytes for the target.
// Blocks pass, in order: filled by the caller, worked on (by a worker, or by the caller itself
// when the ring has no workers), collected by the caller if it wants to look at the result,
// released, written by the writer and then free again for the next fill.
template <typename Block>
class BlockRing {
 public:
  using Work = std::function<void(Block&)>;

  // `workers` threads run `work` (none: submit runs it on the calling thread); released blocks go
  // to `sink` (none: they are only dropped). With workers, a writer thread writes.
  BlockRing(unsigned workers, size_t slots, Work work, ByteSink* sink)
      : work_(std::move(work)), sink_(sink), slots_(std::max<size_t>(slots, 2)), state_(slots_.size(), Free),
        release_(slots_.size(), false) {
    try {
      for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { workLoop(); });
      if (workers > 0) threads_.emplace_back([this] { writeLoop(); });
    } catch (...) {
      stop();
      throw;
    }
  }
  ~BlockRing() { stop(); }
  BlockRing(const BlockRing&) = delete;
  BlockRing& operator=(const BlockRing&) = delete;

  bool threaded() const { return !threads_.empty(); }
  size_t slots() const { return slots_.size(); }

  // The next slot to fill, once its last use is written; waits for that, pumping.
  Block& fill() {
    std::unique_lock<std::mutex> lock(mutex_);
    waitPumping(lock, [&] { return filled_ - written_ < slots_.size(); });
    return slots_[filled_ % slots_.size()];
  }
  // Whether fill() would return at once.
  bool canFill() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return filled_ - written_ < slots_.size();
  }
  // Hands on the slot fill() gave. With `release` its bytes go to the writer as soon as its work
  // is done, and the caller does not collect it.
  void submit(bool release) {
    std::unique_lock<std::mutex> lock(mutex_);
    const size_t i = filled_ % slots_.size();
    release_[i] = release;
    state_[i] = Filled;
    ++filled_;
    if (threaded()) {
      lock.unlock();
      workReady_.notify_one();
      return;
    }
    ++claimed_;
    lock.unlock();
    if (work_) work_(slots_[i]);
    lock.lock();
    state_[i] = Worked;
    if (release) writeNow(lock, i);
  }
  // Blocks submitted and not collected yet.
  size_t submitted() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return filled_ - collected_;
  }
  // The oldest block submitted and not collected, once its work is done; waits, pumping.
  Block& collect() {
    std::unique_lock<std::mutex> lock(mutex_);
    const size_t i = collected_ % slots_.size();
    waitPumping(lock, [&] { return state_[i] == Worked; });
    state_[i] = Collected;
    ++collected_;
    return slots_[i];
  }
  // A collected block's bytes go to the target after those of every block before it.
  void release(Block& block) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto i = static_cast<size_t>(&block - slots_.data());
    if (threaded()) {
      state_[i] = Released;
      lock.unlock();
      writeReady_.notify_one();
    } else {
      writeNow(lock, i);
    }
  }
  // Waits until every block is written; throws what failed on another thread.
  void finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    waitPumping(lock, [&] { return written_ == filled_; });
  }
  // After the caller met a fault: waits, pumping, until the writer has written every block it was
  // given and every block a worker will give it, then throws the first failure of a worker or the
  // writer, if there was one. Those blocks come before the caller's fault in the file, so their
  // failure is the one to report, as on one thread, however far behind the writer was.
  void rethrowEarlierFailure() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (threaded()) waitPumping(lock, [&] { return writerDone(); });
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  enum State : char { Free, Filled, Worked, Collected, Released };

  // Waits until `ready` holds, running the pump about every 50 ms; throws a failure of another
  // thread as soon as it is known.
  template <typename Ready>
  void waitPumping(std::unique_lock<std::mutex>& lock, Ready&& ready) {
    for (;;) {
      if (failure_) std::rethrow_exception(failure_);
      if (ready()) return;
      if (!threaded()) throw std::logic_error("a ring without threads waits for nothing");
      if (callerWakes_.wait_for(lock, std::chrono::milliseconds(5), [&] { return failure_ || ready(); })) continue;
      lock.unlock();
      ticker_.tick();
      lock.lock();
    }
  }

  // Whether the writer has nothing left to write until the caller releases another block.
  bool writerDone() const {
    if (written_ == filled_) return true;
    const size_t i = written_ % slots_.size();
    return !release_[i] && state_[i] != Released;
  }

  // Without threads the caller writes; blocks are released in order, so the bytes are too.
  void writeNow(std::unique_lock<std::mutex>& lock, size_t i) {
    lock.unlock();
    Block& block = slots_[i];
    if (sink_) sink_->write(block.out.data(), block.out.size());
    block.out.clear();
    lock.lock();
    state_[i] = Free;
    ++written_;
  }

  void fail(std::unique_lock<std::mutex>& lock) {
    if (!failure_) failure_ = std::current_exception();
    stopping_ = true;
    lock.unlock();
    workReady_.notify_all();
    writeReady_.notify_all();
    callerWakes_.notify_all();
  }

  void workLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      workReady_.wait(lock, [&] { return stopping_ || claimed_ < filled_; });
      if (stopping_) return;
      const size_t i = claimed_++ % slots_.size();
      lock.unlock();
      try {
        if (work_) work_(slots_[i]);
      } catch (...) {
        lock.lock();
        fail(lock);
        return;
      }
      lock.lock();
      if (release_[i]) {
        state_[i] = Released;
        writeReady_.notify_one();
      } else {
        state_[i] = Worked;
      }
      callerWakes_.notify_one();
    }
  }

  void writeLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      writeReady_.wait(lock, [&] {
        return stopping_ || (written_ < filled_ && state_[written_ % slots_.size()] == Released);
      });
      if (stopping_) return;
      const size_t i = written_ % slots_.size();
      lock.unlock();
      Block& block = slots_[i];
      try {
        if (sink_) sink_->write(block.out.data(), block.out.size());
      } catch (...) {
        lock.lock();
        fail(lock);
        return;
      }
      block.out.clear();
      lock.lock();
      state_[i] = Free;
      ++written_;
      callerWakes_.notify_one();
    }
  }

  void stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    workReady_.notify_all();
    writeReady_.notify_all();
    for (std::thread& t : threads_)
      if (t.joinable()) t.join();
    threads_.clear();
  }

  Work work_;
  ByteSink* sink_;
  std::vector<Block> slots_;
  std::vector<State> state_;
  std::vector<bool> release_;
  // Counts of blocks since the start; block n uses slot n % slots.
  size_t filled_ = 0, claimed_ = 0, collected_ = 0, written_ = 0;
  bool stopping_ = false;
  std::exception_ptr failure_;
  mutable std::mutex mutex_;
  std::condition_variable workReady_, writeReady_, callerWakes_;
  std::vector<std::thread> threads_;
  PumpTicker ticker_;
};

}  // namespace terrix
