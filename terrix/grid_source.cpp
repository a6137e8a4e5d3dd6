/*
 * Turns the interface's form number into a Form and reads a grid's structure, or for the header
 * text only what that text needs, from a byte source or from a file opened by path.
 */
#include "terrix/grid_source.h"

#include "terrix/ascii_reader.h"
#include "terrix/binary_reader.h"
#include "terrix/error.h"
#include "terrix/number_text.h"

namespace terrix {

Form formFromNumber(int32_t number) {
  if (number == 0) return Form::Binary;
  if (number == 1) return Form::Ascii;
  throw Error(Msg::BadForm, {formatInteger(number)});
}

GridStructure readStructure(ByteSource& source, Form form) {
  return form == Form::Binary ? readBinaryStructure(source) : readAsciiStructure(source);
}

GridStructure readStructure(const std::string& path, Form form) {
  FileSource source(path);
  GridStructure grid = readStructure(source, form);
  // The unchanged check comes after reading, not before, so it spans the whole read.
  source.requireUnchanged();
  return grid;
}

GridStructure readHeader(const std::string& path, Form form) {
  FileSource source(path);
  GridStructure grid = form == Form::Binary ? readBinaryStructure(source) : readAsciiHeader(source);
  source.requireUnchanged();
  return grid;
}

}  // namespace terrix
