// The fuzz target of picture loading: arbitrary bytes taken as a picture file (a BMP or GIF file
// above all) and read every way the program reads pictures: from memory as the picture object
// reads any format, and from a file through the BMP loader and the picture-file loader. A file
// refused is fine; a crash, a hang, a sanitizer report, a bitmap whose size is not the size
// reported or a bitmap left alive is a fault. The libFuzzer build in fuzz/ runs the same entry.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gdifuzz {

void loadPicture(const uint8_t* data, size_t size);

}  // namespace gdifuzz
