#pragma once
// The window of a help display: a tool row with Back and Forward, the contents and the index on
// tabs at the left (the index with its search field), the topic at the right, a status line at
// the bottom. Topics, pictures and style sheets are read from the help file; a link into the file
// opens its topic, a web or e-mail link (http, https, mailto) goes to the desktop's opener, and
// every other link is refused with a word in the status line.
#include <QTextBrowser>
#include <QWidget>
#include <string>

#include "platform/help/help_file.h"

class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The topic view: resources come from the help file, addressed as chm:/path.
class HELPBROWSER : public QTextBrowser {
 public:
  HELPBROWSER(help::HELPFILE& file, QWidget* parent);
  QVariant loadResource(int type, const QUrl& name) override;
  // A link's address inside the file, "" for an outside one.
  static QUrl URLOFTOPIC(const std::string& path);

 private:
  help::HELPFILE& _file;
};

class HELPWINDOW : public QWidget {
 public:
  HELPWINDOW(help::HELPFILE& file, QWidget* owner, const QString& title);

  // Shows a topic of the file ("/a.htm", a fragment allowed); FALSE when it cannot be read.
  bool SHOWTOPIC(const std::string& path);
  void SHOWCONTENTSTAB();
  // The index tab with the search field set to the text (its best keyword selected).
  void SHOWINDEXTAB(const std::string& search = {});
  // The shown topic's path inside the file ("" for none).
  std::string TOPIC() const;
  // Brings the window to the front.
  void RAISE();

  QToolButton* BACK = nullptr;
  QToolButton* FORWARD = nullptr;
  QTabWidget* TABS = nullptr;
  QTreeWidget* CONTENTS = nullptr;
  QLineEdit* SEARCH = nullptr;
  QTreeWidget* INDEX = nullptr;
  HELPBROWSER* BROWSER = nullptr;
  // Why the last link was not followed; empty while a topic shows as asked.
  QLabel* STATUS = nullptr;

 private:
  void FILLCONTENTS();
  void FILLINDEX();
  void SEARCHINDEX(const QString& text);
  void OPENITEM(QTreeWidgetItem* item);
  void LINK(const QUrl& url);
  void SYNCCONTENTS();

  help::HELPFILE& _file;
};
