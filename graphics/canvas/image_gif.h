#pragma once
// The canvas's own GIF writer: one encoder for pictures of any depth, written as GIF87a with one
// 256-colour global table, one image, LZW codes of a fixed 9 bits (the code table starts afresh at
// every pixel row and after its 254th entry, so it never needs a tenth bit), and no extensions.
#include <cstdint>
#include <string>

#include "platform/gdi/types.h"

// Writes the bitmap selected into dc as a GIF file; TRUE only when the whole file was written.
// Size and depth come from the bitmap; a bitmap of 8 bits per pixel keeps its colour table and
// pixel values, any other depth is matched to the halftone table. The file's first row is the
// bitmap's bottom row, so callers hand in their picture upside down. Only one save runs at a time:
// a save started while another runs is refused (FALSE, nothing written).
bool SAVEIMAGEGIF(const std::string& file, gdi::HDC dc, gdi::HBITMAP bitmap);
// Fills the 256 colour entries that follow the 40-byte header of info: the stock default
// palette's entries, a 6 x 6 x 6 colour cube after them, and a grey ramp in the rest. Returns 0.
int FILLHALFTONEPAL(gdi::BITMAPINFO* info);
// Appends the 9 bits of code (least significant first) to the image data of the save in progress.
void OUTPUTBITS(uint32_t code);
// 2 to the power n for n from 0 to 8.
uint16_t POW2(uint32_t n);
