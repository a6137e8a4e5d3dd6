// Build-time tool: writes the ASCII form of a binary NTv2 sample grid with our own engine.
// Usage: tsm_sample_ascii BINARY.gsb ASCII.gsa
#include <cstdio>

#include "terrix/terrix.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s BINARY.gsb ASCII.gsa\n", argv[0]);
    return 2;
  }
  if (setdllinit() && convntvbin2ascii(argv[1], argv[2])) return 0;
  char* text = nullptr;
  geterrorcode(&text);
  std::fprintf(stderr, "%s: %s\n", argv[2], text ? text : "conversion failed");
  return 1;
}
