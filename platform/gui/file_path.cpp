/*
 * Splits the path at its last "/" into the folder, with its trailing slash, and the file part,
 * then splits the file part at its last ".".
 */
#include "platform/gui/file_path.h"

FILESPEC::FILESPEC(const std::string& cPath) {
  const std::size_t slash = cPath.rfind('/');
  const std::string file = slash == std::string::npos ? cPath : cPath.substr(slash + 1);
  _path = slash == std::string::npos ? std::string() : cPath.substr(0, slash + 1);
  const std::size_t dot = file.rfind('.');
  if (dot == std::string::npos || dot == 0) {
    _name = file;
  } else {
    _name = file.substr(0, dot);
    _extension = file.substr(dot);
  }
}
