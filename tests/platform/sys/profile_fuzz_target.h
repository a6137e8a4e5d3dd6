// The fuzz target of the private-profile (INI) engine: arbitrary bytes as the content of an INI
// file, read (section and key lists, every value, buffers of every size down to one byte) and
// written (values replaced, keys added and deleted, sections appended and deleted). Besides
// crashes and sanitizer reports it checks what every write promises: the value written reads
// back, and every value it did not touch reads as before. A broken promise aborts with a message.
// The same entry point serves the libFuzzer build in fuzz/. Returns how many of its writes under plain
// names (a value, a new key, a new section, deleting a key and a section) were refused: none may be
// for a seed file; a mutant may have them refused, but a write that succeeds keeps its promises.
#pragma once

#include <cstddef>
#include <cstdint>

namespace profilefuzz {

int profile(const uint8_t* data, size_t size);

}  // namespace profilefuzz
