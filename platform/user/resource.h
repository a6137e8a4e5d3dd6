#pragma once
// Named bitmaps and icons of the program, registered once from the bytes of the picture files
// the program carries (the program's resources). Names compare without regard to case.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/types.h"
#include "platform/user/types.h"

namespace user {

// A named bitmap from the bytes of a BMP file; false (nothing registered) when they are no
// uncompressed BMP file the layer reads.
bool RegisterBitmapResource(const std::string& name, const std::vector<uint8_t>& bmpFile);
// A new bitmap of the named bitmap, with the depth and colour table it was stored with; the caller
// deletes it. Null for a name no bitmap was registered under, a resource number (the layer has no
// stock bitmaps) or a null module.
gdi::HBITMAP LoadBitmapA(void* module, const char* name);

// A named icon (LoadIconA) from the bytes of an icon file: its first image, with the image's mask
// as transparency. False (nothing registered) when they are no icon file the layer reads.
bool RegisterIconFile(const std::string& name, const std::vector<uint8_t>& icoFile);

}  // namespace user
