// The open and save file dialogs of the platform (common_dialogs.h).
#include <QAbstractItemView>
#include <QCompleter>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMimeDatabase>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/common_dialogs.h"
#include "platform/gui/standard_dialog.h"
#include "platform/gui/standard_dialog_run.h"
#include "platform/gui/text_box.h"

namespace comdlg {

namespace {

DWORD& lastError() {
  static DWORD e = 0;
  return e;
}

bool german() { return DIALOGLANGUAGE() == "de"; }

// The desktop's texts of the file dialog's questions and refusals.
std::string fileNotFound(const QString& path) {
  return path.toStdString() + (german() ? "\nDatei nicht gefunden.\nÜberprüfen Sie den Dateinamen, und wiederholen Sie den Vorgang."
                                        : "\nFile not found.\nCheck the file name and try again.");
}
std::string pathNotFound(const QString& path) {
  return path.toStdString() + (german() ? "\nDer Pfad existiert nicht.\nÜberprüfen Sie den Pfad, und wiederholen Sie den Vorgang."
                                        : "\nPath does not exist.\nCheck the path and try again.");
}
std::string replaceQuestion(const QString& path) {
  return path.toStdString() + (german() ? " ist bereits vorhanden.\nMöchten Sie sie ersetzen?"
                                        : " already exists.\nDo you want to replace it?");
}

// A pattern that matches regardless of case: "*.gsb" becomes "*.[gG][sS][bB]".
QString anyCase(const QString& pattern) {
  if (pattern == QLatin1String("*.*")) return QStringLiteral("*");
  QString out;
  for (const QChar c : pattern) {
    if (c.isLetter() && c.toLower() != c.toUpper())
      out += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
    else
      out += c;
  }
  return out;
}

// "name\0pat;pat\0name\0pat\0\0" as Qt's filters "name (pat pat)".
QStringList filtersOf(const char* list) {
  QStringList out;
  if (list == nullptr) return out;
  for (const char* p = list; *p != '\0';) {
    const QString name = QString::fromUtf8(p);
    p += std::strlen(p) + 1;
    if (*p == '\0') break;
    QStringList patterns;
    for (const QString& pat : QString::fromUtf8(p).split(QLatin1Char(';'), Qt::SkipEmptyParts))
      patterns << anyCase(pat.trimmed());
    p += std::strlen(p) + 1;
    out << name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return out;
}

// The folder itself when it exists, else its nearest existing parent.
QString existingFolder(QString folder) {
  if (folder.isEmpty()) return QDir::currentPath();
  QString path = QDir::cleanPath(QDir(QDir::currentPath()).absoluteFilePath(folder));
  while (!QFileInfo(path).isDir() && path != QDir::rootPath()) path = QFileInfo(path).absolutePath();
  return path;
}

// The widest of the texts in the font.
int widest(const QFontMetrics& fm, const QStringList& texts) {
  int w = 0;
  for (const QString& t : texts) w = std::max(w, fm.horizontalAdvance(t));
  return w;
}

// The detail list's columns as wide as their widest typical text, so that none shows elided (Qt's
// own widths cut "81.55 KiB" and a date in the middle): the names of the folder's entries (up to
// a long name's width), every size the list writes (the locale's sizes up to 1023.99 of a unit),
// every date (the locale's short form, each month), the types of the folder's first files (the
// desktop's descriptions of their kinds, as the list writes them). Answers the width the list
// needs to show them, with its scroll bar (0 without a detail list).
int fitColumns(QFileDialog& d, const QString& folder) {
  auto* view = d.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (view == nullptr || view->model() == nullptr) return 0;
  QHeaderView* header = view->header();
  const QFontMetrics fm(view->font());
  const QLocale system = QLocale::system();  // the list writes sizes and dates as the system's locale does

  QStringList names{QStringLiteral("CHENYX06_ETRS.gsb")};
  QStringList types{QFileDialog::tr("Folder")};
  const QMimeDatabase kinds;
  int looked = 0;
  for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
    names << entry.fileName();
    // reading a file's kind may read the file: a few serve as typical ones
    if (entry.isFile() && ++looked <= 32) {
      const QMimeType kind = kinds.mimeTypeForFile(entry);
      types << (kind.comment().isEmpty() ? kind.name() : kind.comment());
    }
  }
  const int longName = fm.horizontalAdvance(QString(40, QLatin1Char('n')));
  QStringList sizes;
  for (qint64 unit = 1; unit <= (qint64(1) << 40); unit <<= 10) sizes << system.formattedDataSize(unit * 1024 - 1);
  QStringList dates;
  for (int month = 1; month <= 12; ++month)
    dates << system.toString(QDateTime(QDate(2000, month, 28), QTime(20, 58, 58)), QLocale::ShortFormat);

  // the room a cell takes beside its text: the icon, the margins around icon and text
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  const int icon = view->iconSize().isValid() ? view->iconSize().width()
                                              : view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
  const int cell = 4 * margin + 2;
  const int texts[4] = {std::min(widest(fm, names), longName) + icon + cell, widest(fm, sizes) + cell,
                        std::min(widest(fm, types), longName) + cell, widest(fm, dates) + cell};
  const QAbstractItemModel* model = view->model();
  int total = 0;
  for (int column = 0; column < std::min(4, header->count()); ++column) {
    const QString title = model->headerData(column, Qt::Horizontal).toString();
    const int w = std::max(texts[column], header->fontMetrics().horizontalAdvance(title) + 4 * margin + 16);
    header->resizeSection(column, w);
    if (!header->isSectionHidden(column)) total += w;
  }

  return total + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view) + 2 * view->frameWidth();
}

// The dialog grows, within the screen, until its detail list is as wide as wanted. Only a dialog
// on its way to the screen has its parts laid out, so it is done as it is shown.
void widenFor(QFileDialog& d, int wanted) {
  auto* view = d.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (view == nullptr || wanted <= 0) return;
  const QScreen* screen = d.screen() ? d.screen() : QGuiApplication::primaryScreen();
  const int limit = screen ? screen->availableGeometry().width() * 9 / 10 : 4096;
  for (int round = 0; round < 3; ++round) {
    if (d.layout() != nullptr) d.layout()->activate();
    const int missing = wanted - view->width();
    if (missing <= 0 || d.width() >= limit) break;
    d.resize(std::min(limit, d.width() + missing), d.height());
  }
}

class FILEDIALOG : public QFileDialog {
 public:
  FILEDIALOG(bool open, DWORD flags, QString defExt) : open_(open), flags_(flags), defExt_(std::move(defExt)) {
    setOption(QFileDialog::DontUseNativeDialog, true);
    // Return in the name field would reach accept twice (the field's own signal and the
    // dialog's default button): the field's Return is taken here, once
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->installEventFilter(this);
  }
  QStringList chosen;
  // The width the detail list is to have when the dialog shows.
  void WIDENFORLIST(int width) { listWidth_ = width; }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      auto* edit = qobject_cast<QLineEdit*>(watched);
      const bool completing = edit && edit->completer() && edit->completer()->popup() &&
                              edit->completer()->popup()->isVisible();
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !completing) {
        accept();
        return true;
      }
    }
    return QFileDialog::eventFilter(watched, e);
  }

  void accept() override {
    QStringList files = selectedFiles();
    if (files.isEmpty()) return;
    // a folder is entered, not chosen
    if (files.size() == 1 && QFileInfo(files[0]).isDir()) {
      setDirectory(files[0]);
      if (auto* edit = findChild<QLineEdit*>()) edit->clear();
      return;
    }
    for (QString& f : files) {
      QFileInfo info(f);
      if (!defExt_.isEmpty() && info.suffix().isEmpty() && !info.exists()) f += QLatin1Char('.') + defExt_;
      info = QFileInfo(f);
      const QString shown = QDir::cleanPath(info.absoluteFilePath());
      if ((flags_ & OFN_PATHMUSTEXIST) && !info.absoluteDir().exists()) {
        TEXTBOX(nullptr, windowTitle().toStdString(), pathNotFound(shown), BOXOK | BOXICONEXCLAMATION).SHOW();
        return;
      }
      if (open_ && (flags_ & OFN_FILEMUSTEXIST) && !info.exists()) {
        TEXTBOX(nullptr, windowTitle().toStdString(), fileNotFound(shown), BOXOK | BOXICONEXCLAMATION).SHOW();
        return;
      }
      if (!open_ && (flags_ & OFN_OVERWRITEPROMPT) && info.exists()) {
        const int reply = TEXTBOX(nullptr, windowTitle().toStdString(), replaceQuestion(shown),
                                  BOXYESNO | BOXICONEXCLAMATION).SHOW();
        if (reply != BOXREPLYYES) return;  // No keeps the dialog open
      }
      f = shown;
    }
    chosen = files;
    QDialog::accept();
  }

 protected:
  void showEvent(QShowEvent* e) override {
    // before the dialog takes its place over its owner, which depends on its size
    if (!e->spontaneous() && listWidth_ > 0) widenFor(*this, std::exchange(listWidth_, 0));
    QFileDialog::showEvent(e);
  }

 private:
  bool open_;
  DWORD flags_;
  QString defExt_;
  int listWidth_ = 0;
};

bool fits(const std::string& s, DWORD max) { return s.size() + 1 <= max; }



BOOL runFileDialog(OPENFILENAMEA* ofn, bool open) {
  lastError() = 0;
  if (ofn == nullptr || ofn->lpstrFile == nullptr || ofn->nMaxFile == 0) {
    lastError() = CDERR_DIALOGFAILURE;
    return FALSE;
  }
  if (!gui::detail::MayShowDialog(open ? "open file dialog" : "save file dialog")) {
    lastError() = CDERR_DIALOGFAILURE;
    return FALSE;
  }
  gui::detail::InstallDesktopTranslations();
  const bool multi = open && (ofn->Flags & OFN_ALLOWMULTISELECT);
  FILEDIALOG d(open, ofn->Flags, QString::fromUtf8(ofn->lpstrDefExt ? ofn->lpstrDefExt : ""));
  d.setOption(QFileDialog::DontUseNativeDialog, true);
  d.setOption(QFileDialog::DontConfirmOverwrite, true);
  // the patterns match regardless of case; the list shows the filters by their names
  d.setOption(QFileDialog::HideNameFilterDetails, true);
  d.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // name, size, type and date of each file, whatever view an earlier dialog was left in
  d.setViewMode(QFileDialog::Detail);
  d.setFileMode(multi ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
  if (ofn->lpstrTitle != nullptr) d.setWindowTitle(QString::fromUtf8(ofn->lpstrTitle));

  const QStringList filters = filtersOf(ofn->lpstrFilter);
  if (!filters.isEmpty()) {
    d.setNameFilters(filters);
    const int index = ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= DWORD(filters.size()) ? int(ofn->nFilterIndex) : 1;
    d.selectNameFilter(filters[index - 1]);
  }

  // the proposed name: a folder in it is where the dialog starts; a name with wildcards, or "."
  // proposes nothing
  QString proposed = QString::fromUtf8(ofn->lpstrFile, int(strnlen(ofn->lpstrFile, ofn->nMaxFile)));
  QString folder = QString::fromUtf8(ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "");
  const int slash = proposed.lastIndexOf(QLatin1Char('/'));
  if (slash >= 0) {
    folder = slash == 0 ? QStringLiteral("/") : proposed.left(slash);
    proposed = proposed.mid(slash + 1);
  }
  if (proposed == QLatin1String(".") || proposed.contains(QLatin1Char('*')) || proposed.contains(QLatin1Char('?')))
    proposed.clear();
  d.setDirectory(existingFolder(folder));
  d.WIDENFORLIST(fitColumns(d, existingFolder(folder)));
  if (!proposed.isEmpty()) d.selectFile(proposed);

  // with a hook and OFN_SHOWHELP the dialog has a Help button, which the hook hears of
  if ((ofn->Flags & OFN_ENABLEHOOK) && (ofn->Flags & OFN_SHOWHELP) && ofn->lpfnHook != nullptr) {
    if (auto* box = d.findChild<QDialogButtonBox*>()) {
      QPushButton* help = box->addButton(QDialogButtonBox::Help);
      QObject::connect(help, &QPushButton::clicked, &d, [ofn]() {
        OFNOTIFYA notify;
        notify.hdr.code = CDN_HELP;
        notify.lpOFN = ofn;
        notify.pszFile = ofn->lpstrFile;
        ofn->lpfnHook(nullptr, user::WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
      });
    }
  }

  auto choose = [&d](const USUAL& value) {
    QStringList names;
    if (value.isArray()) {
      const ARRAY a = value.asArray();
      for (std::size_t i = 1; i <= a.size(); ++i) names << QString::fromStdString(a[i].asString());
    } else {
      names << QString::fromStdString(value.asString());
    }
    if (names.isEmpty()) return;
    const QFileInfo first(names[0]);
    if (first.isAbsolute()) d.setDirectory(first.absolutePath());
    // the names go into the name field, as a user picking them in the list puts them there
    QString text = first.fileName();
    if (names.size() > 1) {
      QStringList quoted;
      for (const QString& n : names) quoted << QLatin1Char('"') + QFileInfo(n).fileName() + QLatin1Char('"');
      text = quoted.join(QLatin1Char(' '));
    }
    if (auto* edit = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->setText(text);
  };

  const bool ok = gui::detail::RunStandardDialog(d, DIALOGKIND::FILE, gui::detail::OwnerWidget(ofn->hwndOwner), choose);
  const int selected = filters.indexOf(d.selectedNameFilter());
  if (selected >= 0) ofn->nFilterIndex = DWORD(selected + 1);
  if (!ok || d.chosen.isEmpty()) return FALSE;

  std::string result;
  if (multi && d.chosen.size() > 1) {
    std::string dir = QFileInfo(d.chosen[0]).absolutePath().toStdString();
    if (ofn->Flags & OFN_EXPLORER) {
      result = dir + std::string(1, '\0');
      for (const QString& f : d.chosen) result += QFileInfo(f).fileName().toStdString() + std::string(1, '\0');
    } else {
      result = dir;
      for (const QString& f : d.chosen) result += " " + QFileInfo(f).fileName().toStdString();
    }
  } else {
    result = d.chosen[0].toStdString();
  }
  // the result and its ending zero must fit the caller's buffer
  if (result.size() + 1 > ofn->nMaxFile) {
    lastError() = FNERR_BUFFERTOOSMALL;
    return FALSE;
  }
  std::memcpy(ofn->lpstrFile, result.data(), result.size());
  ofn->lpstrFile[result.size()] = '\0';
  if (ofn->lpstrFileTitle != nullptr && ofn->nMaxFileTitle > 0) {
    const std::string title = QFileInfo(d.chosen[0]).fileName().toStdString();
    if (fits(title, ofn->nMaxFileTitle)) std::memcpy(ofn->lpstrFileTitle, title.c_str(), title.size() + 1);
  }
  return TRUE;
}

}  // namespace

BOOL GetOpenFileNameA(OPENFILENAMEA* ofn) { return runFileDialog(ofn, true); }
BOOL GetSaveFileNameA(OPENFILENAMEA* ofn) { return runFileDialog(ofn, false); }
DWORD CommDlgExtendedError() { return lastError(); }
DWORD GetVersion() { return 0x00000106; }

}  // namespace comdlg
