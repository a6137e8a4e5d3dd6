#include "platform/gui/standard_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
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
std::string desktopLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) {
      std::string v(value);
      const std::size_t cut = v.find_first_of("_.@");
      return v.substr(0, cut);
    }
  return {};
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
    std::vector<QAbstractButton*> found;
    if (_dialog)
      for (QPushButton* b : _dialog->findChildren<QPushButton*>())
        if (b->isVisible()) found.push_back(b);
    std::sort(found.begin(), found.end(), [this](QAbstractButton* a, QAbstractButton* b) {
      const QPoint pa = a->mapTo(_dialog, QPoint()), pb = b->mapTo(_dialog, QPoint());
      return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    std::vector<std::string> out;
    for (QAbstractButton* b : found) out.push_back(plainCaption(b->text()).toStdString());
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
  static std::unique_ptr<QTranslator> translator;
  const std::string language = desktopLanguage();
  if (translator && language == installed) return;
  if (translator) QCoreApplication::removeTranslator(translator.get());
  translator = std::make_unique<QTranslator>();
  installed = language;
  // English needs no translation; an unknown language keeps Qt's English texts
  if (!language.empty() && language != "en" && language != "C" && language != "POSIX" &&
      translator->load(QString::fromStdString("qtbase_" + language),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator.get());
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
    dialog.setWindowModality(Qt::WindowModal);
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
  // placed the focus
  const user::HWND before = parent != nullptr ? user::WidgetWindow(parent) : user::GetActiveWindow();
  const bool accepted = dialog.exec() == QDialog::Accepted;
  if (user::IsWindow(before)) user::SetActiveWindow(before);
  return accepted;
}

}  // namespace gui::detail
