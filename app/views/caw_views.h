#pragma once
// The three map views over the frame of caw_view.h: each gives its constants and its picture.
#include "app/views/caw_view.h"

// The grid map: the hatched outlines of the sub-grids.
class CAWGITTER : public CAWVIEW {
 public:
  explicit CAWGITTER(OBJECT* oOwner);
  const char* CLASSNAME() const override { return "CAWGITTER"; }
  static const VIEWKIND KIND;

 protected:
  void PAINTMAP(GRAPHICS& g) override;
};

// The validity map: the cells the file transforms validly.
class CAWPOLY : public CAWVIEW {
 public:
  explicit CAWPOLY(OBJECT* oOwner);
  const char* CLASSNAME() const override { return "CAWPOLY"; }
  static const VIEWKIND KIND;

 protected:
  void PAINTMAP(GRAPHICS& g) override;
};

// The shift map: cells coloured by shift magnitude, a legend strip, shift vectors.
class CAWSHIFT : public CAWVIEW {
 public:
  explicit CAWSHIFT(OBJECT* oOwner);
  const char* CLASSNAME() const override { return "CAWSHIFT"; }
  static const VIEWKIND KIND;
  // The colour (0x00RRGGBB) of legend step k = 1 .. 300.
  static uint32_t LEGENDCOLOR(int k);
  // The label of legend step k over the range min .. max (two decimals, no leading blanks).
  static std::string LEGENDLABEL(int k, double fMin, double fMax);

 protected:
  void PAINTMAP(GRAPHICS& g) override;
  int32_t PAINTBAND(GRAPHICS& g, bool lList) override;
  int32_t PRINTERLINEWIDTH() const override { return 3; }

 private:
  double _FMIN = -15.0, _FMAX = 15.0;  // the current drawing's shift range, arc seconds
};
