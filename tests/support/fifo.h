#pragma once
// Readers given a FIFO where they expect a file: a FIFO in a test's folder, and a watchdog for a
// call that must come back by itself with nobody writing to it. A reader that waits in open or
// read would hang the suite; the call runs on a thread of its own, and when it is not back within
// a deadline that a loaded machine keeps easily, the FIFO is opened for writing and closed again,
// which lets a reader blocked in its open go on and read an empty file: the call counts as hung
// and the test fails. A reader that holds the FIFO's writing end itself can never be released so:
// the test program then ends with a message instead of hanging.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace tsmtest {

inline bool makeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// Whether `read` came back by itself, without anyone writing to `fifo`.
inline bool returnsWithoutWriter(const std::string& fifo, const std::function<void()>& read,
                                 std::chrono::seconds deadline = std::chrono::seconds(30)) {
  std::packaged_task<void()> task(read);
  std::future<void> done = task.get_future();
  std::thread worker(std::move(task));
  const bool back = done.wait_for(deadline) == std::future_status::ready;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!back && done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) ::close(writer);
    if (std::chrono::steady_clock::now() > giveUp) {
      std::fprintf(stderr, "a reader hangs on the FIFO %s for ever\n", fifo.c_str());
      std::_Exit(3);
    }
  }
  worker.join();
  done.get();
  return back;
}

}  // namespace tsmtest
