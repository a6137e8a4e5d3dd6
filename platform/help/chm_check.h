#pragma once
// What chmlib takes on trust from a compiled help file, checked before chmlib sees the file.
//
// chmlib believes the headers of a file: it divides by the window size the file states (already
// inside chm_open), decompresses with a reset table it has not read when the table is said to be
// compressed, allocates what the chunk size asks for, reads the stated number of bytes of a
// compressed block into a buffer of the block length, follows chunk links without remembering
// where it has been, and parses directory entries past the end of their chunk. A help file lies
// in the user's folder, where anything may stand; so every statement chmlib relies on is read
// here first with bounds of our own, and a file whose statements do not hold together counts as
// damaged. Files written by a help compiler pass.
#include <cstdint>
#include <istream>

namespace help {

// The largest directory a file may have (a help file of ten thousand topics has one of a few
// hundred KiB); it is read whole to check its chunks and links.
inline constexpr uint64_t MAX_CHM_DIRECTORY = 64u << 20;
// The largest reset table, a list of compressed-block addresses (8 bytes each) that is read whole.
inline constexpr uint64_t MAX_CHM_RESET_TABLE = 64u << 20;

// Whether chmlib can open and read the file in `in` (opened in binary mode, read from its start)
// without a fault of its own: the file and directory headers, every directory chunk and entry,
// and, when the file compresses its content, the control data, the reset table with every block
// address, and the compressed objects' places.
bool ChmFileIsSound(std::istream& in);

}  // namespace help
