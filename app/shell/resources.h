#pragma once
// The program's own pictures, one class per resource, so that any window makes the picture by its
// class: the application icon and the three pictures of the tool form's web buttons. Each loads
// its resource by name from the pictures compiled into the program.
#include "platform/gui/bitmap.h"
#include "platform/gui/icon.h"

// Registers every picture compiled into the program under its name (the file name without its
// extension); done once, by the first picture made.
void PROGRAMMPICTURESREGISTRIEREN();

// The application icon: 32 x 32 pixels, 16 colours.
class ICOAPP_VO : public ICON {
 public:
  ICOAPP_VO();
  const char* CLASSNAME() const override { return "ICOAPP_VO"; }
};

// The button pictures, 120 x 64 pixels, 24-bit colour.
class BMPGAUSS : public BITMAP {
 public:
  BMPGAUSS();
  const char* CLASSNAME() const override { return "BMPGAUSS"; }
};
class BMPHELMERT : public BITMAP {
 public:
  BMPHELMERT();
  const char* CLASSNAME() const override { return "BMPHELMERT"; }
};
class BMPMERCATOR : public BITMAP {
 public:
  BMPMERCATOR();
  const char* CLASSNAME() const override { return "BMPMERCATOR"; }
};
