#pragma once
// Logical palettes. The layer draws in true colour, so a palette only matters where a picture is
// reduced to a colour table: the stock default palette supplies the first entries of such tables.
// Selecting and realising a palette are kept for the callers that do so; they change no pixel.
#include <vector>

#include "platform/gdi/object.h"

namespace gdi {

class Palette : public Object {
 public:
  Palette() : Object(KIND::PALETTE) {}
  std::vector<PALETTEENTRY> entries;
};

// The entries of the stock default palette (GetStockObject(DEFAULT_PALETTE)): the sixteen basic
// colours of the drawing layer's colour table, then four pale tints that window backgrounds use
// (mint, rose, lavender and pale green), so such backgrounds keep their exact colour in a
// picture of 256 colours.
std::shared_ptr<Palette> MakeDefaultPalette();

// Copies count entries from start on into entries; with entries null returns the palette's number
// of entries. Returns the number copied, 0 for a bad handle.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
// Selects the palette into the context and returns the one it held (null on failure).
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
// Maps the selected palette to the device: a true-colour device needs no mapping (0 entries).
UINT RealizePalette(HDC dc);

}  // namespace gdi
