/*
 * Shows message boxes through Qt's QMessageBox, built from platform box type bits: the low four
 * bits choose the buttons and the next four choose the icon and the sound. SHOW first refuses a
 * call off the GUI thread. It then lets an installed observer answer instead, and falls back to
 * standard error when no QApplication runs. Each button it adds keeps the platform reply it stands
 * for, so the clicked button maps back to that reply. A box closed any other way answers the
 * escape reply. BOXBUTTONCAPTION gives German or English captions according to the user's
 * language.
 */
#include "platform/gui/text_box.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/gui/standard_dialog_run.h"
#include "platform/sys/computer.h"
#include "platform/sys/sound.h"
#include "platform/user/message.h"

namespace {

// A function-local static, so the observer exists before any box asks for it; it stays empty until
// SETBOXOBSERVER sets one.
BOXOBSERVER& observer() {
  static BOXOBSERVER o;
  return o;
}

struct BUTTONCAPTION {
  int id;
  const char* english;
  const char* german;
};
// What the desktop writes on the standard buttons of its message boxes.
constexpr BUTTONCAPTION BUTTONCAPTIONS[] = {
    {BOXREPLYOK, "OK", "OK"},           {BOXREPLYCANCEL, "Cancel", "Abbrechen"},
    {BOXREPLYABORT, "Abort", "Abbrechen"}, {BOXREPLYRETRY, "Retry", "Wiederholen"},
    {BOXREPLYIGNORE, "Ignore", "Ignorieren"}, {BOXREPLYYES, "Yes", "Ja"},
    {BOXREPLYNO, "No", "Nein"},         {9, "Help", "Hilfe"},
};
// Compared with the primary language part of the user's language identifier.
constexpr uint16_t LANG_GERMAN = 0x07;

// The buttons of each box type (bits 0-3), left to right; an unknown type has OK alone.
std::vector<int> buttonsOf(uint32_t type) {
  // Only bits 0 to 3 count; e.g. BOXYESNO | BOXICONQUESTION (0x24) gives Yes, No.
  switch (type & 0x0F) {
    case BOXOKCANCEL: return {BOXREPLYOK, BOXREPLYCANCEL};
    case BOXABORTRETRYIGNORE: return {BOXREPLYABORT, BOXREPLYRETRY, BOXREPLYIGNORE};
    case BOXYESNOCANCEL: return {BOXREPLYYES, BOXREPLYNO, BOXREPLYCANCEL};
    case BOXYESNO: return {BOXREPLYYES, BOXREPLYNO};
    case BOXRETRYCANCEL: return {BOXREPLYRETRY, BOXREPLYCANCEL};
    default: return {BOXREPLYOK};
  }
}

// Escape and the close box: Cancel, else No, else a lone OK.
int escapeReplyOf(const std::vector<int>& buttons) {
  // Yes/No/Cancel escapes to Cancel and Yes/No to No; Abort/Retry/Ignore gives 0, since it has
  // neither button and more than one button.
  for (int wanted : {BOXREPLYCANCEL, BOXREPLYNO})
    for (int b : buttons)
      if (b == wanted) return b;
  return buttons.size() == 1 ? buttons.front() : 0;
}

QMessageBox::Icon iconOf(uint32_t type) {
  // Bits 4 to 7; any other value, including none, gives no icon.
  switch (type & 0xF0) {
    case BOXICONERROR: return QMessageBox::Critical;
    case BOXICONQUESTION: return QMessageBox::Question;
    case BOXICONEXCLAMATION: return QMessageBox::Warning;
    case BOXICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// The system sound a box of that icon makes as it opens.
const char* soundOf(uint32_t type) {
  switch (type & 0xF0) {
    case BOXICONERROR: return "SystemHand";
    case BOXICONQUESTION: return "SystemQuestion";
    case BOXICONEXCLAMATION: return "SystemExclamation";
    case BOXICONINFORMATION: return "SystemAsterisk";
    default: return "SystemDefault";
  }
}

}  // namespace

std::string BOXBUTTONCAPTION(int id) {
  // The low ten bits are the primary language; every language other than German gets the English
  // captions.
  const bool german = (sys::GetUserDefaultLangID() & 0x3FF) == LANG_GERMAN;
  for (const BUTTONCAPTION& c : BUTTONCAPTIONS)
    if (c.id == id) return german ? c.german : c.english;
  // Identifiers without a table entry give an empty string.
  return {};
}

TEXTBOX::TEXTBOX(OBJECT* oOwner, std::string cCaption, std::string cText, uint32_t nType)
    : _oOwner(oOwner), _cCaption(std::move(cCaption)), _cText(std::move(cText)), _nType(nType) {}

int TEXTBOX::SHOW() {
  // This is checked before the observer, so an observer never sees a box asked for off the GUI
  // thread.
  if (!user::IsGuiThread()) {
    // one line, that says why and keeps the message
    std::fprintf(stderr, "message box refused: asked for off the GUI thread: %s: %s\n", _cCaption.c_str(),
                 _cText.c_str());
    return 0;
  }
  // The observer's answer is returned as it is; no box is built and no sound plays.
  if (observer()) return observer()(*this);
  // A plain QCoreApplication has no widgets, so the cast tells a GUI application from a console
  // one.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    // No screen to show it on: the message must not be lost.
    std::fprintf(stderr, "%s: %s\n", _cCaption.c_str(), _cText.c_str());
    return 0;
  }
  gui::detail::InstallDesktopTranslations();
  QMessageBox box(iconOf(_nType), QString::fromStdString(_cCaption), QString::fromStdString(_cText),
                  QMessageBox::NoButton);
  // Plain text, so characters that look like markup show literally.
  box.setTextFormat(Qt::PlainText);
  const std::vector<int> replies = buttonsOf(_nType);
  std::vector<std::pair<QAbstractButton*, int>> buttons;
  for (int reply : replies) {
    // Yes, OK and Retry accept, No takes the no role, and Cancel, Abort and Ignore reject.
    const QMessageBox::ButtonRole role =
        reply == BOXREPLYYES || reply == BOXREPLYOK || reply == BOXREPLYRETRY ? QMessageBox::AcceptRole
        : reply == BOXREPLYNO                                                ? QMessageBox::NoRole
                                                                             : QMessageBox::RejectRole;
    QPushButton* b = box.addButton(QString::fromStdString(BOXBUTTONCAPTION(reply)), role);
    // Each button is paired with its reply so the clicked button can be mapped back after the box
    // closes.
    buttons.emplace_back(b, reply);
  }
  // The leftmost button is the default; `replies` is never empty, since buttonsOf gives at least
  // OK.
  box.setDefaultButton(static_cast<QPushButton*>(buttons.front().first));
  const int escapeReply = escapeReplyOf(replies);
  // With escapeReply 0 no escape button is set.
  for (auto& [b, reply] : buttons)
    if (reply == escapeReply) box.setEscapeButton(b);
  // a long text wraps within the screen instead of widening the box beyond it
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // Finds Qt's label by its object name; when it is not found, the box keeps its default
    // wrapping.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      label->setWordWrap(true);
      // Three quarters of the available screen width, but at least 200 pixels; e.g. 1920 gives
      // 1440.
      label->setMaximumWidth(std::max(200, screen->availableGeometry().width() * 3 / 4));
    }
  }
  // Played asynchronously, so the sound does not hold up the box.
  sys::PlaySound(soundOf(_nType), sys::SND_ALIAS | sys::SND_ASYNC);
  gui::detail::RunStandardDialog(box, DIALOGKIND::BOX, _oOwner);
  for (auto& [b, reply] : buttons)
    if (box.clickedButton() == b) return reply;
  return escapeReply;
}

INFOBOX::INFOBOX(OBJECT* oOwner, std::string cCaption, std::string cText)
    : TEXTBOX(oOwner, std::move(cCaption), std::move(cText), BOXOK | BOXICONINFORMATION) {}

ERRORBOX::ERRORBOX(OBJECT* oOwner, std::string cText)
    : TEXTBOX(oOwner, "Error", std::move(cText), BOXOK | BOXICONERROR) {}

// Replaces any earlier observer; an empty function makes SHOW use the screen again.
void SETBOXOBSERVER(BOXOBSERVER fObserver) { observer() = std::move(fObserver); }
