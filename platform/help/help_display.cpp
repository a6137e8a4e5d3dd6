/*
 * Turns a keyword request into a shown help topic. SHOW loads the help file once through LOAD,
 * picks a topic and a tab from the kind and the folded keyword, builds the window on first use and
 * tells it what to show. The window keeps a reference to the HELPFILE in _help, so DESTROY deletes
 * the window before resetting the file. Failures after the thread check go through ERROR, which
 * shows a box on the owner and yields false. Web links leave through OPENURL, whose opener is one
 * process-wide function.
 */
#include "platform/help/help_display.h"

#include <QTabWidget>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <cstdio>

#include "platform/gui/gui_window.h"
#include "platform/gui/text_box.h"
#include "platform/help/help_window.h"
#include "platform/user/message.h"
#include "platform/user/wnd.h"

// A QPointer, so WINDOW() reads null once the window is deleted by anyone, not only by DESTROY.
struct HELPDISPLAY::WINDOWREF {
  QPointer<HELPWINDOW> window;
};

namespace {

// A function-local static shared by every display; while it holds an empty function, OPENURL falls
// back to the desktop.
HELPDISPLAY::URLOPENER& urlOpener() {
  static HELPDISPLAY::URLOPENER o;
  return o;
}

// The top-level widget of the owner's window, which the help window stays in front of.
QWidget* ownerWidget(OBJECT* owner) {
  // Null when the owner is no GUIWINDOW, or has no handle or outer widget yet; the help window is
  // then created without a parent.
  auto* w = dynamic_cast<GUIWINDOW*>(owner);
  if (w == nullptr || w->HANDLE() == nullptr) return nullptr;
  user::detail::Wnd* wnd = user::detail::Get(w->HANDLE());
  if (wnd == nullptr || wnd->outer == nullptr) return nullptr;
  return wnd->outer->window();
}

}  // namespace

HELPDISPLAY::HELPDISPLAY(std::string file, OBJECT* owner)
    : _file(std::move(file)), _owner(owner), _window(std::make_unique<WINDOWREF>()) {}

// DESTROY removes the window before _help goes, since the window refers to the file.
HELPDISPLAY::~HELPDISPLAY() { DESTROY(); }

HELPWINDOW* HELPDISPLAY::WINDOW() const { return _window->window.data(); }

std::string HELPDISPLAY::TOPIC() const {
  const HELPWINDOW* w = WINDOW();
  return w != nullptr ? w->TOPIC() : std::string();
}

std::string HELPDISPLAY::PANE() const {
  const HELPWINDOW* w = WINDOW();
  if (w == nullptr) return {};
  // Tab 1 is the index page, which the window adds second; any other index counts as contents.
  return w->TABS->currentIndex() == 1 ? "index" : "contents";
}

void HELPDISPLAY::SETURLOPENER(URLOPENER opener) { urlOpener() = std::move(opener); }

void HELPDISPLAY::OPENURL(const std::string& url) {
  if (urlOpener()) {
    urlOpener()(url);
    return;
  }
  // the desktop's opener starts the browser directly, never through a shell
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

bool HELPDISPLAY::ERROR(const std::string& text) {
  ERRORBOX(_owner, text).SHOW();
  return false;
}

bool HELPDISPLAY::LOAD() {
  // A file already open is kept; a failed open leaves _help null, so the next SHOW tries again.
  if (_help && _help->ISOPEN()) return true;
  _help = std::make_unique<help::HELPFILE>();
  if (!_help->OPEN(_file)) {
    _help.reset();
    return ERROR("The help file \"" + _file + "\" is missing or damaged.");
  }
  return true;
}

bool HELPDISPLAY::SHOW(const std::string& keyword, const SYMBOL& kind) {
  // Widgets may only be made on the GUI thread, so a request from elsewhere is refused with a line
  // on stderr and no box.
  if (!user::IsGuiThread()) {
    std::fprintf(stderr, "HELPDISPLAY: help asked for off the GUI thread was refused: %s\n",
                 keyword.c_str());
    return false;
  }
  user::detail::EnsureApplication();
  if (!LOAD()) return false;
  help::HELPFILE& h = *_help;
  // Keywords compare case-insensitively: "HelpContents" and "HELPCONTENTS" both fold to
  // "helpcontents".
  const std::string folded = help::HELPFILE::FOLD(keyword);
  std::string topic;
  enum { TOPIC, CONTENTS, INDEX } tab = TOPIC;
  std::string search;
  if (kind.name == "ALINK" || kind.name == "KLINK") {
    topic = h.ALINK(keyword);
    if (topic.empty())
      return ERROR("The help file \"" + _file + "\" has no topic for the keyword \"" + keyword + "\".");
  } else if (folded == "helpcontents") {
    if (!h.CONTENTS())
      return ERROR("The contents of the help file \"" + _file + "\" are missing or damaged.");
    topic = h.DEFAULTTOPIC();
    tab = CONTENTS;
  } else if (folded == "helpindex") {
    if (!h.INDEX())
      return ERROR("The index of the help file \"" + _file + "\" is missing or damaged.");
    tab = INDEX;
  } else {
    if (!h.INDEX())
      return ERROR("The index of the help file \"" + _file + "\" is missing or damaged.");
    // The first index entry whose folded keyword matches and that offers a topic wins, and its
    // first topic is shown.
    for (const help::INDEXENTRY& k : *h.INDEX())
      if (help::HELPFILE::FOLD(k.keyword) == folded && !k.topics.empty()) {
        topic = k.topics.front();
        break;
      }
    if (topic.empty())
      return ERROR("The help file \"" + _file + "\" has no topic for the keyword \"" + keyword + "\".");
    tab = INDEX;
    search = keyword;
  }

  // The window is built once and reused; with a parent it starts 40 pixels right of and below the
  // parent's top-left corner.
  HELPWINDOW* w = WINDOW();
  if (w == nullptr) {
    QString title = QString::fromStdString(h.TITLE());
    if (title.isEmpty()) title = QFileInfo(QString::fromStdString(_file)).completeBaseName();
    w = new HELPWINDOW(h, ownerWidget(_owner), title);
    _window->window = w;
    if (QWidget* o = w->parentWidget()) w->move(o->geometry().topLeft() + QPoint(40, 40));
  }
  if (tab == CONTENTS) w->SHOWCONTENTSTAB();
  if (tab == INDEX) w->SHOWINDEXTAB(search);
  // On the index tab without a topic, a window already showing a topic keeps it; a fresh window
  // shows the default topic.
  if (topic.empty() && w->TOPIC().empty()) topic = h.DEFAULTTOPIC();
  if (!topic.empty() && !w->SHOWTOPIC(topic))
    return ERROR("The help file \"" + _file + "\" cannot show the topic \"" + topic + "\".");
  w->RAISE();
  return true;
}

void HELPDISPLAY::DESTROY() {
  // The window is deleted before the file it refers to is reset.
  if (_window && _window->window) delete _window->window.data();
  if (_window) _window->window = nullptr;
  _help.reset();
}
