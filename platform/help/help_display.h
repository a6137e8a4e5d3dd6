#pragma once
// HELPDISPLAY: shows a compiled HTML help file in a window of ours, owned by the display's owner:
// the contents tree, the index with its search field, the topic (its links, pictures and styles
// read from the file; web links open in the desktop's browser), Back and Forward. One window per
// display: SHOW raises it, DESTROY closes it.
//
// SHOW(keyword, #ALINK) opens the topic registered under an A-keyword. Without a kind,
// "HelpContents" opens the contents at the default topic, "HelpIndex" the index, and any other
// keyword is looked up in the index. A help file that is missing or damaged, an unknown keyword,
// or malformed contents or index give an error box naming the file or the keyword, and FALSE.
#include <functional>
#include <memory>
#include <string>

#include "platform/help/help_file.h"
#include "platform/sys/usual.h"

class HELPWINDOW;

class HELPDISPLAY : public OBJECT {
 public:
  HELPDISPLAY(std::string file, OBJECT* owner);
  ~HELPDISPLAY() override;
  HELPDISPLAY(const HELPDISPLAY&) = delete;
  HELPDISPLAY& operator=(const HELPDISPLAY&) = delete;
  const char* CLASSNAME() const override { return "HELPDISPLAY"; }

  // The display reads compiled HTML help only; the switch is kept for the callers that set it.
  void ENABLEHTMLHELP(bool on) { _htmlHelp = on; }
  bool ISHTMLHELP() const { return _htmlHelp; }

  // TRUE when a topic (or the index) was shown.
  bool SHOW(const std::string& keyword, const SYMBOL& kind = SYMBOL());
  void DESTROY();

  const std::string& FILE() const { return _file; }
  OBJECT* OWNER() const { return _owner; }
  // The window while it is open (null before the first SHOW and after DESTROY).
  HELPWINDOW* WINDOW() const;
  // The path inside the help file of the topic the window shows ("" while none is shown).
  std::string TOPIC() const;
  // The pane beside the topic that the window shows: "contents" or "index" ("" while no window
  // is open).
  std::string PANE() const;

  // Where web links go: the desktop's opener; tests put a recorder in its place (null restores
  // the opener).
  using URLOPENER = std::function<void(const std::string& url)>;
  static void SETURLOPENER(URLOPENER opener);
  static void OPENURL(const std::string& url);

 private:
  bool ERROR(const std::string& text);
  bool LOAD();

  std::string _file;
  OBJECT* _owner;
  bool _htmlHelp = false;
  std::unique_ptr<help::HELPFILE> _help;
  struct WINDOWREF;
  std::unique_ptr<WINDOWREF> _window;
};
