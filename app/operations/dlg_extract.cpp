// The area extraction: the requested rectangle, the source's header and extent, the strict
// overlap test, the engine's cut, the new file's header and extent; and the reading of the border
// values out of a sub-grid header text.
#include <cstdlib>

#include "app/operations/operation_windows.h"
#include "app/operations/terrix_texte.h"
#include "app/shell/dlg_msg.h"
#include "app/shell/globals.h"
#include "helpers/num2string.h"

namespace {

const std::string kExtractCrlf = "\r\n";

void alleErsetzen(std::string& c, const std::string& cAlt, const std::string& cNeu) {
  for (std::size_t p = 0; (p = c.find(cAlt, p)) != std::string::npos; p += cNeu.size()) c.replace(p, cAlt.size(), cNeu);
}

// The number at the start of a text ("." as the point); 0 when it begins with none.
double fuehrendeZahl(const std::string& c) {
  char* pEnde = nullptr;
  const double v = std::strtod(c.c_str(), &pEnde);
  return pEnde == c.c_str() ? 0.0 : v;
}

}  // namespace

GITTERTABELLE TEXT2GITTER(const std::string& cText, bool lVoll, const std::string& cSprache) {
  const bool lDeutsch = cSprache == "ger";
  GITTERTABELLE t(1, std::vector<std::optional<double>>(4));
  std::string c = cText;
  alleErsetzen(c, "#", "");
  alleErsetzen(c, "\r\n", " ");
  alleErsetzen(c, lDeutsch ? "Begrenzung [Grad]: " : "border [degree]: ", "#");
  if (lVoll) {
    static const char* const aDeutsch[] = {"Breite [Grad]: ", "Länge [Grad]: ", "Gitterwerte: "};
    static const char* const aEnglisch[] = {"latitude [degree]: ", "longitude [degree]: ", "grid values: "};
    for (const char* l : lDeutsch ? aDeutsch : aEnglisch) alleErsetzen(c, l, "#");
  }
  const std::size_t n = lVoll ? 7 : 4;
  std::size_t nSpalte = 0;
  for (std::size_t p; (p = c.find('#')) != std::string::npos;) {
    if (nSpalte == 0) t.emplace_back(n);
    c.erase(0, p + 1);
    c.erase(0, c.find_first_not_of(' ') == std::string::npos ? c.size() : c.find_first_not_of(' '));
    t.back()[nSpalte] = fuehrendeZahl(c.substr(0, 20));
    nSpalte = (nSpalte + 1) % n;
  }
  // the envelope over the sub-grids' values that are there; an empty cell takes no part
  for (std::size_t r = 1; r < t.size(); ++r)
    for (std::size_t s = 0; s < 4; ++s) {
      const std::optional<double>& v = t[r][s];
      std::optional<double>& h = t[0][s];
      if (!v) continue;
      if (!h) h = v;
      else if (s == 0 || s == 3) h = std::min(*h, *v);
      else h = std::max(*h, *v);
    }
  return t;
}

GITTERTABELLE DLGEXTRACT::TEXT2GITTER(const std::string& cText, bool lVoll) const {
  return ::TEXT2GITTER(cText, lVoll, GCSPRACHE);
}

std::string DLGEXTRACT::GRENZBLOCK(double fWest, double fEast, double fSouth, double fNorth) const {
  std::string c;
  const std::pair<int, double> zeilen[] = {{9, fWest}, {10, fEast}, {11, fSouth}, {12, fNorth}};
  for (const auto& [nText, f] : zeilen)
    c += _ASPR[nText] + ": " + NORMNUM(f, NIL, true) + " " + _ASPR[8] + kExtractCrlf;
  return c;
}

std::string DLGEXTRACT::KOPFZUSATZ(const std::vector<USUAL>& a) {
  // the message carries west, east, north, south; the protocol lists west, east, south, north
  return _ASPR[13] + kExtractCrlf +
         GRENZBLOCK(a[2].asFloat(), a[3].asFloat(), a[5].asFloat(), a[4].asFloat());
}

bool DLGEXTRACT::STUFEN(const std::vector<USUAL>& a, std::string& cProto) {
  const std::string cSource = a[0].asString(), cTarget = a[1].asString();
  const double fWest = a[2].asFloat(), fEast = a[3].asFloat(), fNorth = a[4].asFloat(), fSouth = a[5].asFloat();
  std::string cText;
  if (!NTVHEADER(cSource, 0, cText)) return FEHLER(cSource);
  cProto += kExtractCrlf + _ASPR[3] + kExtractCrlf + cText;
  if (!NTVGRIDHEADER(cSource, 0, 0, cText)) return FEHLER(cSource);
  const GITTERTABELLE t = TEXT2GITTER(cText, false);
  const auto& h = t[0];
  // strictly overlapping; an envelope without values overlaps nothing
  const bool lLeer = !h[0] || !h[1] || !h[2] || !h[3];
  if (lLeer || !(fWest < *h[2] && *h[3] < fEast && fSouth < *h[1] && *h[0] < fNorth)) {
    if (GOMSG != nullptr) GOMSG->MELDUNGFEHLER(_ASPR[16]);
    return false;
  }
  cProto += kExtractCrlf + _ASPR[14] + kExtractCrlf + GRENZBLOCK(*h[3], *h[2], *h[0], *h[1]);
  ZEIGEN(cProto);
  if (convntvbin2area(cSource.c_str(), cTarget.c_str(), fWest, fEast, fSouth, fNorth) == 0) return FEHLER(cSource);
  if (!NTVHEADER(cTarget, 0, cText)) return FEHLER(cTarget);
  cProto += kExtractCrlf + _ASPR[4] + kExtractCrlf + cText;
  if (!NTVGRIDHEADER(cTarget, 0, 0, cText)) return FEHLER(cTarget);
  const GITTERTABELLE n = TEXT2GITTER(cText, false);
  const auto& e = n[0];
  if (!e[0] || !e[1] || !e[2] || !e[3]) {
    if (GOMSG != nullptr) GOMSG->MELDUNGFEHLER(_ASPR[16]);
    return false;
  }
  cProto += kExtractCrlf + _ASPR[15] + kExtractCrlf + GRENZBLOCK(*e[3], *e[2], *e[0], *e[1]);
  return true;
}
