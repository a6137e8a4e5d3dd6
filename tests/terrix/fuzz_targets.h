// The fuzz targets of the two readers. Each takes arbitrary bytes as a file of its form and drives
// everything that reads such a file: the structure, the nodes, the header texts in both languages
// and, for the binary form, the lookup and interpolation. A rejected file is fine; a crash, a hang
// or a sanitizer report is a fault. The same entry points serve the libFuzzer builds in fuzz/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ntv2fuzz {

void binaryReader(const uint8_t* data, size_t size);
void asciiReader(const uint8_t* data, size_t size);

// Every binary file the binary reader accepts either converts to ASCII and reads back as the same
// grid (names, parents, header values, nodes), or the conversion refuses it. Returns what differed,
// empty when the rule holds.
std::string roundTrip(const uint8_t* data, size_t size);

// The other way: every ASCII file the ASCII reader accepts converts to binary, that binary converts
// back to ASCII, and that text converts to the same binary again. Returns what failed, empty when
// the rule holds.
std::string asciiRoundTrip(const uint8_t* data, size_t size);

}  // namespace ntv2fuzz
