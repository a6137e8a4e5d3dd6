#pragma once
// The six operation windows over their forms: each form class gives the window's row of the
// window table, each window class its stages of the run.
#include <optional>
#include <string>
#include <vector>

#include "app/operations/dlg_operation.h"

#define TSM_OPERATIONSFORM(NAME)                                  \
  class NAME##_VO : public DLGOPERATION {                         \
   public:                                                        \
    explicit NAME##_VO(OBJECT* oOwner);                           \
  };

TSM_OPERATIONSFORM(DLGANALYSE)
TSM_OPERATIONSFORM(DLGASCII)
TSM_OPERATIONSFORM(DLGBINARY)
TSM_OPERATIONSFORM(DLGEXTRACT)
TSM_OPERATIONSFORM(DLGEXPORT)
TSM_OPERATIONSFORM(DLGIMPORT)
#undef TSM_OPERATIONSFORM

// Analysis of one file, binary or ASCII: its header and all sub-grid headers.
class DLGANALYSE : public DLGANALYSE_VO {
 public:
  explicit DLGANALYSE(OBJECT* oOwner) : DLGANALYSE_VO(oOwner) {}
  void AKTUALISIEREN(const std::string& cFile) { DLGOPERATION::AKTUALISIEREN({cFile}); }

 protected:
  bool STUFEN(const std::vector<USUAL>& a, std::string& cProto) override;
};

class DLGASCII : public DLGASCII_VO {
 public:
  explicit DLGASCII(OBJECT* oOwner) : DLGASCII_VO(oOwner) {}
  void AKTUALISIEREN(const std::string& cAsciiSource, const std::string& cBinaryTarget) {
    DLGOPERATION::AKTUALISIEREN({cAsciiSource, cBinaryTarget});
  }

 protected:
  bool STUFEN(const std::vector<USUAL>& a, std::string& cProto) override;
};

class DLGBINARY : public DLGBINARY_VO {
 public:
  explicit DLGBINARY(OBJECT* oOwner) : DLGBINARY_VO(oOwner) {}
  void AKTUALISIEREN(const std::string& cBinarySource, const std::string& cAsciiTarget) {
    DLGOPERATION::AKTUALISIEREN({cBinarySource, cAsciiTarget});
  }

 protected:
  bool STUFEN(const std::vector<USUAL>& a, std::string& cProto) override;
};

// The grid border table: row 1 the envelope (south, north, east, west), then one row per
// sub-grid; a value the text does not supply stays empty.
using GITTERTABELLE = std::vector<std::vector<std::optional<double>>>;

// Reads the border values (full mode: also the spacings and the count of values) of a sub-grid
// header text in the labels of the language cSprache ("ger" German, else English).
GITTERTABELLE TEXT2GITTER(const std::string& cText, bool lVoll, const std::string& cSprache);

class DLGEXTRACT : public DLGEXTRACT_VO {
 public:
  explicit DLGEXTRACT(OBJECT* oOwner) : DLGEXTRACT_VO(oOwner) {}
  // The bounds in the form's order: west, east, north, south.
  void AKTUALISIEREN(const std::string& cSource, const std::string& cTarget, double fWest, double fEast,
                     double fNorth, double fSouth) {
    DLGOPERATION::AKTUALISIEREN({cSource, cTarget, fWest, fEast, fNorth, fSouth});
  }
  GITTERTABELLE TEXT2GITTER(const std::string& cText, bool lVoll) const;

 protected:
  std::string KOPFZUSATZ(const std::vector<USUAL>& a) override;
  bool STUFEN(const std::vector<USUAL>& a, std::string& cProto) override;

 private:
  // Four bound lines: west, east, south, north.
  std::string GRENZBLOCK(double fWest, double fEast, double fSouth, double fNorth) const;
};

class DLGEXPORT : public DLGEXPORT_VO {
 public:
  explicit DLGEXPORT(OBJECT* oOwner) : DLGEXPORT_VO(oOwner) {}
  void AKTUALISIEREN(const std::string& cSource, const std::string& cTarget, uint16_t wGrid) {
    DLGOPERATION::AKTUALISIEREN({cSource, cTarget, static_cast<long long>(wGrid)});
  }

 protected:
  bool STUFEN(const std::vector<USUAL>& a, std::string& cProto) override;
};

class DLGIMPORT : public DLGIMPORT_VO {
 public:
  explicit DLGIMPORT(OBJECT* oOwner) : DLGIMPORT_VO(oOwner) {}
  void AKTUALISIEREN(const std::string& cSource, const std::string& cTarget, uint16_t wGrid) {
    DLGOPERATION::AKTUALISIEREN({cSource, cTarget, static_cast<long long>(wGrid)});
  }

 protected:
  bool STUFEN(const std::vector<USUAL>& a, std::string& cProto) override;
};
