// The font, colour and folder dialogs of the platform (common_dialogs.h).
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/gdi/font.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/standard_dialog_run.h"
#include "platform/gui/text_box.h"
#include "platform/gui/standard_dialog.h"
#include "platform/user/qt_widgets.h"

namespace comdlg {

namespace {

// Pixels per inch assumed by the conversions between points and logical heights, the same 96 that
// FONT uses.
constexpr int DPI = 96;

// A height's sign is dropped and 0 means 10 points: -13 gives 13*72/96 = 9.75, rounded to 10, so
// heightOfPoints(10) = -13 comes back as 10.
int pointsOfHeight(LONG height) {
  if (height == 0) return 10;
  return int(std::lround(std::abs(double(height)) * 72.0 / DPI));
}

LONG heightOfPoints(int points) { return -LONG(std::lround(points * double(DPI) / 72.0 - 1e-9)); }

// Only face, size, weight and italic reach the Qt font; a weight of 0 counts as normal 400, and
// any other weight is kept within Qt's 1 to 1000.
QFont qtFontOf(const gdi::LOGFONTA& lf) {
  QFont f = user::QtFontOfFace(lf.lfFaceName);
  f.setPointSize(pointsOfHeight(lf.lfHeight));
  f.setWeight(QFont::Weight(std::clamp<int>(lf.lfWeight == 0 ? 400 : int(lf.lfWeight), 1, 1000)));
  f.setItalic(lf.lfItalic != 0);
  return f;
}

// A font string of DLGFONTSEL's form: weight, height, width in four characters each, "T" or "F"
// for italic, the face name.
bool parseFontString(const std::string& s, gdi::LOGFONTA& lf) {
  // The string needs three four-character numbers, the italic flag and at least one face
  // character: "0400-0130000FArial" gives weight 400, height -13, width 0, upright Arial. A field
  // that does not start with a number makes std::stol throw, and the string is refused.
  if (s.size() < 14) return false;
  try {
    lf.lfWeight = std::stol(s.substr(0, 4));
    lf.lfHeight = std::stol(s.substr(4, 4));
    lf.lfWidth = std::stol(s.substr(8, 4));
  } catch (...) {
    return false;
  }
  lf.lfItalic = s[12] == 'T';
  // Clearing the whole name and copying one character short of its size leaves the face name
  // zero-terminated.
  std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
  std::strncpy(lf.lfFaceName, s.substr(13).c_str(), gdi::LF_FACESIZE - 1);
  return true;
}

std::string sizeRefusal(int lo, int hi) {
  const bool german = DIALOGLANGUAGE() == "de";
  return german ? "Der Schriftgrad muss zwischen " + std::to_string(lo) + " und " + std::to_string(hi) + " liegen."
                : "Size must be between " + std::to_string(lo) + " and " + std::to_string(hi) + " points.";
}

class FONTDIALOG : public QFontDialog {
 public:
  FONTDIALOG(int lo, int hi) : lo_(lo), hi_(hi) {}
  void done(int result) override {
    // Only an accepted dialog is checked, and a zero lower bound means no limit; Cancel always
    // closes.
    if (result == QDialog::Accepted && lo_ > 0) {
      const int size = currentFont().pointSize();
      if (size < lo_ || size > hi_) {
        TEXTBOX(nullptr, windowTitle().toStdString(), sizeRefusal(lo_, hi_), BOXOK | BOXICONEXCLAMATION).SHOW();
        return;  // the dialog stays open
      }
    }
    QFontDialog::done(result);
  }

 private:
  int lo_, hi_;
};

}  // namespace

BOOL ChooseFontA(CHOOSEFONTA* cf) {
  if (cf == nullptr || cf->lpLogFont == nullptr || !gui::detail::MayShowDialog("font dialog")) return FALSE;
  gui::detail::InstallDesktopTranslations();
  gdi::LOGFONTA& lf = *cf->lpLogFont;
  // Without CF_LIMITSIZE both bounds are zero, which turns off the size check in FONTDIALOG::done.
  const bool limit = (cf->Flags & CF_LIMITSIZE) != 0;
  FONTDIALOG d(limit ? cf->nSizeMin : 0, limit ? cf->nSizeMax : 0);
  d.setOption(QFontDialog::DontUseNativeDialog, true);
  // setOptions replaces every option, so DontUseNativeDialog is included again here.
  QFontDialog::FontDialogOptions options = QFontDialog::DontUseNativeDialog;
  if (cf->Flags & CF_FIXEDPITCHONLY) options |= QFontDialog::MonospacedFonts;
  if (cf->Flags & CF_TTONLY) options |= QFontDialog::ScalableFonts;
  d.setOptions(options);
  // A copy of the caller's values, since lf is overwritten after the dialog.
  const gdi::LOGFONTA start = lf;
  const QFont initial = qtFontOf(start);
  d.setCurrentFont(initial);
  // The font as the dialog took it, which can differ from the one asked for; the comparisons below
  // measure the user's changes against this.
  const QFont shown = d.currentFont();
  auto choose = [&d](const USUAL& value) {
    gdi::LOGFONTA pick;
    // A string that does not parse leaves the current font as it is.
    if (parseFontString(value.asString(), pick)) d.setCurrentFont(qtFontOf(pick));
  };
  if (!gui::detail::RunStandardDialog(d, DIALOGKIND::FONT, gui::detail::OwnerWidget(cf->hwndOwner), choose))
    return FALSE;
  const QFont chosen = d.selectedFont();
  // what the user left as the dialog showed it keeps the caller's own values (face name, exact
  // height and width, a weight the face has no style for)
  const bool sameFace = chosen.family() == shown.family();
  const bool sameSize = chosen.pointSize() == shown.pointSize();
  // An unchanged size keeps the caller's exact height; otherwise the points become a new height,
  // 12 pt giving -16, and the width goes back to 0.
  lf.lfHeight = sameSize && start.lfHeight != 0 ? start.lfHeight : heightOfPoints(chosen.pointSize());
  lf.lfWidth = sameSize ? start.lfWidth : 0;
  if (!(sameFace && chosen.weight() == shown.weight())) lf.lfWeight = LONG(chosen.weight());
  if (!(sameFace && chosen.italic() == shown.italic())) lf.lfItalic = chosen.italic() ? 1 : 0;
  if (!sameFace) {
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::strncpy(lf.lfFaceName, chosen.family().toStdString().c_str(), gdi::LF_FACESIZE - 1);
  }
  // In tenths of a point: 12 pt gives 120.
  cf->iPointSize = chosen.pointSize() * 10;
  return TRUE;
}

BOOL ChooseColor(HWND owner, gdi::COLORREF start, gdi::COLORREF* chosen) {
  if (!gui::detail::MayShowDialog("colour dialog")) return FALSE;
  gui::detail::InstallDesktopTranslations();
  QColorDialog d;
  d.setOption(QColorDialog::DontUseNativeDialog, true);
  // A COLORREF holds red in its low byte, then green and blue: 0x00FF8000 opens as red 0, green
  // 128, blue 255.
  d.setCurrentColor(QColor(int(start & 0xFF), int((start >> 8) & 0xFF), int((start >> 16) & 0xFF)));
  auto choose = [&d](const USUAL& value) {
    const auto c = uint32_t(value.asLong());
    d.setCurrentColor(QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
  };
  if (!gui::detail::RunStandardDialog(d, DIALOGKIND::COLOR, gui::detail::OwnerWidget(owner), choose)) return FALSE;
  const QColor c = d.selectedColor();
  // A null target still shows the dialog and answers TRUE on OK, only without storing the colour.
  if (chosen != nullptr) *chosen = gdi::COLORREF(c.red() | c.green() << 8 | c.blue() << 16);
  return TRUE;
}

BOOL ChooseFolder(HWND owner, const std::string& caption, const std::string& start, std::string* chosen) {
  if (!gui::detail::MayShowDialog("folder dialog")) return FALSE;
  gui::detail::InstallDesktopTranslations();
  QFileDialog d;
  d.setOption(QFileDialog::DontUseNativeDialog, true);
  d.setOption(QFileDialog::ShowDirsOnly, true);
  d.setFileMode(QFileDialog::Directory);
  d.setWindowTitle(QString::fromStdString(caption));
  // An empty start opens the home folder; a missing one climbs to its nearest existing parent,
  // stopping at the root.
  QString path = QDir::cleanPath(start.empty() ? QDir::homePath() : QString::fromStdString(start));
  while (!QFileInfo(path).isDir() && path != QDir::rootPath()) path = QFileInfo(path).absolutePath();
  d.setDirectory(path);
  // a folder is chosen by going into it: the dialog then answers the folder it shows
  auto choose = [&d](const USUAL& value) {
    d.setDirectory(QString::fromStdString(value.asString()));
    if (auto* edit = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->clear();
  };
  if (!gui::detail::RunStandardDialog(d, DIALOGKIND::FOLDER, gui::detail::OwnerWidget(owner), choose)) return FALSE;
  const QStringList folders = d.selectedFiles();
  if (folders.isEmpty()) return FALSE;
  if (chosen != nullptr) *chosen = QDir::cleanPath(folders[0]).toStdString();
  return TRUE;
}

}  // namespace comdlg
