#include "platform/gui/standard_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QLibraryInfo>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gui/gui_window.h"
#include "platform/gui/standard_dialog_run.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/qt_widgets.h"
#include "platform/user/window.h"

namespace {

std::map<DIALOGKIND, DIALOGOBSERVER>& observers() {
  static std::map<DIALOGKIND, DIALOGOBSERVER> m;
  return m;
}

// The language of the desktop's messages, as the C library chooses it: "de" of "de_DE.UTF-8".
std::string localeLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) {
      std::string v(value);
      const std::size_t cut = v.find_first_of("_.@");
      return v.substr(0, cut);
    }
  return {};
}

// The program's language once it has told it (a code of ISO 639), else none.
std::optional<std::string>& programLanguage() {
  static std::optional<std::string> code;
  return code;
}

// The two-letter code of a language code of ISO 639 (two or three letters); "" for none known.
std::string twoLetterCode(const std::string& code) {
  if (code.empty()) return {};
  const QLocale::Language language = QLocale::codeToLanguage(QString::fromStdString(code).toLower());
  if (language == QLocale::AnyLanguage || language == QLocale::C) return {};
  const QString name = QLocale(language).name();
  return name.left(name.indexOf(QLatin1Char('_'))).toStdString();
}

QString plainCaption(QString text) { return text.remove(QLatin1Char('&')); }

// What a user can do in an open dialog, done through the dialog's own widgets.
class DIALOGUSERIMPL : public DIALOGUSER {
 public:
  DIALOGUSERIMPL(QDialog& d, DIALOGKIND kind, std::function<void(const USUAL&)> choose)
      : _dialog(&d), _kind(kind), _choose(std::move(choose)) {}

  DIALOGKIND KIND() const override { return _kind; }
  std::string CAPTION() const override {
    return _dialog ? _dialog->windowTitle().toStdString() : std::string();
  }
  std::vector<std::string> BUTTONS() const override {
    std::vector<std::string> out;
    for (QPushButton* b : shown<QPushButton>()) out.push_back(plainCaption(b->text()).toStdString());
    return out;
  }
  std::vector<std::string> LABELS() const override {
    std::vector<std::string> out;
    for (QLabel* l : shown<QLabel>())
      if (!l->text().isEmpty()) out.push_back(plainCaption(l->text()).toStdString());
    return out;
  }
  void TYPE(const std::string& utf8) override {
    for (const QChar ch : QString::fromUtf8(utf8)) {
      QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      send(down);
      QKeyEvent up(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
      send(up);
    }
  }
  void KEY(uint32_t virtualKey) override {
    const int key = user::QtKeyOfVirtualKey(virtualKey);
    const QString text = key == Qt::Key_Return ? QStringLiteral("\r") : QString();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    send(down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    send(up);
  }
  void CHOOSE(const USUAL& value) override {
    if (_dialog && _choose) _choose(value);
  }
  bool PRESS(const std::string& caption) override {
    if (!_dialog) return false;
    for (QPushButton* b : _dialog->findChildren<QPushButton*>())
      if (b->isVisible() && plainCaption(b->text()).toStdString() == caption) {
        b->click();
        return true;
      }
    return false;
  }
  void CLOSE() override {
    if (_dialog) _dialog->close();
  }
  bool ISOPEN() const override { return _dialog && _dialog->isVisible(); }
  std::string FOCUSTEXT() const override {
    if (!_dialog) return {};
    if (auto* edit = qobject_cast<QLineEdit*>(_dialog->focusWidget())) return edit->text().toStdString();
    return {};
  }
  std::vector<std::string> LISTED() const override {
    std::vector<std::string> out;
    if (!_dialog) return out;
    for (QAbstractItemView* view : _dialog->findChildren<QAbstractItemView*>()) {
      if (!view->isVisible() || view->model() == nullptr) continue;
      const QModelIndex root = view->rootIndex();
      for (int r = 0; r < view->model()->rowCount(root); ++r)
        out.push_back(view->model()->index(r, 0, root).data().toString().toStdString());
      break;
    }
    return out;
  }
  bool SCREENSHOT(const std::string& pngFile) const override {
    return _dialog && _dialog->grab().toImage().save(QString::fromStdString(pngFile), "PNG");
  }

 private:
  // The dialog's widgets of a kind that show, top to bottom and left to right.
  template <class W>
  std::vector<W*> shown() const {
    std::vector<W*> found;
    if (!_dialog) return found;
    for (W* w : _dialog->findChildren<W*>())
      if (w->isVisible()) found.push_back(w);
    std::sort(found.begin(), found.end(), [this](W* a, W* b) {
      const QPoint pa = a->mapTo(_dialog, QPoint()), pb = b->mapTo(_dialog, QPoint());
      return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return found;
  }

  // A key goes to the field with the focus; a key that field leaves unused travels up to the
  // dialog, as on the desktop (Return presses the default button, Escape cancels).
  void send(QKeyEvent& e) {
    if (!_dialog) return;
    QWidget* target = _dialog->focusWidget();
    if (target == nullptr) target = _dialog;
    QCoreApplication::sendEvent(target, &e);
    user::PumpEvents();
  }

  QPointer<QDialog> _dialog;
  DIALOGKIND _kind;
  std::function<void(const USUAL&)> _choose;
};

}  // namespace

void SETDIALOGLANGUAGE(const std::string& code) {
  programLanguage() = code;
  // open dialogs and windows hear of the change from Qt and relabel themselves
  if (QCoreApplication::instance() != nullptr) gui::detail::InstallDesktopTranslations();
}

std::string DIALOGLANGUAGE() {
  if (programLanguage()) return twoLetterCode(*programLanguage());
  const std::string desktop = localeLanguage();
  return desktop == "C" || desktop == "POSIX" ? std::string() : desktop;
}

void SETDIALOGOBSERVER(DIALOGKIND kind, DIALOGOBSERVER observer) {
  if (observer) observers()[kind] = std::move(observer);
  else observers().erase(kind);
}

namespace gui::detail {

bool MayShowDialog(const char* what) {
  if (user::IsGuiThread()) return true;
  std::fprintf(stderr, "%s refused: asked for off the GUI thread\n", what);
  return false;
}

QWidget* OwnerWidget(user::HWND owner) {
  QWidget* widget = owner != nullptr ? user::WindowWidget(owner) : nullptr;
  return widget ? widget->window() : nullptr;
}

QWidget* OwnerWidget(OBJECT* owner) {
  auto* w = dynamic_cast<GUIWINDOW*>(owner);
  return w ? OwnerWidget(w->HANDLE()) : nullptr;
}

void InstallDesktopTranslations() {
  user::EnsureWidgetApplication();
  static std::string installed;
  static bool any = false;
  // Qt's own texts, and those of its help viewer for the labels of the help display
  static std::unique_ptr<QTranslator> translators[2];
  static const char* const catalogues[2] = {"qtbase_", "assistant_"};
  const std::string language = DIALOGLANGUAGE();
  if (any && language == installed) return;
  any = true;
  installed = language;
  for (std::size_t n = 0; n < 2; ++n) {
    if (translators[n]) QCoreApplication::removeTranslator(translators[n].get());
    translators[n] = std::make_unique<QTranslator>();
    // English needs no translation; a language Qt has no texts for keeps Qt's English ones
    if (!language.empty() && language != "en" &&
        translators[n]->load(QString::fromStdString(catalogues[n] + language),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QCoreApplication::installTranslator(translators[n].get());
  }
}

bool RunStandardDialog(QDialog& dialog, DIALOGKIND kind, OBJECT* owner,
                       std::function<void(const USUAL&)> choose) {
  return RunStandardDialog(dialog, kind, OwnerWidget(owner), std::move(choose));
}

bool RunStandardDialog(QDialog& dialog, DIALOGKIND kind, QWidget* parent,
                       std::function<void(const USUAL&)> choose) {
  if (!MayShowDialog("dialog")) return false;
  user::EnsureWidgetApplication();
  InstallDesktopTranslations();
  if (parent != nullptr) {
    dialog.setParent(parent, dialog.windowFlags() | Qt::Dialog);
    // a box asks what the program waits for in the middle of its work (the busy flag is up, the
    // other windows would take a click and do nothing): it stands over its owner and blocks every
    // window of the program, so a click on any of them brings the box up
    dialog.setWindowModality(kind == DIALOGKIND::BOX ? Qt::ApplicationModal : Qt::WindowModal);
  } else {
    dialog.setWindowModality(Qt::ApplicationModal);
  }
  auto it = observers().find(kind);
  if (it != observers().end()) {
    DIALOGOBSERVER observer = it->second;
    QPointer<QDialog> guard(&dialog);
    QTimer::singleShot(0, &dialog, [guard, kind, observer, choose]() {
      if (!guard) return;
      DIALOGUSERIMPL user(*guard, kind, choose);
      observer(user);
      // a dialog the observer left open would wait for a user who is not there
      if (guard && guard->isVisible()) guard->reject();
    });
  }
  // the window that was active (the owner) is active again when the call returns, as the
  // platform's dialogs leave it; the desktop would tell it only later, after the caller has
  // placed the focus. The desktop raises the window it activates: what the program had stacked
  // above it (a window it brought to the top for the task the dialog asks about) goes back above.
  const user::HWND before = parent != nullptr ? user::WidgetWindow(parent) : user::GetActiveWindow();
  const std::vector<user::HWND> above = user::WindowsAbove(before);
  // the input that comes after the answer follows once the caller has gone on with it
  const QMetaObject::Connection answered = QObject::connect(&dialog, &QDialog::finished, [] { user::HoldInput(); });
  const bool accepted = dialog.exec() == QDialog::Accepted;
  QObject::disconnect(answered);
  user::HandOnHeldInput();
  if (user::IsWindow(before)) {
    user::SetActiveWindow(before);
    for (user::HWND h : above)
      if (user::IsWindow(h) && user::IsWindowVisible(h))
        user::SetWindowPos(h, user::HWND_TOP, 0, 0, 0, 0, user::SWP_NOMOVE | user::SWP_NOSIZE | user::SWP_NOACTIVATE);
  }
  return accepted;
}

}  // namespace gui::detail
