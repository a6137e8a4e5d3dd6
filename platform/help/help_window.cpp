/*
 * Builds the help window and its topic view over one HELPFILE held by reference, which must
 * outlive both. HELPBROWSER serves every resource from the file under chm: addresses, decoding
 * HTML by the encoding it names. HELPWINDOW fills the contents and index trees once at
 * construction, storing each item's topic path under PATHROLE. Item clicks, the search field and
 * links all end in SHOWTOPIC, which checks that the topic reads before setting the browser's
 * source; each history change then selects the matching contents item through SYNCCONTENTS.
 */
#include "platform/help/help_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSplitter>
#include <QStringDecoder>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <map>
#include <vector>

#include "platform/help/help_display.h"

namespace {

// Item data role holding a topic path; an item without one only groups its children.
constexpr int PATHROLE = Qt::UserRole;

// Topics name their encoding in a meta tag; a topic without one is taken as UTF-8.
QString decodeHtml(const std::string& bytes) {
  const QByteArray data = QByteArray::fromStdString(bytes);
  QStringDecoder decoder(QStringDecoder::encodingForHtml(data).value_or(QStringConverter::Utf8));
  // An encoding Qt names but cannot decode falls back to UTF-8.
  if (!decoder.isValid()) decoder = QStringDecoder(QStringConverter::Utf8);
  QString html = decoder.decode(data);
  // Qt's reader takes a linked style sheet only when the link names its type; HTML Help does
  // not need the type, so topics seldom give it
  static const QRegularExpression untypedLink(QStringLiteral("<link\\b(?![^>]*\\btype\\s*=)"),
                                              QRegularExpression::CaseInsensitiveOption);
  // Example: <link rel=stylesheet href=s.css> becomes <link type="text/css" rel=stylesheet
  // href=s.css>, while a link that already has type= is left as it is.
  html.replace(untypedLink, QStringLiteral("<link type=\"text/css\""));
  return html;
}

// Only chm: URLs, as URLOFTOPIC makes them, count as inside the file.
bool isInsideFile(const QUrl& url) { return url.scheme() == QLatin1String("chm"); }

// An address of a topic in a compiled help file (mk:@MSITStore:file.chm::/topic.htm,
// ms-its:file.chm::/topic.htm): the topic is read from our own file.
bool isCompiledHelpAddress(const QUrl& url) {
  // The address must also hold "::", since the topic path follows it; "its" is accepted as well as
  // the two schemes named above.
  const QString scheme = url.scheme();
  return (scheme == QLatin1String("mk") || scheme == QLatin1String("ms-its") || scheme == QLatin1String("its")) &&
         url.toString().contains(QLatin1String("::"));
}

// What a help topic may hand to the desktop's opener: web pages and e-mail addresses. A file:,
// smb: or any other address would have the desktop open a document or a program the topic names.
bool opensOutside(const QUrl& url) {
  const QString scheme = url.scheme();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

}  // namespace

// QTextBrowser follows no link itself; every click reaches HELPWINDOW::LINK through anchorClicked.
HELPBROWSER::HELPBROWSER(help::HELPFILE& file, QWidget* parent) : QTextBrowser(parent), _file(file) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
}

// Example: "/a.htm#sec" gives chm:/a.htm with the fragment "sec", so the path alone is looked up
// in the file.
QUrl HELPBROWSER::URLOFTOPIC(const std::string& path) {
  QUrl url;
  url.setScheme(QStringLiteral("chm"));
  const QString p = QString::fromStdString(path);
  const int hash = p.indexOf('#');
  url.setPath(hash < 0 ? p : p.left(hash));
  if (hash >= 0) url.setFragment(p.mid(hash + 1));
  return url;
}

QVariant HELPBROWSER::loadResource(int type, const QUrl& name) {
  // pictures and style sheets are named relative to their topic
  QUrl url = name;
  // A relative name resolves against the document's base URL, else the shown source: "img/p.gif"
  // in chm:/dir/t.htm becomes chm:/dir/img/p.gif.
  if (url.isRelative()) {
    const QUrl base = document()->baseUrl().isEmpty() ? source() : document()->baseUrl();
    url = base.resolved(name);
  }
  // Anything outside the file, a web picture included, loads as nothing.
  if (!isInsideFile(url)) return {};
  const auto data = _file.READ(url.path().toStdString());
  if (!data) return {};
  switch (type) {
    case QTextDocument::HtmlResource: return decodeHtml(*data);
    // Style sheets are read as UTF-8 whatever encoding the topic has.
    case QTextDocument::StyleSheetResource: return QString::fromUtf8(QByteArray::fromStdString(*data));
    default: return QByteArray::fromStdString(*data);  // pictures
  }
}

HELPWINDOW::HELPWINDOW(help::HELPFILE& file, QWidget* owner, const QString& title)
    : QWidget(owner, Qt::Window), _file(file) {
  // Closing only hides the window, so HELPDISPLAY keeps its pointer and SHOW can raise the window
  // again.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* row = new QHBoxLayout;
  BACK = new QToolButton(this);
  BACK->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  BACK->setText(QStringLiteral("Back"));
  BACK->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  BACK->setEnabled(false);
  FORWARD = new QToolButton(this);
  FORWARD->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
  FORWARD->setText(QStringLiteral("Forward"));
  FORWARD->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  FORWARD->setEnabled(false);
  row->addWidget(BACK);
  row->addWidget(FORWARD);
  row->addStretch();
  layout->addLayout(row);

  auto* split = new QSplitter(this);
  TABS = new QTabWidget(split);
  CONTENTS = new QTreeWidget;
  CONTENTS->setHeaderHidden(true);
  TABS->addTab(CONTENTS, QStringLiteral("Contents"));
  auto* indexPage = new QWidget;
  auto* indexLayout = new QVBoxLayout(indexPage);
  indexLayout->setContentsMargins(2, 2, 2, 2);
  SEARCH = new QLineEdit(indexPage);
  SEARCH->setPlaceholderText(QStringLiteral("Keyword"));
  INDEX = new QTreeWidget(indexPage);
  INDEX->setHeaderHidden(true);
  INDEX->setRootIsDecorated(true);
  indexLayout->addWidget(SEARCH);
  indexLayout->addWidget(INDEX);
  TABS->addTab(indexPage, QStringLiteral("Index"));
  BROWSER = new HELPBROWSER(_file, split);
  split->addWidget(TABS);
  split->addWidget(BROWSER);
  // The topic pane takes three times the tabs' share of extra space; 240 and 560 pixels are the
  // starting widths.
  split->setStretchFactor(1, 3);
  split->setSizes({240, 560});
  layout->addWidget(split, 1);
  STATUS = new QLabel(this);
  STATUS->setTextFormat(Qt::PlainText);  // a link's text is shown as written, never as markup
  STATUS->setWordWrap(true);
  STATUS->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(STATUS);
  resize(820, 600);

  connect(BACK, &QToolButton::clicked, BROWSER, &QTextBrowser::backward);
  connect(FORWARD, &QToolButton::clicked, BROWSER, &QTextBrowser::forward);
  connect(BROWSER, &QTextBrowser::backwardAvailable, BACK, &QToolButton::setEnabled);
  connect(BROWSER, &QTextBrowser::forwardAvailable, FORWARD, &QToolButton::setEnabled);
  connect(BROWSER, &QTextBrowser::anchorClicked, this, [this](const QUrl& u) { LINK(u); });
  // historyChanged covers Back and Forward as well as SHOWTOPIC, so the contents selection follows
  // the shown topic.
  connect(BROWSER, &QTextBrowser::historyChanged, this, [this] { SYNCCONTENTS(); });
  connect(BROWSER, &QTextBrowser::sourceChanged, STATUS, &QLabel::clear);  // Back and Forward too
  connect(CONTENTS, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* i, int) { OPENITEM(i); });
  connect(CONTENTS, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i, int) { OPENITEM(i); });
  connect(INDEX, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* i, int) { OPENITEM(i); });
  connect(INDEX, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i, int) { OPENITEM(i); });
  connect(SEARCH, &QLineEdit::textEdited, this, [this](const QString& t) { SEARCHINDEX(t); });
  // Return opens the current index item, which typing moves to the best match; with no current
  // item nothing opens.
  connect(SEARCH, &QLineEdit::returnPressed, this, [this] { OPENITEM(INDEX->currentItem()); });

  FILLCONTENTS();
  FILLINDEX();
}

void HELPWINDOW::FILLCONTENTS() {
  const auto& entries = _file.CONTENTS();
  if (!entries) return;
  std::vector<QTreeWidgetItem*> parents;  // the last item of each level
  for (const help::SITEMAPENTRY& e : *entries) {
    // A level more than one deeper than the last item's is clamped, so a jump from 0 to 3 nests
    // only one step; parents then keeps the items of levels 0 to level-1. Example: levels 0, 1, 1,
    // 0 give one root with two children and then a second root.
    const std::size_t level = std::min<std::size_t>(std::size_t(e.level), parents.size());
    parents.resize(level);
    auto* item = level == 0 ? new QTreeWidgetItem(CONTENTS) : new QTreeWidgetItem(parents.back());
    item->setText(0, QString::fromStdString(e.name));
    // The item opens the first Local that lies inside the file; with none, clicking it only
    // expands it.
    for (const std::string& l : e.locals)
      if (const std::string p = help::HELPFILE::TOPICPATH(l); !p.empty()) {
        item->setData(0, PATHROLE, QString::fromStdString(p));
        break;
      }
    parents.push_back(item);
  }
  CONTENTS->expandAll();
}

void HELPWINDOW::FILLINDEX() {
  const auto& index = _file.INDEX();
  if (!index) return;
  // a topic's name is its name in the contents, else its path
  std::map<std::string, QString> names;
  if (const auto& c = _file.CONTENTS())
    for (const help::SITEMAPENTRY& e : *c)
      for (const std::string& l : e.locals)
        names.emplace(help::HELPFILE::FOLD(help::HELPFILE::TOPICPATH(l)), QString::fromStdString(e.name));
  for (const help::INDEXENTRY& k : *index) {
    auto* item = new QTreeWidgetItem(INDEX);
    item->setText(0, QString::fromStdString(k.keyword));
    // A keyword with exactly one topic opens it directly; otherwise the keyword is a heading with
    // one child for each topic.
    if (k.topics.size() == 1) {
      item->setData(0, PATHROLE, QString::fromStdString(k.topics.front()));
      continue;
    }
    for (const std::string& t : k.topics) {
      auto* sub = new QTreeWidgetItem(item);
      const auto n = names.find(help::HELPFILE::FOLD(t));
      sub->setText(0, n != names.end() ? n->second : QString::fromStdString(t));
      sub->setData(0, PATHROLE, QString::fromStdString(t));
    }
  }
}

void HELPWINDOW::SEARCHINDEX(const QString& text) {
  // the first keyword that begins with the text, as the user types it
  const QString t = text.trimmed();
  for (int i = 0; i < INDEX->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = INDEX->topLevelItem(i);
    if (!t.isEmpty() && item->text(0).startsWith(t, Qt::CaseInsensitive)) {
      INDEX->setCurrentItem(item);
      INDEX->scrollToItem(item, QAbstractItemView::PositionAtTop);
      return;
    }
  }
}

// An item without a path but with children is expanded instead.
void HELPWINDOW::OPENITEM(QTreeWidgetItem* item) {
  if (item == nullptr) return;
  const QString path = item->data(0, PATHROLE).toString();
  if (!path.isEmpty()) SHOWTOPIC(path.toStdString());
  else if (item->childCount() > 0) item->setExpanded(true);
}

bool HELPWINDOW::SHOWTOPIC(const std::string& path) {
  const QUrl url = HELPBROWSER::URLOFTOPIC(path);
  // The topic must read before the source is set, so a missing topic leaves the page and the
  // history as they were.
  if (!_file.READ(url.path().toStdString())) return false;
  STATUS->clear();
  BROWSER->setSource(url, QTextDocument::HtmlResource);
  SYNCCONTENTS();
  return true;
}

void HELPWINDOW::LINK(const QUrl& link) {
  // A relative link resolves against the shown topic; shown keeps the link as written for the
  // status messages.
  const QUrl url = link.isRelative() ? BROWSER->source().resolved(link) : link;
  const QString shown = link.toString();
  if (isInsideFile(url) || isCompiledHelpAddress(url)) {
    std::string topic = url.path().toStdString();
    // For mk:, ms-its: and its addresses the path after "::" is taken from the whole address; for
    // chm: the fragment is kept so SHOWTOPIC can jump to it.
    if (!isInsideFile(url)) topic = help::HELPFILE::TOPICPATH(url.toString().toStdString());
    else if (url.hasFragment()) topic += "#" + url.fragment().toStdString();
    if (topic.empty() || !SHOWTOPIC(topic))
      STATUS->setText(QStringLiteral("The link \"%1\" leads to no topic of this help file.").arg(shown));
    return;
  }
  if (!opensOutside(url)) {
    STATUS->setText(QStringLiteral("The link \"%1\" was not opened: the help opens only its own topics, "
                                   "web pages (http, https) and e-mail addresses (mailto).").arg(shown));
    return;
  }
  STATUS->clear();
  HELPDISPLAY::OPENURL(url.toString().toStdString());
}

// Selects the first item whose path equals the shown topic regardless of case, with the tree's
// signals blocked; when nothing matches, the selection stays as it was.
void HELPWINDOW::SYNCCONTENTS() {
  const std::string topic = help::HELPFILE::FOLD(TOPIC());
  QTreeWidgetItemIterator it(CONTENTS);
  for (; *it != nullptr; ++it) {
    if (help::HELPFILE::FOLD((*it)->data(0, PATHROLE).toString().toStdString()) == topic) {
      const QSignalBlocker block(CONTENTS);
      CONTENTS->setCurrentItem(*it);
      return;
    }
  }
}

void HELPWINDOW::SHOWCONTENTSTAB() { TABS->setCurrentIndex(0); }

void HELPWINDOW::SHOWINDEXTAB(const std::string& search) {
  TABS->setCurrentIndex(1);
  // setText does not fire textEdited, so the search is run here.
  SEARCH->setText(QString::fromStdString(search));
  SEARCHINDEX(SEARCH->text());
  SEARCH->setFocus();
}

std::string HELPWINDOW::TOPIC() const {
  const QUrl s = BROWSER->source();
  // A source outside chm:, or none yet, gives "".
  return isInsideFile(s) ? s.path().toStdString() : std::string();
}

void HELPWINDOW::RAISE() {
  // A minimized window is restored; otherwise show() maps a hidden one.
  if (isMinimized()) showNormal();
  else show();
  raise();
  activateWindow();
}
