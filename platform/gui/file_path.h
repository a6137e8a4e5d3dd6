#pragma once
// FILESPEC: a file path of the GUI class library, split into its parts. Paths use "/"; there are
// no drive letters, so DRIVE is always "". PATH is the folder part with its trailing "/" (""
// when the path names no folder); FILENAME the name without its extension; EXTENSION the last "."
// and what follows it ("" when the name has none; a name that only starts with "." has no
// extension). A path that ends with "/" names a folder: its name and extension are empty.
// FULLPATH puts the parts together again; nothing is lower-cased.
#include <string>

#include "platform/sys/usual.h"

class FILESPEC : public OBJECT {
 public:
  explicit FILESPEC(const std::string& cPath = {});
  const char* CLASSNAME() const override { return "FILESPEC"; }

  const std::string& DRIVE() const { return _drive; }
  const std::string& PATH() const { return _path; }
  const std::string& FILENAME() const { return _name; }
  const std::string& EXTENSION() const { return _extension; }
  std::string FULLPATH() const { return _drive + _path + _name + _extension; }

 private:
  std::string _drive, _path, _name, _extension;
};
