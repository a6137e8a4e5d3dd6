#include "terrix/block_ring.h"

#include "terrix/usable_cpus.h"

namespace terrix {
namespace {

std::mutex gOptionsMutex;
ParallelOptions gOptions;

}  // namespace

void setParallelOptions(const ParallelOptions& options) {
  std::lock_guard<std::mutex> lock(gOptionsMutex);
  gOptions = options;
}

ParallelOptions parallelOptions() {
  ParallelOptions o;
  {
    std::lock_guard<std::mutex> lock(gOptionsMutex);
    o = gOptions;
  }
  if (o.threads == 0) o.threads = usableCpus();
  o.threads = std::clamp(o.threads, 1u, kMaxThreads);
  if (o.nodeBlockNodes < 1) o.nodeBlockNodes = 1;
  return o;
}

size_t ringSlots(unsigned threads, size_t slotBytes) {
  if (threads <= 1) return 2;
  // Two blocks per worker keep every worker busy while the caller and the writer take their turn.
  const size_t wanted = 2 * static_cast<size_t>(threads) + 2;
  return std::clamp<size_t>(kRingBudget / std::max<size_t>(slotBytes, 1), 2, wanted);
}

}  // namespace terrix
