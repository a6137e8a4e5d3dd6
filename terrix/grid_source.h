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

}  // namespace terrix
