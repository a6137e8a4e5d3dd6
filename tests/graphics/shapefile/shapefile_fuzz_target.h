// The fuzz target of the shapefile reader: arbitrary bytes as a .shp and, when asked, a .shx beside
// it, opened under a canvas's registry, scanned by a query and by a painting on a memory canvas,
// redrawn, queried record by record and closed. Besides crashes and sanitizer reports it checks
// what the reader promises: a painting leaves the canvas's values as it found them, and a scanned
// file answers every query of a position it holds. A broken promise aborts with a message.
// The same entry point serves the libFuzzer build in fuzz/.
//
// Input: byte 0 flags (bit 0: write the .shx, bits 1-2: colour mode, bit 3: a display box from the
// input, bit 4: a fixed area), bytes 1-4 the .shp's length (little-endian, held to what follows),
// then the .shp, then the .shx.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace shapefuzz {

void shapefile(const uint8_t* data, size_t size);

// Packs a .shp and a .shx into one input with the given flags.
std::string pack(uint8_t flags, const std::string& shp, const std::string& shx);

}  // namespace shapefuzz
