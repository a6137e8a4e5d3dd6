#pragma once
// PRINTINGDEVICE: the settings of one printer (its name, driver and port, copies, orientation and
// paper) that print jobs take their pages from.
//
// Two kinds of device exist: a printer of the desktop's print system (CUPS), named by its queue,
// and the PDF printer "PDF,pdf,<port>". Its port is a folder, into which it writes each job as a
// PDF file named after the job, or a file whose name ends in ".pdf" (and that is no folder),
// which each output writes anew (its first job the file, later jobs numbered files beside it,
// PRINTER::SETJOBNUMBER). Without arguments the device is the default one: the device named
// by the environment variable TSM_PRINTER ("device,driver,port"), else the print system's default
// printer, else the PDF printer on the desktop's documents folder (XDG_DOCUMENTS_DIR, else the one
// user-dirs.dirs names, else ~/Documents), which is made when it is missing. DEVICE + "," +
// DRIVER + "," + PORT names the same printer again.
//
// The set-up dialog shows the PDF printer's output as a file name: the file of a device on a file,
// "<folder>/*.pdf" for one on a folder (each job names its file). Confirmed as "*.pdf" the device
// prints into that folder; any other name is the file the jobs write (".pdf" added when the name
// lacks it).
//
// Paper: PAPERSIZE is one of the platform's paper codes (9 A4, 1 Letter, ...; 256 user-defined);
// PAPERWIDTH and PAPERHEIGHT are the paper's portrait lengths in tenths of a millimetre. A code
// other than 256 wins over the two lengths, which then answer the code's paper.
#include <string>

#include "platform/sys/usual.h"

class PRINTINGDEVICE : public OBJECT {
 public:
  PRINTINGDEVICE();
  // "device,driver,port", split at the first two commas; an unknown printer is not valid.
  explicit PRINTINGDEVICE(const std::string& device);
  const char* CLASSNAME() const override { return "PRINTINGDEVICE"; }

  static constexpr int DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2;
  static constexpr int DMPAPER_LETTER = 1, DMPAPER_LEGAL = 5, DMPAPER_EXECUTIVE = 7,
                       DMPAPER_A3 = 8, DMPAPER_A4 = 9, DMPAPER_A5 = 11, DMPAPER_USER = 256;
  // The environment variable that names the default device.
  static constexpr const char* DEFAULTDEVICEVARIABLE = "TSM_PRINTER";

  std::string DEVICE() const { return _device; }
  std::string DRIVER() const { return _driver; }
  std::string PORT() const { return _port; }
  int COPIES() const { return _copies; }
  void SETCOPIES(int copies);
  int ORIENTATION() const { return _orientation; }
  // 2 landscape, any other value portrait.
  void SETORIENTATION(int orientation);
  int PAPERSIZE() const { return _paperSize; }
  // A code the platform does not know leaves the paper as it is.
  void SETPAPERSIZE(int code);
  int PAPERWIDTH() const;
  int PAPERHEIGHT() const;
  // Lengths of 0 or less are refused.
  void SETPAPERWIDTH(int tenthsMm);
  void SETPAPERHEIGHT(int tenthsMm);

  bool ISVALID() const { return _valid; }
  // Whether the device is the PDF printer (PORT is then its folder or its file).
  bool ISPDF() const { return _pdf; }
  // The file the PDF printer writes; "" for a device on a folder and for any other device.
  std::string PDFFILE() const;
  // The printer setup dialog on these settings; TRUE when the user confirmed it.
  bool SETUP();
  void DESTROY() { _valid = false; }

  // The page in tenths of a millimetre as it is printed (the lengths swapped for landscape).
  int PAGEWIDTH() const;
  int PAGEHEIGHT() const;

  // The lengths of a paper code in tenths of a millimetre; FALSE for an unknown code.
  static bool PAPERLENGTHS(int code, int* width, int* height);

 private:
  void OPEN(const std::string& device);

  std::string _device, _driver, _port;
  bool _valid = false;
  bool _pdf = false;
  int _copies = 1;
  int _orientation = DMORIENT_PORTRAIT;
  int _paperSize = DMPAPER_A4;
  int _userWidth = 2100, _userHeight = 2970;
};
