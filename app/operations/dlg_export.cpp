// Sub-grid export and import: the source's header and the chosen sub-grid's header, the engine's
// export or import, the target's header and the header of the target's sub-grids (export: all of
// them; import: the one added, and the place where it went: under which parent or at the top).
#include "app/operations/operation_windows.h"
#include "app/operations/terrix_texte.h"

#include <functional>

namespace {

const std::string kExportCrlf = "\r\n";

std::string dateiBlock(const std::string& cTitel, const std::string& cLabel, const std::string& cPfad) {
  return "--- " + cTitel + " ---" + kExportCrlf + cLabel + ": " + cPfad + kExportCrlf + kExportCrlf;
}

}  // namespace

// The stages of both windows; fUebertragen runs the export or the import and gives the number
// of the sub-grid that closes the protocol; fSchluss, where given, adds the closing line about
// that sub-grid (false: the engine failed on the target).
template <class F>
static bool uebertragen(const TEXTTABLE& aspr, const std::vector<USUAL>& a, std::string& cProto,
                        const std::function<void(const std::string&)>& fZeigen,
                        const std::function<bool(const std::string&)>& fFehler, F fUebertragen,
                        const std::function<bool(const std::string&, uint16_t, std::string&)>& fSchluss = {}) {
  const std::string cSource = a[0].asString(), cTarget = a[1].asString();
  const auto wGrid = static_cast<uint16_t>(a[2].asLong());
  std::string cText;
  if (!NTVHEADER(cSource, 0, cText)) return fFehler(cSource);
  cProto += dateiBlock(aspr[4], aspr[5], cSource) + cText;
  fZeigen(cProto);
  if (!NTVGRIDHEADER(cSource, 0, wGrid, cText)) return fFehler(cSource);
  cProto += kExportCrlf + aspr[6] + kExportCrlf + cText;
  fZeigen(cProto);
  uint16_t wNeu = 0;
  if (!fUebertragen(cSource, cTarget, wGrid, wNeu)) return fFehler(cSource);
  if (!NTVHEADER(cTarget, 0, cText)) return fFehler(cTarget);
  cProto += kExportCrlf + dateiBlock(aspr[7], aspr[5], cTarget) + cText;
  fZeigen(cProto);
  if (!NTVGRIDHEADER(cTarget, 0, wNeu, cText)) return fFehler(cTarget);
  cProto += kExportCrlf + aspr[8] + kExportCrlf + cText;
  if (fSchluss) {
    std::string cZeile;
    if (!fSchluss(cTarget, wNeu, cZeile)) return fFehler(cTarget);
    cProto += kExportCrlf + cZeile;
  }
  return true;
}

bool DLGEXPORT::STUFEN(const std::vector<USUAL>& a, std::string& cProto) {
  return uebertragen(
      _ASPR, a, cProto, [this](const std::string& c) { ZEIGEN(c); },
      [this](const std::string& c) { return FEHLER(c); },
      [](const std::string& s, const std::string& t, uint16_t g, uint16_t&) {
        return convntvbin2gridexport(s.c_str(), t.c_str(), g) != 0;
      });
}

bool DLGIMPORT::STUFEN(const std::vector<USUAL>& a, std::string& cProto) {
  return uebertragen(
      _ASPR, a, cProto, [this](const std::string& c) { ZEIGEN(c); },
      [this](const std::string& c) { return FEHLER(c); },
      [](const std::string& s, const std::string& t, uint16_t g, uint16_t& wNeu) {
        return convntvbin2gridimport(s.c_str(), t.c_str(), g, &wNeu, 1) != 0;
      },
      // The engine puts the sub-grid under the deepest sub-grid of the target it lies in, or at
      // the top: text 11 names that parent, text 12 says it stands at the top.
      [this](const std::string& cTarget, uint16_t wNeu, std::string& cZeile) {
        char* p = nullptr;
        if (getntvgridparent(cTarget.c_str(), 0, wNeu, &p) == 0) return false;
        const std::string cEltern = p != nullptr ? p : "";
        cZeile = _ASPR[cEltern.empty() ? 12 : 11];
        if (const auto at = cZeile.find('#'); !cEltern.empty() && at != std::string::npos)
          cZeile.replace(at, 1, cEltern);
        return true;
      });
}
