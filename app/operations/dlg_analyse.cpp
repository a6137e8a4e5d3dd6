// The analysis: the file's header read as binary NTv2, else as ASCII NTv2, then the headers of
// all its sub-grids in the form that worked.
#include "app/operations/operation_windows.h"
#include "app/operations/terrix_texte.h"

bool DLGANALYSE::STUFEN(const std::vector<USUAL>& a, std::string& cProto) {
  const std::string cFile = a[0].asString();
  const std::string CRLF = "\r\n";
  std::string cKopf;
  int32_t nForm = 0;
  if (!NTVHEADER(cFile, 0, cKopf)) {
    nForm = 1;
    if (!NTVHEADER(cFile, 1, cKopf)) return FEHLER(cFile);
  }
  cProto += _ASPR[nForm == 0 ? 3 : 4] + CRLF + CRLF + _ASPR[5] + ": " + cFile + CRLF + CRLF + cKopf;
  ZEIGEN(cProto);
  std::string cGitter;
  if (!NTVGRIDHEADER(cFile, nForm, 0, cGitter)) return FEHLER(cFile);
  cProto += CRLF + _ASPR[6] + CRLF + cGitter;
  return true;
}
