#pragma once
// PRINTER: one print job on a PRINTINGDEVICE. START asks the subclass's PRINTEREXPOSE for page 1,
// 2, ... while it answers TRUE; each page is drawn on a device context of the printable page at
// 300 pixels per inch whose logical origin is the lower-left corner, y growing upward, and is
// then handed to the print system (or the PDF file) as one lossless image. Only one page image
// is held in memory at a time.
//
// The PDF printer on a folder writes "<job name>.pdf" into it ("/" in the name becomes "_"; a
// taken name gets " (2)", " (3)", ...); on a file (a name the user gave in the set-up) the first
// job of an output writes that file, in place of the one there, and job n of the same output
// "<name>-n.pdf" beside it, so that no job of one output replaces another's. The file is written under a temporary name in the same
// folder and renamed only when the whole job has been written, so a failed job leaves neither a
// partial PDF nor the temporary file behind.
#include <functional>
#include <memory>
#include <string>

#include "platform/gdi/types.h"
#include "platform/gui/draw_object.h"
#include "platform/gui/font.h"
#include "platform/gui/point.h"
#include "platform/gui/printing_device.h"
#include "platform/sys/usual.h"

// The page event of a print job: the page number (from 1) and the page's printable area in
// device pixels, at (0, 0).
class PRINTEREXPOSEEVENT : public OBJECT {
 public:
  PRINTEREXPOSEEVENT(int page, BOUNDINGBOX area) : _page(page), _area(area) {}
  const char* CLASSNAME() const override { return "PRINTEREXPOSEEVENT"; }
  int PAGENO() const { return _page; }
  BOUNDINGBOX EXPOSEDAREA() const { return _area; }

 private:
  int _page;
  BOUNDINGBOX _area;
};

class PRINTER : public virtual OBJECT {
 public:
  static constexpr int DPI = 300;

  PRINTER() = default;
  PRINTER(const std::string& jobName, const PRINTINGDEVICE* device) { INIT(jobName, device); }
  ~PRINTER() override;
  PRINTER(const PRINTER&) = delete;
  PRINTER& operator=(const PRINTER&) = delete;
  const char* CLASSNAME() const override { return "PRINTER"; }

  // The job takes the device's settings as they are now; null: the default device.
  PRINTER& INIT(const std::string& jobName, const PRINTINGDEVICE* device);
  // Draws page e.PAGENO(); TRUE asks for a further page. The default draws nothing on one page.
  virtual bool PRINTEREXPOSE(PRINTEREXPOSEEVENT& e);

  bool ISVALID() const { return _valid; }
  // Runs the job; FALSE when it could not be printed (or written) whole.
  bool START();
  // The printable page, in device pixels, at (0, 0).
  BOUNDINGBOX CANVASAREA() const;
  // The device context pages are drawn on (null when the job is not valid).
  gdi::HDC HANDLE() const { return _dc; }
  // Runs the object's DRAW with the page's device context current.
  virtual void DRAW(DRAWOBJECT& object);

  // The font of TEXTPRINT and SIZETEXT (at the printer's resolution).
  const ::FONT* FONT() const { return &_font; }
  void SETFONT(const ::FONT& font);
  DIMENSION SIZETEXT(const std::string& text) const;
  // The text with the lower-left corner of its cell (descent included) at the point.
  void TEXTPRINT(const std::string& text, POINT point);

  // The job's number among the jobs of one output (from 1, the default): the PDF printer on a
  // file writes job 1 into the file and job n into "<name>-n.pdf" beside it. A printer of the
  // print system and the PDF printer on a folder give each job its own output anyway.
  int JOBNUMBER() const { return _jobNumber; }
  void SETJOBNUMBER(int number) { _jobNumber = number < 1 ? 1 : number; }

  // The PDF file the last job of the PDF printer wrote ("" when none).
  const std::string& OUTPUTFILE() const { return _outputFile; }
  void DESTROY();

 private:
  // failed: whether the output has failed so far (checked after each page).
  bool PRINTPAGES(class QPagedPaintDevice& device, const std::function<bool()>& failed);
  bool STARTPDF();
  bool STARTCUPS();
  void SELECTPRINTFONT();

  std::string _jobName;
  int _jobNumber = 1;
  std::unique_ptr<PRINTINGDEVICE> _device;
  bool _valid = false;
  bool _running = false;
  int _paperW = 0, _paperH = 0;                  // the whole page in device pixels
  int _areaX = 0, _areaY = 0, _areaW = 0, _areaH = 0;  // printable area, from the top-left
  gdi::HDC _dc = nullptr;
  gdi::HFONT _hfont = nullptr;
  ::FONT _font{0, 10, "Arial"};
  std::string _outputFile;
};
