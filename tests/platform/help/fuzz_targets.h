// The fuzz targets of the help file readers: arbitrary bytes as a compiled help file (its
// directory, objects, default topic, contents, index and the A-keywords of its topics) and as a
// sitemap or topic text. A rejected input is fine; a crash, a hang or a sanitizer report is a
// fault. The same entry points serve the libFuzzer builds in fuzz/.
#pragma once

#include <cstddef>
#include <cstdint>

namespace helpfuzz {

// Whether the bytes opened as a help file (what a caller checks for a file that must open).
bool chmReader(const uint8_t* data, size_t size);
void sitemapReader(const uint8_t* data, size_t size);

}  // namespace helpfuzz
