#pragma once
// Block transfers between contexts. Destination and source blocks are transformed by their own
// context's mapping and ordered like every rectangle ([left, right) x [top, bottom) of the
// device); when the two blocks' extents have opposite signs on an axis the block is mirrored on
// it, and blocks of different sizes are stretched (nearest pixel). The ternary raster operation
// combines pattern (the destination's brush), source and destination; the ROP2 mix mode plays no
// part. The destination's clip limits the output; source pixels outside the source bitmap leave
// the destination as it is.
#include "platform/gdi/types.h"

namespace gdi {

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
                int widthSrc, int heightSrc, DWORD rop);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);

}  // namespace gdi
