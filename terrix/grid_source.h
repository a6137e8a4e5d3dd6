// Opening an NTv2 file in the form the caller names and reading its structure.
#pragma once

#include <memory>
#include <string>

#include "terrix/byte_source.h"
#include "terrix/ntv2_format.h"

namespace terrix {

// Form from the interface's number: 0 binary, 1 ASCII; throws for anything else.
Form formFromNumber(int32_t number);

GridStructure readStructure(ByteSource& source, Form form);
GridStructure readStructure(const std::string& path, Form form);

// What the file's header text needs: for the binary form the whole structure (its headers take a
// few bytes each, and the sizes are checked with them), for the ASCII form the overview header
// only, since its sub-grids are known only after every node line has been read. The conversions
// and the sub-grid calls check the rest, with the same texts.
GridStructure readHeader(const std::string& path, Form form);

}  // namespace terrix
