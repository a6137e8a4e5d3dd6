// The fuzz target of the metafile player: arbitrary bytes taken as an enhanced metafile and
// played onto memory surfaces, at the picture's own size and stretched, mirrored and y-up, the
// way the program's surfaces play pictures. A file refused is fine; a crash, a hang, a sanitizer
// report or a context left changed is a fault. The libFuzzer build in fuzz/ runs the same entry.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gdifuzz {

void playMetafile(const uint8_t* data, size_t size);

}  // namespace gdifuzz
