// The two conversions, ASCII to binary and binary to ASCII: the source's header, the conversion,
// the new target's header.
#include "app/operations/operation_windows.h"
#include "app/operations/terrix_texte.h"

bool DLGOPERATION::KONVERSIONSSTUFEN(const KONVERSION& k, const std::vector<USUAL>& a, std::string& cProto) {
  const std::string cSource = a[0].asString(), cTarget = a[1].asString();
  const std::string CRLF = "\r\n";
  std::string cKopf;
  if (!NTVHEADER(cSource, k.nQuellForm, cKopf)) return FEHLER(cSource);
  cProto += _ASPR[3] + CRLF + cKopf;
  ZEIGEN(cProto);
  // a failing conversion names the source, also when the target was the trouble
  if (k.fKonvertieren(cSource.c_str(), cTarget.c_str()) == 0) return FEHLER(cSource);
  if (!NTVHEADER(cTarget, k.nZielForm, cKopf)) return FEHLER(cTarget);
  cProto += CRLF + _ASPR[4] + CRLF + cKopf;
  return true;
}

bool DLGASCII::STUFEN(const std::vector<USUAL>& a, std::string& cProto) {
  return KONVERSIONSSTUFEN({1, 0, &convntvascii2bin}, a, cProto);
}

bool DLGBINARY::STUFEN(const std::vector<USUAL>& a, std::string& cProto) {
  return KONVERSIONSSTUFEN({0, 1, &convntvbin2ascii}, a, cProto);
}
