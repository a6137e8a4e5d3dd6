#pragma once
// Enhanced metafiles: a metafile context records every call made on it as the records of the
// published EMF format (a header with the picture's bounds, frame and description, the records,
// an end record), and writes the file when it is closed. A metafile plays back into any context,
// mapped onto a rectangle: the records our recorder writes and the common drawing records of
// other programs' files; records the player does not know are passed over.
#include <cstdint>
#include <string>

#include "platform/gdi/types.h"

namespace gdi {

class EnhMetaFile;
using HENHMETAFILE = EnhMetaFile*;

struct RECTL {
  LONG left = 0, top = 0, right = 0, bottom = 0;
};
struct ENHMETAHEADER {
  DWORD iType = 0, nSize = 0;
  RECTL rclBounds;  // device pixels of the reference device, inclusive
  RECTL rclFrame;   // 0.01 mm
  DWORD dSignature = 0, nVersion = 0, nBytes = 0, nRecords = 0;
  WORD nHandles = 0, sReserved = 0;
  DWORD nDescription = 0, offDescription = 0, nPalEntries = 0;
  SIZE szlDevice, szlMillimeters;
};
constexpr DWORD ENHMETA_SIGNATURE = 0x464D4520;  // " EMF"

// A metafile context. ref (null: the screen) is the reference device; file null keeps the
// metafile in memory. frame: the picture's size in 0.01 mm; null computes it from what is drawn.
// description: the application name, a character 0, the picture's title, and two characters 0
// (null: none). Null when the file cannot be created in its folder.
HDC CreateEnhMetaFileA(HDC ref, const char* file, const RECT* frame, const char* description);
// Completes the metafile (and writes its file) and deletes the context; null on failure.
HENHMETAFILE CloseEnhMetaFile(HDC dc);
// Releases the handle; the file stays.
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
// A metafile from a file or from its bytes; null when it is no enhanced metafile.
HENHMETAFILE GetEnhMetaFileA(const char* file);
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data);
// The bytes of the metafile: with data null the size, otherwise the bytes copied.
UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* data);
UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header);
// The description in UTF-8, its two parts and the characters 0 included.
std::string GetEnhMetaFileDescription(HENHMETAFILE metafile);
// Plays the metafile into dc, its frame mapped onto rect (logical units of dc, right and bottom
// edges left out). The context's state is the same afterwards.
BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);

}  // namespace gdi
