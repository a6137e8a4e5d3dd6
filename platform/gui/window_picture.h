#pragma once
// A window's picture for print-outs: the window as the desktop shows it, taken as a device-
// independent bitmap in a block of global memory that the caller frees (GLOBALFREE); where the
// picture goes on a printer page; and the stretch of such a bitmap onto a printer page.
#include <cstddef>

#include "platform/gdi/types.h"
#include "platform/user/types.h"

class WINDOW;

// A block of global memory (null: none).
using HGLOBAL = void*;
// A new block holding a copy of size bytes (zeros when data is null).
HGLOBAL GLOBALALLOC(std::size_t size, const void* data = nullptr);
// Frees a block; null is allowed. Returns null.
HGLOBAL GLOBALFREE(HGLOBAL block);
// The block's bytes and their number (null and 0 for a null block).
const void* GLOBALDATA(HGLOBAL block);
std::size_t GLOBALSIZE(HGLOBAL block);

// The window's client area with its child windows, as a packed DIB (information header, then the rows of 32-bit
// pixels, bottom row first) in a new block; null when the window has no picture.
HGLOBAL __CREATESELFBITMAP(const WINDOW* window);

// The rectangle of a window's picture on a printer page, in the page's units with y upward from
// its bottom edge (TOP above BOTTOM): the window's client area at its size on the screen scaled to the printer's
// resolution, made smaller (never larger) to fit within 80 % of the page's width and 70 % of its
// height, keeping its proportions, and centred on the page. FALSE (rect untouched) when the window
// or the printer is missing or the window has no area.
bool __PRINTWINDOWRECT(user::HWND window, gdi::HDC printer, gdi::RECT* rect);

// Draws a packed DIB stretched into the rectangle of a printer page with its lower-left corner at
// (x, y), y upward, upright. FALSE when the printer or the bitmap is missing or unreadable.
bool __STRETCHDIBTOPRINTER(gdi::HDC printer, int x, int y, int width, int height, HGLOBAL dib);
