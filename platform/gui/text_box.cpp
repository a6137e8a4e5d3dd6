#include "platform/gui/text_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <cstdio>
#include <utility>

namespace {

BOXOBSERVER& observer() {
  static BOXOBSERVER o;
  return o;
}

QMessageBox::Icon iconOf(uint32_t type) {
  switch (type & 0xF0) {
    case BOXICONERROR: return QMessageBox::Critical;
    case BOXICONQUESTION: return QMessageBox::Question;
    case BOXICONEXCLAMATION: return QMessageBox::Warning;
    case BOXICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

TEXTBOX::TEXTBOX(OBJECT* oOwner, std::string cCaption, std::string cText, uint32_t nType)
    : _oOwner(oOwner), _cCaption(std::move(cCaption)), _cText(std::move(cText)), _nType(nType) {}

int TEXTBOX::SHOW() {
  if (observer()) return observer()(*this);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    // No screen to show it on: the message must not be lost.
    std::fprintf(stderr, "%s: %s\n", _cCaption.c_str(), _cText.c_str());
    return 0;
  }
  QMessageBox box(iconOf(_nType), QString::fromStdString(_cCaption),
                  QString::fromStdString(_cText));
  if ((_nType & 0x0F) == BOXYESNO) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? BOXREPLYYES : BOXREPLYNO;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return BOXREPLYOK;
}

INFOBOX::INFOBOX(OBJECT* oOwner, std::string cCaption, std::string cText)
    : TEXTBOX(oOwner, std::move(cCaption), std::move(cText), BOXOK | BOXICONINFORMATION) {}

ERRORBOX::ERRORBOX(OBJECT* oOwner, std::string cText)
    : TEXTBOX(oOwner, "Error", std::move(cText), BOXOK | BOXICONERROR) {}

void SETBOXOBSERVER(BOXOBSERVER fObserver) { observer() = std::move(fObserver); }
