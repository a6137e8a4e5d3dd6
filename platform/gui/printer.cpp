#include "platform/gui/printer.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/object.h"
#include "platform/gdi/text.h"
#include "platform/gdi/y_up.h"

namespace {

// Tenths of a millimetre as pixels at the printer's resolution, rounded.
int pixelsOf(int tenthsMm) { return int(std::lround(tenthsMm * double(PRINTER::DPI) / 254.0)); }

QPageLayout layoutOf(const PRINTINGDEVICE& d) {
  const QPageSize paper(QSizeF(d.PAPERWIDTH() / 10.0, d.PAPERHEIGHT() / 10.0),
                        QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
  return QPageLayout(paper,
                     d.ORIENTATION() == PRINTINGDEVICE::DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0));
}

void setUpPrinter(QPrinter& p, const PRINTINGDEVICE& d, const std::string& job) {
  p.setPrinterName(QString::fromStdString(d.DEVICE()));
  p.setResolution(PRINTER::DPI);
  p.setDocName(QString::fromStdString(job));
  p.setCopyCount(d.COPIES());
  p.setPageLayout(layoutOf(d));
  p.setFullPage(false);
}

// The file name of a job: the job's name with "/" made "_" (it would name a folder).
std::string fileStem(const std::string& job) {
  std::string s = job.empty() ? "Document" : job;
  for (char& c : s)
    if (c == '/') c = '_';
  return s;
}

// The file job n of an output writes on a PDF printer on a file: the file itself for the first,
// "<name>-n.pdf" beside it for a later one.
std::string numberedFile(const std::string& file, int job) {
  if (job <= 1) return file;
  const std::filesystem::path p(file);
  return (p.parent_path() / (p.stem().string() + "-" + std::to_string(job) + p.extension().string())).string();
}

// Moves the written file to the first free name "<stem>.pdf", "<stem> (2).pdf", ...; never
// replaces a file, even one that appeared while the job ran.
std::string renameToFreeName(const std::string& temp, const std::string& folder,
                             const std::string& stem) {
  for (int n = 1; n < 10000; ++n) {
    const std::string name =
        folder + "/" + stem + (n == 1 ? "" : " (" + std::to_string(n) + ")") + ".pdf";
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0)
      return name;
    if (errno == EEXIST) continue;
    if (errno == EINVAL || errno == ENOSYS) {
      // a file system without the no-replace rename: a hard link fails on a taken name too
      if (::link(temp.c_str(), name.c_str()) == 0) {
        ::unlink(temp.c_str());
        return name;
      }
      if (errno == EEXIST) continue;
    }
    return {};
  }
  return {};
}

// The PDF's file: every write goes straight to the descriptor, and a write that fails (a full
// disk) is remembered for the rest of the job, whatever calls follow it.
class PAGEFILE : public QIODevice {
 public:
  explicit PAGEFILE(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
  bool failed() const { return failed_; }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (failed_) return -1;
    qint64 done = 0;
    while (done < size) {
      const ssize_t n = ::write(fd_, data + done, std::size_t(size - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failed_ = true;
        return -1;
      }
      done += n;
    }
    return done;
  }

 private:
  int fd_;
  bool failed_ = false;
};

}  // namespace

PRINTER::~PRINTER() { DESTROY(); }

PRINTER& PRINTER::INIT(const std::string& jobName, const PRINTINGDEVICE* device) {
  DESTROY();
  _jobName = jobName;
  _device = device != nullptr ? std::make_unique<PRINTINGDEVICE>(*device)
                              : std::make_unique<PRINTINGDEVICE>();
  if (!_device->ISVALID()) return *this;
  const PRINTINGDEVICE& d = *_device;
  _paperW = pixelsOf(d.PAGEWIDTH());
  _paperH = pixelsOf(d.PAGEHEIGHT());
  _areaX = _areaY = 0;
  _areaW = _paperW;
  _areaH = _paperH;
  if (!d.ISPDF()) {
    // the printable area is the driver's
    QPrinter p(QPrinter::HighResolution);
    setUpPrinter(p, d, _jobName);
    const QRect r = p.pageLayout().paintRectPixels(DPI);
    if (r.width() > 0 && r.height() > 0) {
      _areaX = r.x();
      _areaY = r.y();
      _areaW = std::min(r.width(), _paperW - _areaX);
      _areaH = std::min(r.height(), _paperH - _areaY);
    }
  }
  if (_areaW <= 0 || _areaH <= 0 || (long long)_areaW * _areaH > gdi::MAX_BITMAP_PIXELS)
    return *this;

  _dc = gdi::CreateCompatibleDC(nullptr);
  if (_dc == nullptr) return *this;
  gdi::DEVICECAPS caps;
  caps.technology = gdi::DT_RASPRINTER;
  caps.logPixelsX = caps.logPixelsY = DPI;
  caps.horzRes = _areaW;
  caps.vertRes = _areaH;
  caps.physicalWidth = _paperW;
  caps.physicalHeight = _paperH;
  caps.physicalOffsetX = _areaX;
  caps.physicalOffsetY = _areaY;
  gdi::SetDeviceCaps(_dc, caps);
  SETFONT(_font);
  _valid = true;
  return *this;
}

bool PRINTER::PRINTEREXPOSE(PRINTEREXPOSEEVENT& e) {
  (void)e;
  return false;
}

BOUNDINGBOX PRINTER::CANVASAREA() const {
  if (!_valid) return BOUNDINGBOX();
  return BOUNDINGBOX(POINT(0, 0), DIMENSION(_areaW, _areaH));
}

void PRINTER::DRAW(DRAWOBJECT& object) {
  if (_dc == nullptr) return;
  DRAWOBJECT::DRAWING d(object, _dc);
  object.DRAW();
}

void PRINTER::SETFONT(const ::FONT& font) {
  if (&font != &_font) _font = font;
  gdi::LOGFONTA lf = _font.LOGFONT();
  lf.lfHeight = -int32_t(std::lround(_font.POINTSIZE * double(DPI) / 72.0));
  const gdi::HFONT h = gdi::CreateFontIndirectA(&lf);
  if (h == nullptr) return;
  if (_dc != nullptr) gdi::SelectObject(_dc, h);
  if (_hfont != nullptr) gdi::DeleteObject(_hfont);
  _hfont = h;
}

void PRINTER::SELECTPRINTFONT() {
  if (_dc != nullptr && _hfont != nullptr) gdi::SelectObject(_dc, _hfont);
}

DIMENSION PRINTER::SIZETEXT(const std::string& text) const {
  if (_dc == nullptr) return DIMENSION();
  const_cast<PRINTER*>(this)->SELECTPRINTFONT();
  gdi::SIZE s{0, 0};
  gdi::GetTextExtentPoint32A(_dc, text.data(), int(text.size()), &s);
  return DIMENSION(s.cx, s.cy);
}

void PRINTER::TEXTPRINT(const std::string& text, POINT point) {
  if (_dc == nullptr) return;
  SELECTPRINTFONT();
  const gdi::UINT align = gdi::SetTextAlign(_dc, gdi::TA_LEFT | gdi::TA_BOTTOM);
  const int mode = gdi::SetBkMode(_dc, gdi::TRANSPARENT);
  gdi::TextOutA(_dc, point.X, point.Y, text.data(), int(text.size()));
  gdi::SetBkMode(_dc, mode);
  gdi::SetTextAlign(_dc, align);
}

bool PRINTER::START() {
  if (!_valid || _running) return false;
  _running = true;
  const bool ok = _device->ISPDF() ? STARTPDF() : STARTCUPS();
  _running = false;
  return ok;
}

// Draws the pages one after another into one page image and hands each to the device.
bool PRINTER::PRINTPAGES(QPagedPaintDevice& device, const std::function<bool()>& failed) {
  const gdi::HBITMAP bmp = gdi::CreateBitmap(_areaW, _areaH, 1, 32, nullptr);
  auto bitmap = gdi::Lookup<gdi::Bitmap>(bmp);
  if (!bitmap) return false;
  const gdi::HGDIOBJ old = gdi::SelectObject(_dc, gdi::HGDIOBJ(bmp));
  QPainter painter;
  bool ok = painter.begin(&device);
  if (ok) painter.setRenderHint(QPainter::LosslessImageRendering);
  // the printable area in the painter's units (the device's resolution)
  const double unit = device.logicalDpiX() / double(DPI);
  const QRectF target(0, 0, _areaW * unit, _areaH * unit);
  for (int page = 1; ok; ++page) {
    std::fill(bitmap->pixels.begin(), bitmap->pixels.end(), 0x00FFFFFFu);
    const int saved = gdi::SaveDC(_dc);
    gdi::SetYUpMapping(_dc, _areaW, _areaH);
    PRINTEREXPOSEEVENT e(page, CANVASAREA());
    const bool more = PRINTEREXPOSE(e);
    gdi::RestoreDC(_dc, saved);
    const QImage image(reinterpret_cast<const uchar*>(bitmap->pixels.data()), _areaW, _areaH,
                       _areaW * 4, QImage::Format_RGB32);
    painter.drawImage(target, image);
    // a file that cannot take the page ends the job at once (a full disk)
    if (failed && failed()) ok = false;
    if (!ok || !more) break;
    if (!device.newPage()) ok = false;
  }
  if (painter.isActive() && !painter.end()) ok = false;
  gdi::SelectObject(_dc, old);
  gdi::DeleteObject(gdi::HGDIOBJ(bmp));
  return ok;
}

bool PRINTER::STARTPDF() {
  _outputFile.clear();
  const std::string file = _device->PDFFILE();
  std::string folder = file.empty() ? _device->PORT() : std::filesystem::path(file).parent_path().string();
  if (folder.empty()) folder = ".";
  std::string temp = folder + "/.tsm-print-XXXXXX.pdf";
  const int fd = ::mkstemps(temp.data(), 4);
  if (fd < 0) return false;
  // mkstemps makes the file private; the printed file gets the usual permissions of a new file
  const mode_t mask = ::umask(0);
  ::umask(mask);
  (void)::fchmod(fd, 0666 & ~mask);
  bool ok;
  {
    PAGEFILE file(fd);
    {
      QPdfWriter writer(&file);
      writer.setResolution(DPI);
      writer.setCreator(QStringLiteral("Tesselmar"));
      writer.setTitle(QString::fromStdString(_jobName));
      ok = writer.setPageLayout(layoutOf(*_device)) && PRINTPAGES(writer, [&file] { return file.failed(); });
    }
    if (file.failed()) ok = false;
  }
  if (::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && !file.empty()) {
    // the file the user named in the set-up, written anew by each output
    const std::string target = numberedFile(file, _jobNumber);
    ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (ok) _outputFile = target;
  } else if (ok) {
    _outputFile = renameToFreeName(temp, folder, fileStem(_jobName));
    ok = !_outputFile.empty();
  }
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

bool PRINTER::STARTCUPS() {
  QPrinter printer(QPrinter::HighResolution);
  setUpPrinter(printer, *_device, _jobName);
  if (!printer.isValid()) return false;
  return PRINTPAGES(printer, {});
}

void PRINTER::DESTROY() {
  if (_dc != nullptr) gdi::DeleteDC(_dc);
  _dc = nullptr;
  if (_hfont != nullptr) gdi::DeleteObject(_hfont);
  _hfont = nullptr;
  _valid = false;
}
