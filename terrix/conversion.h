// Conversion between the ASCII and the binary form, streamed: memory stays the same for a file of
// a few kilobytes and one of several gigabytes.
#pragma once

#include <string>

#include "terrix/byte_source.h"
#include "terrix/target_file.h"

namespace terrix {

// The binary result is little-endian, the byte order of the platforms the format is used on.
void asciiToBinary(ByteSource& ascii, ByteSink& binary);
void binaryToAscii(ByteSource& binary, ByteSink& ascii);

// The same between files; the target is replaced only by a complete result. A fault of the source
// after part of the result is converted gives way to a failure to write that part (TargetFile::fill).
void convertAsciiToBinary(const std::string& ascii, const std::string& binary);
void convertBinaryToAscii(const std::string& binary, const std::string& ascii);

}  // namespace terrix
