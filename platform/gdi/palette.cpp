/*
 * Builds the entries of the stock default palette and carries out the palette calls on handles
 * found through the object table. Selecting a palette only swaps the context's palette pointer,
 * and realising one maps nothing.
 */
#include "platform/gdi/palette.h"

#include <algorithm>

#include "platform/gdi/dc.h"

namespace gdi {

std::shared_ptr<Palette> MakeDefaultPalette() {
  static constexpr BYTE COLOURS[20][3] = {
      {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
      {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0},
      {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},
      {255, 255, 255}, {220, 250, 235}, {255, 225, 225}, {240, 225, 255}, {222, 240, 222},
  };
  auto p = std::make_shared<Palette>();
  // Every entry gets flags 0, and table row i becomes palette index i.
  for (const auto& c : COLOURS) p->entries.push_back(PALETTEENTRY{c[0], c[1], c[2], 0});
  return p;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  auto p = Lookup<Palette>(palette);
  if (!p) return 0;
  const UINT n = UINT(p->entries.size());
  // A null buffer asks only for the size, so the full count comes back whatever start and count
  // are.
  if (entries == nullptr) return n;
  if (start >= n) return 0;
  // The count is clamped to what remains: with 20 entries, start 18 and count 5 copy 2 entries and
  // return 2.
  const UINT copied = std::min(count, n - start);
  std::copy_n(p->entries.begin() + start, copied, entries);
  return copied;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) {
  auto d = LookupDC(dc);
  auto p = Lookup<Palette>(palette);
  if (!d || !p) return nullptr;
  // A context that never had a palette reports the stock default as its old one, so a caller
  // restoring it still passes a live handle.
  HPALETTE old = d->palette ? d->palette.get()
                            : static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  d->palette = p;
  return old;
}

// The result is UINT(-1) for a bad context.
UINT RealizePalette(HDC dc) { return LookupDC(dc) ? 0 : UINT(-1); }

}  // namespace gdi
