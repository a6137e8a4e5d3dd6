#pragma once
// BMPFROMFILE: a bitmap object of the GUI library whose bitmap is loaded from a BMP file (a null
// bitmap when the file cannot be loaded).
#include <string>

#include "platform/gui/bitmap.h"

class BMPFROMFILE : public BITMAP {
 public:
  BMPFROMFILE() = default;
  explicit BMPFROMFILE(const std::string& file) { INIT(file); }
  const char* CLASSNAME() const override { return "BMPFROMFILE"; }
  BMPFROMFILE& INIT(const std::string& file);
};
