/*
 * Reads a printer description "device,driver,port" into the device's fields and answers the paper
 * lengths of the platform's codes from one table. The default constructor picks a description and
 * OPEN splits it, deciding between the PDF printer and a print-system queue. The paper getters
 * combine the chosen code with the user lengths, which remain the fallback for code 256.
 */
#include "platform/gui/printing_device.h"

#include <QDir>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <strings.h>

namespace {

struct PAPER {
  int code, width, height;  // tenths of a millimetre, portrait
};
// Code 256 has no row, so lookups of it fail and the user lengths stand.
constexpr PAPER PAPERS[] = {
    {PRINTINGDEVICE::DMPAPER_LETTER, 2159, 2794}, {PRINTINGDEVICE::DMPAPER_LEGAL, 2159, 3556},
    {PRINTINGDEVICE::DMPAPER_EXECUTIVE, 1842, 2667}, {PRINTINGDEVICE::DMPAPER_A3, 2970, 4200},
    {PRINTINGDEVICE::DMPAPER_A4, 2100, 2970}, {PRINTINGDEVICE::DMPAPER_A5, 1480, 2100},
};

// The desktop's documents folder, made when it is missing: a fresh home has none yet, and the PDF
// printer must be able to write there at once.
std::string documentsFolder() {
  // An environment value that is not an absolute path, an empty one included, falls back to Qt's
  // documents location.
  QString d = qEnvironmentVariable("XDG_DOCUMENTS_DIR");
  // user-dirs.dirs, else ~/Documents
  if (!QDir::isAbsolutePath(d)) d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // With no documents location the home folder is answered as it is, without being made.
  if (d.isEmpty()) return QStandardPaths::writableLocation(QStandardPaths::HomeLocation).toStdString();
  QDir().mkpath(d);
  return d.toStdString();
}

// The paper code of the print system's paper, 256 with its lengths when no code matches.
void paperOf(const QPageSize& size, int* code, int* width, int* height) {
  // Qt's millimetres become rounded tenths: 210 x 297 mm gives 2100 x 2970, which lies within 5
  // tenths of the A4 row and yields code 9.
  const QSizeF mm = size.size(QPageSize::Millimeter);
  *width = int(mm.width() * 10 + 0.5);
  *height = int(mm.height() * 10 + 0.5);
  *code = PRINTINGDEVICE::DMPAPER_USER;
  // Each row within half a millimetre on both lengths overwrites the code, so a later matching row
  // wins; the measured lengths stay in width and height either way.
  for (const PAPER& p : PAPERS)
    if (std::abs(p.width - *width) <= 5 && std::abs(p.height - *height) <= 5) *code = p.code;
}

}  // namespace

bool PRINTINGDEVICE::PAPERLENGTHS(int code, int* width, int* height) {
  for (const PAPER& p : PAPERS)
    if (p.code == code) {
      *width = p.width;
      *height = p.height;
      return true;
    }
  return false;
}

PRINTINGDEVICE::PRINTINGDEVICE() {
  // A set, non-empty TSM_PRINTER is used even when it names no known printer; the device is then
  // invalid rather than falling back to the system default.
  if (const char* named = std::getenv(DEFAULTDEVICEVARIABLE); named != nullptr && *named != 0) {
    OPEN(named);
    return;
  }
  const QPrinterInfo def = QPrinterInfo::defaultPrinter();
  // The print system's default queue gets an empty port; with no default printer the PDF printer
  // writes into the documents folder.
  if (!def.isNull()) OPEN(def.printerName().toStdString() + ",cups,");
  else OPEN("PDF,pdf," + documentsFolder());
}

PRINTINGDEVICE::PRINTINGDEVICE(const std::string& device) { OPEN(device); }

void PRINTINGDEVICE::OPEN(const std::string& device) {
  // Example: "Office,cups" gives c1 6 and c2 npos, so device "Office", driver "cups" (substr clips
  // at the end) and port ""; "Office" alone leaves driver and port empty.
  const std::size_t c1 = device.find(',');
  const std::size_t c2 = c1 == std::string::npos ? std::string::npos : device.find(',', c1 + 1);
  _device = device.substr(0, c1);
  _driver = c1 == std::string::npos ? "" : device.substr(c1 + 1, c2 - c1 - 1);
  _port = c2 == std::string::npos ? "" : device.substr(c2 + 1);
  // Reset first, so a reopened device that fails stays invalid and loses any earlier PDF flag.
  _valid = _pdf = false;
  // The name PDF is matched without regard to case, and only with an empty or "pdf" driver;
  // "PDF,cups" goes on to the print-system lookup.
  if (strcasecmp(_device.c_str(), "PDF") == 0 &&
      (_driver.empty() || strcasecmp(_driver.c_str(), "pdf") == 0)) {
    _pdf = true;
    if (_driver.empty()) _driver = "pdf";
    if (_port.empty()) _port = documentsFolder();
    _valid = true;
    return;
  }
  if (_device.empty()) return;
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(_device));
  // An unknown queue returns with _valid false, keeping the device, driver and port as split.
  if (info.isNull()) return;
  if (_driver.empty()) _driver = "cups";
  // The queue's default paper replaces the code and the user lengths; SETUP puts the user lengths
  // back when the chosen paper is 256.
  paperOf(info.defaultPageSize(), &_paperSize, &_userWidth, &_userHeight);
  _valid = true;
}

std::string PRINTINGDEVICE::PDFFILE() const {
  static constexpr std::size_t SUFFIX = 4;  // ".pdf"
  // The port must be longer than the four characters of ".pdf", so "x.pdf" qualifies and ".pdf"
  // does not.
  if (!_pdf || _port.size() <= SUFFIX || strcasecmp(_port.c_str() + _port.size() - SUFFIX, ".pdf") != 0) return {};
  std::error_code error;
  // A folder named like a PDF file answers ""; an error from the check counts as not a folder.
  return std::filesystem::is_directory(_port, error) ? std::string() : _port;
}

void PRINTINGDEVICE::SETCOPIES(int copies) { _copies = copies < 1 ? 1 : copies; }

void PRINTINGDEVICE::SETORIENTATION(int orientation) {
  _orientation = orientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}

void PRINTINGDEVICE::SETPAPERSIZE(int code) {
  int w = 0, h = 0;
  // w and h only receive the lengths; a code is accepted when it is 256 or has a row in PAPERS.
  if (code == DMPAPER_USER || PAPERLENGTHS(code, &w, &h)) _paperSize = code;
}

int PRINTINGDEVICE::PAPERWIDTH() const {
  // The user lengths are the fallback; PAPERLENGTHS overwrites them for any tabled code, so A4
  // answers 2100 whatever the user width is.
  int w = _userWidth, h = _userHeight;
  PAPERLENGTHS(_paperSize, &w, &h);
  return w;
}

int PRINTINGDEVICE::PAPERHEIGHT() const {
  int w = _userWidth, h = _userHeight;
  PAPERLENGTHS(_paperSize, &w, &h);
  return h;
}

void PRINTINGDEVICE::SETPAPERWIDTH(int tenthsMm) {
  if (tenthsMm > 0) _userWidth = tenthsMm;
}

void PRINTINGDEVICE::SETPAPERHEIGHT(int tenthsMm) {
  if (tenthsMm > 0) _userHeight = tenthsMm;
}

int PRINTINGDEVICE::PAGEWIDTH() const {
  return _orientation == DMORIENT_LANDSCAPE ? PAPERHEIGHT() : PAPERWIDTH();
}

int PRINTINGDEVICE::PAGEHEIGHT() const {
  return _orientation == DMORIENT_LANDSCAPE ? PAPERWIDTH() : PAPERHEIGHT();
}
