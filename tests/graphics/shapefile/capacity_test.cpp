// The working index of a first scan: its capacity comes from the memory the system reports,
// halved while the system has no room for it; a file of more records than fit is indexed as far
// as they fit, and a machine without room for even a small index fails the scan cleanly. The
// machine short of memory is a child process under an address-space limit.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <new>
#include <string>

#include "graphics/shapefile/shape_file.h"
#include "shp_writer.h"
#include "support/temp_dir.h"
#include "support/unprivileged_child.h"

namespace {

using namespace shptest;

TEST(WorkingIndex, CapacityIsAQuarterOfTheAvailableMemoryInEntries) {
  const uint64_t entry = sizeof(SHAPEINDEXENTRY);
  const uint64_t table[] = {0, 1, 4 * entry * 10000 - 1, 4 * entry * 10000, 4 * entry * 123457 + 3,
                            uint64_t(16) << 30};
  for (uint64_t available : table) {
    const uint64_t rule = available / 4 / entry;
    EXPECT_EQ(SHAPEFILE::WORKINGCAPACITY(available), rule < 10000 ? 10000 : rule) << available;
  }
}

// The address space the process holds now, in bytes.
uint64_t addressSpace() {
  std::ifstream statm("/proc/self/statm");
  uint64_t pages = 0;
  statm >> pages;
  return pages * uint64_t(::sysconf(_SC_PAGESIZE));
}

// Scans `shp` in a child process that may take `room` more bytes of address space than it holds;
// the child's exit code is the result of `check` (0: as expected).
int scanWithRoom(const std::string& shp, uint64_t room, const std::function<int(SHAPEFILE&, bool)>& check) {
  const int status = tsmtest::runUnprivileged([&] {
    // Nothing may leave the child but its exit code: an exception would run the rest of the test
    // program in it.
    try {
      SHAPEFILE f;
      f.INIT("BIG", nullptr, nullptr, shp);
      if (!f.READFILEHEADER()) return 10;
      const rlimit limit{addressSpace() + room, RLIM_INFINITY};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) return 11;
      const bool scanned = f.RUNSHAPEFIRST(false);
      return check(f, scanned);
    } catch (const std::bad_alloc&) {
      return 12;
    } catch (...) {
      return 13;
    }
  });
  if (!WIFEXITED(status)) return 1000 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  return WEXITSTATUS(status);
}

// 400,000 null-shape records of 12 bytes: 4.8 MB of file for 25.6 MB of index entries.
std::string manyRecords(const tsmtest::TempDir& dir, int32_t records) {
  File f;
  f.shapeType = 1;
  f.shx = false;
  f.box = Box{0, 0, 1, 1};
  f.records.assign(std::size_t(records), Record(nullShape()));
  const std::string path = dir.file("big.shp");
  write(path, f);
  return path;
}

TEST(WorkingIndex, AFileOfMoreRecordsThanFitIsIndexedAsFarAsTheyFit) {
  tsmtest::TempDir dir;
  const int32_t records = 400000;
  const std::string shp = manyRecords(dir, records);
  // Room for a working index of at most some 300,000 entries of the 400,000 records.
  const int result = scanWithRoom(shp, uint64_t(20) << 20, [&](SHAPEFILE& f, bool scanned) {
    if (!scanned) return 1;
    if (f._NRECORDS <= 500 || f._NRECORDS >= uint32_t(records)) return 2;
    if (f._PINDEX.size() != f._NRECORDS) return 3;
    // The first records of the file, in file order.
    for (uint32_t n = 0; n < f._NRECORDS; ++n)
      if (f._PINDEX[n].recNo != n + 1 || f._PINDEX[n].type != 0 || f._PINDEX[n].colour != NOCOLOUR) return 4;
    return 0;
  });
  EXPECT_EQ(result, 0) << "1 no success, 2 a count outside 500..records, 3 an index of another "
                          "length, 4 not the first records, 12 a failed allocation not caught, "
                          "1000 + n killed by signal n";
}

TEST(WorkingIndex, NoRoomForAnIndexFailsTheScanAndEndsNoProgram) {
  tsmtest::TempDir dir;
  const std::string shp = manyRecords(dir, 1000);
  const int result = scanWithRoom(shp, 0, [](SHAPEFILE& f, bool scanned) {
    return !scanned && f._NRECORDS == 0 && f._PINDEX.empty() ? 0 : 1;
  });
  EXPECT_EQ(result, 0) << "1 a scan that succeeded, 12 a failed allocation not caught, 1000 + n "
                          "killed by signal n";
}

}  // namespace
