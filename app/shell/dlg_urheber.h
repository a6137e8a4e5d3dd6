#pragma once
// The about dialog DLGURHEBER: product name and version, an information text (the program's
// folders, the versions of the geodetic and the graphics library, the system, the memory and the
// geodetic library's disclaimer), the maker's frame, a notice line, and buttons that open the
// maker's home page, start an e-mail to the maker, or close the dialog. It changes nothing.
#include <string>

#include "app/shell/dlg_urheber_vo.h"
#include "app/shell/sprache.h"

class DLGURHEBER : public DLGURHEBER_VO {
 public:
  explicit DLGURHEBER(OBJECT* oOwner);
  ~DLGURHEBER() override;
  const char* CLASSNAME() const override { return "DLGURHEBER"; }

  void URHEBEROK();
  void URHEBERINTERNET();
  void URHEBEREMAIL();
  void SPRACHE();

  TEXTTABLE _ATEXTE;

  // The information text as the dialog shows it, for the program's tests.
  std::string INFOTEXT() const { return OCCMULTILINEEDIT->TEXTVALUE(); }
};

// The disclaimer part of the information text: the first line dropped, the second kept as it is
// (with its line break), the rest with "Terrix" named "Tesselmar" and wrapped to lines of at most
// 49 characters. A text with fewer lines loses nothing: without a first line break nothing is
// dropped, without a second the whole rest is wrapped.
std::string HAFTUNGSTEXT(const std::string& cDisclaimer);
// The name and version of the running system: the distribution's name, the kernel's name and
// release.
std::string SYSTEMNAME();
