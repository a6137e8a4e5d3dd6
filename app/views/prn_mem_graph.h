#pragma once
// PRNMEMGRAPH: a map view drawn into a blank memory picture of 1000 x 1000 pixels by the view's
// own PAINT (plain background, no title, no footer), which is then written as a BMP file.
#include "graphics/windows/g_memory.h"

class CAWVIEW;

class PRNMEMGRAPH : public GMEMORY {
 public:
  // A blank picture, not drawn yet: PAINTNEW draws it.
  explicit PRNMEMGRAPH(CAWVIEW* view);
  ~PRNMEMGRAPH() override;
  const char* CLASSNAME() const override { return "PRNMEMGRAPH"; }
  GMEMORY& PAINT() override;
  GMEMORY& DESTROY();

  static constexpr int SIZE = 1000;

 private:
  CAWVIEW* _oWindow = nullptr;
};
