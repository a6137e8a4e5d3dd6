// The printer set-up dialog of PRINTINGDEVICE: Qt's print dialog (its printers, the PDF printer
// with its output file, copies), with a tab of ours for the paper and its orientation, which
// Qt's dialog offers for no printer of its own.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

#include "platform/gui/printing_device.h"
#include "platform/gui/standard_dialog_run.h"
#include "platform/user/qt_widgets.h"

namespace {

// The file name the dialog shows for the PDF printer on a folder: every job names its own file
// there. Any other name the user gives is the file the jobs write.
constexpr const char* PDFNAME = "*.pdf";

// What the dialog's output file field shows for a PDF printer.
QString outputFileOf(const PRINTINGDEVICE& pdf) {
  const std::string file = pdf.PDFFILE();
  return QString::fromStdString(file.empty() ? pdf.PORT() + "/" + PDFNAME : file);
}

// The port of the PDF printer for the file name the dialog confirmed: the folder for the name
// "*.pdf", else the file, with the ending ".pdf" a PDF file needs.
std::string portOf(const QString& confirmed) {
  const QFileInfo chosen(confirmed);
  if (chosen.fileName() == QLatin1String(PDFNAME)) return chosen.absolutePath().toStdString();
  QString file = chosen.absoluteFilePath();
  if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) file += QLatin1String(".pdf");
  return file.toStdString();
}

QPageSize::PageSizeId pageSizeOf(int code) {
  switch (code) {
    case PRINTINGDEVICE::DMPAPER_LETTER: return QPageSize::Letter;
    case PRINTINGDEVICE::DMPAPER_LEGAL: return QPageSize::Legal;
    case PRINTINGDEVICE::DMPAPER_EXECUTIVE: return QPageSize::Executive;
    case PRINTINGDEVICE::DMPAPER_A3: return QPageSize::A3;
    case PRINTINGDEVICE::DMPAPER_A5: return QPageSize::A5;
    default: return QPageSize::A4;
  }
}

QString qtText(const char* text) { return QCoreApplication::translate("QPageSetupWidget", text); }

// The tab of the paper and its orientation, in Qt's own words for them.
class PAPERTAB : public QWidget {
 public:
  PAPERTAB(int code, int width, int height, int orientation) {
    setObjectName(QStringLiteral("paperTab"));
    setWindowTitle(qtText("Paper"));
    _paper = new QComboBox(this);
    _paper->setObjectName(QStringLiteral("paperSize"));
    for (int c : {PRINTINGDEVICE::DMPAPER_A4, PRINTINGDEVICE::DMPAPER_A3, PRINTINGDEVICE::DMPAPER_A5,
                  PRINTINGDEVICE::DMPAPER_LETTER, PRINTINGDEVICE::DMPAPER_LEGAL,
                  PRINTINGDEVICE::DMPAPER_EXECUTIVE})
      _paper->addItem(QPageSize(pageSizeOf(c)).name(), c);
    if (code == PRINTINGDEVICE::DMPAPER_USER)
      _paper->addItem(QStringLiteral("%1 x %2 mm").arg(width / 10.0).arg(height / 10.0), code);
    _paper->setCurrentIndex(std::max(0, _paper->findData(code)));
    _portrait = new QRadioButton(qtText("Portrait"), this);
    _portrait->setObjectName(QStringLiteral("portrait"));
    _landscape = new QRadioButton(qtText("Landscape"), this);
    _landscape->setObjectName(QStringLiteral("landscape"));
    (orientation == PRINTINGDEVICE::DMORIENT_LANDSCAPE ? _landscape : _portrait)->setChecked(true);
    auto* form = new QFormLayout(this);
    form->addRow(qtText("Page size:"), _paper);
    auto* turns = new QVBoxLayout;
    turns->addWidget(_portrait);
    turns->addWidget(_landscape);
    form->addRow(qtText("Orientation"), turns);
  }
  int PAPER() const { return _paper->currentData().toInt(); }
  // A code the tab does not list is left as it is.
  void SETPAPER(int code) {
    if (const int i = _paper->findData(code); i >= 0) _paper->setCurrentIndex(i);
  }
  int ORIENTATION() const {
    return _landscape->isChecked() ? PRINTINGDEVICE::DMORIENT_LANDSCAPE : PRINTINGDEVICE::DMORIENT_PORTRAIT;
  }
  void SETORIENTATION(int o) {
    (o == PRINTINGDEVICE::DMORIENT_LANDSCAPE ? _landscape : _portrait)->setChecked(true);
  }

 private:
  QComboBox* _paper;
  QRadioButton *_portrait, *_landscape;
};

}  // namespace

bool PRINTINGDEVICE::SETUP() {
  if (!gui::detail::MayShowDialog("printer set-up dialog")) return false;
  user::EnsureWidgetApplication();
  QPrinter printer(QPrinter::HighResolution);
  if (_pdf) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(outputFileOf(*this));
  } else {
    printer.setPrinterName(QString::fromStdString(_device));
  }
  printer.setCopyCount(_copies);
  QPrintDialog dialog(&printer);
  dialog.setOptions(QAbstractPrintDialog::PrintToFile);
  auto* paper = new PAPERTAB(_paperSize, PAPERWIDTH(), PAPERHEIGHT(), _orientation);
  dialog.setOptionTabs({paper});
  // the dialog sets a printer up; it prints nothing
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
      ok->setText(QCoreApplication::translate("QPlatformTheme", "OK"));

  // what a user can choose: a string names a printer ("device,driver,port"; the PDF printer
  // with its folder); a list {printer, copies, orientation, paper code} sets each that is given
  auto choose = [&dialog, paper](const USUAL& value) {
    ARRAY a;
    if (value.isArray()) a = value.asArray();
    else a = ARRAY{value};
    a.resize(4);
    if (a[1].isString()) {
      const PRINTINGDEVICE named(a[1].asString());
      auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
      if (printers != nullptr && named.ISPDF()) {
        // Qt lists the PDF printer after the print system's printers
        printers->setCurrentIndex(printers->count() - 1);
        if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) file->setText(outputFileOf(named));
      } else if (printers != nullptr) {
        printers->setCurrentIndex(printers->findText(QString::fromStdString(named.DEVICE())));
      }
    }
    if (a[2].isNumeric())
      if (auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies")))
        copies->setValue(int(a[2].asLong()));
    if (a[3].isNumeric()) paper->SETORIENTATION(int(a[3].asLong()));
    if (a[4].isNumeric()) paper->SETPAPER(int(a[4].asLong()));
  };
  if (!gui::detail::RunStandardDialog(dialog, DIALOGKIND::PRINTSETUP, QApplication::activeWindow(), choose))
    return false;

  const int userWidth = _userWidth, userHeight = _userHeight;
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    std::string port = _pdf ? _port : std::string();
    if (!printer.outputFileName().isEmpty()) port = portOf(printer.outputFileName());
    OPEN("PDF,pdf," + port);
  } else {
    OPEN(printer.printerName().toStdString() + ",cups,");
  }
  // a paper of the user's own lengths keeps them, whatever the new printer's default paper is
  if (paper->PAPER() == DMPAPER_USER) {
    _userWidth = userWidth;
    _userHeight = userHeight;
  }
  SETCOPIES(printer.copyCount());
  SETORIENTATION(paper->ORIENTATION());
  SETPAPERSIZE(paper->PAPER());
  return true;
}
