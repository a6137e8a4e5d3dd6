/*
 * Stores everything through the last "/" in _path and splits the rest at its last "." into _name
 * and _extension, unless that dot opens the name.
 */
#include "platform/gui/file_spec.h"

FILESPEC::FILESPEC(const std::string& cSpec) {
  const std::size_t slash = cSpec.rfind('/');
  const std::string file = slash == std::string::npos ? cSpec : cSpec.substr(slash + 1);
  _path = slash == std::string::npos ? std::string() : cSpec.substr(0, slash + 1);
  const std::size_t dot = file.rfind('.');
  if (dot == std::string::npos || dot == 0) {
    _name = file;
  } else {
    _name = file.substr(0, dot);
    _extension = file.substr(dot);
  }
}
