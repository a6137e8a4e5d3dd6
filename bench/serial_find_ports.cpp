// Times SERIALMT:FINDALLPORTS, which tries to open COM1 to COM256: on a machine where most of
// /dev/ttyS0-255 are missing or have no hardware behind them, plus one pseudo-terminal mapped to
// COM7 in a registry file of its own. Prints milliseconds, best of 5, and the ports found.
#include <pty.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "helpers/seriell_mt.h"
#include "platform/sys/registry.h"

int main() {
  char folder[] = "/tmp/tsm-bench-serial-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  setenv("XDG_CONFIG_HOME", folder, 1);
  int master = -1;
  int slave = -1;
  char name[256] = {};
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return 1;
  sys::HKEY key = 0;
  sys::RegCreateKeyEx(sys::HKEY_LOCAL_MACHINE, "Hardware\\Serial Ports", sys::KEY_SET_VALUE, &key,
                      nullptr);
  sys::RegSetValueEx(key, "COM7", sys::REG_SZ, reinterpret_cast<const uint8_t*>(name),
                     uint32_t(std::string(name).size() + 1));
  sys::RegCloseKey(key);

  double best = 1e300;
  std::string found;
  for (int i = 0; i < 5; ++i) {
    SERIALMT port;
    const auto t0 = std::chrono::steady_clock::now();
    const ARRAY list = port.FINDALLPORTS();
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    found.clear();
    for (const USUAL& n : list.items()) found += n.asString() + " ";
  }
  std::printf("FINDALLPORTS: %.1f ms (best of 5); found: %s\n", best, found.c_str());
  close(master);
  close(slave);
  std::filesystem::remove_all(folder);
  return 0;
}
