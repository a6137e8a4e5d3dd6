#pragma once
// The built program on a desktop of its own, driven from outside as a user drives it: a fresh
// home per test, the program started as a separate process on the test's X server (with or
// without a window manager), and the user's actions on its windows at the places the dialog
// templates give them. Everything is checked through what the X server says.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/x_desktop.h"
#include "support/temp_dir.h"

namespace tsmtest {

// The caption of the program's main window.
std::string mainWindowName();

// The program's texts as its language files give them ("eng", "ger").
std::string languageText(const std::string& language, const std::string& section, const std::string& key);

// A window position as the program stores it (x and y of the lower-left corner counted upward from
// the screen's lower-left corner, width, height; five digits each) and the screen rectangle it
// stands for.
std::string positionString(int x, int yUp, int width, int height);
XRect rectOfPosition(const std::string& stored, int screenHeight);

// The folder in the build tree the desktop tests leave their screenshots in (made on demand).
std::string screenshotFolder();
// The running test's name as a file name ("Suite.Name", a parameterised test's slashes made underscores).
std::string testFileName();

class DesktopTest : public ::testing::Test {
 protected:
  ~DesktopTest() override;

  // Starts the desktop (skips the test when it cannot be had).
  void startDesktop(bool windowManager = true);
  // Lines of the INI file the program starts with (its [Config] section among them); the test's
  // defaults first: English, no long greeting (unless asked for), no question before quitting.
  void writeSettings(const std::string& moreLines = "", bool withGreeting = false);
  // Starts the program and waits for its main window. Without file rights, a read-only folder
  // refuses the program also when the tests run as root.
  void launchProgram(bool withoutFileRights = false);
  // The two halves of it: the program started, and its main window awaited.
  void spawnProgram(bool withoutFileRights = false);
  void awaitMainWindow();
  // ... and then for the tool form in it, after the start pause.
  void startProgram(bool withoutFileRights = false);
  // The tool form shows in the main window (its analysis slot shows the user's colour 2).
  bool formShows();
  // The main window's client area below its menu bar, on the screen.
  XRect mainCanvas();
  // The top-left corner of the tool form's first group box with the start of its caption, on the
  // screen: the form's canvas paints it (while a border drag runs it shows one bare colour).
  XRect formCorner();
  // Closes the main window as the close box does and waits until the program has ended.
  void quitProgram();
  bool programRunning();
  // Holds the program (it deals with nothing the desktop sends it until it goes on), as a program
  // the machine keeps busy, and lets it go on.
  void pauseProgram(bool paused);

  XDesktop& x() { return *desktop_; }
  XWindow mainWindow() const { return main_; }
  int programId() const { return int(program_); }
  const TempDir& folder() const { return folder_; }
  std::string userFolder() const;  // the program's user folder (INI file, UserData/)
  std::string iniText() const;
  std::string protocolText() const;

  // ---- windows
  // Another program places the window's frame at `frame` through the window manager, as a tool
  // that arranges windows does (a size and a move of the client window), and the program has heard
  // of it.
  void placeByAnotherProgram(XWindow w, const XRect& frame);
  // ... whether the program has heard of it or not.
  void placeQuietly(XWindow w, const XRect& frame);
  // Waits for a viewable top-level window of the program satisfying the test; 0 after the time.
  XWindow waitWindow(const std::function<bool(XWindow)>& test, int timeoutMs = XDesktop::kSafetyNetMs);
  XWindow waitWindowNamed(const std::string& name, int timeoutMs = XDesktop::kSafetyNetMs);
  bool waitGone(XWindow w, int timeoutMs = XDesktop::kSafetyNetMs);
  // The program's viewable top-level windows, from the top down (name and frame), for a message.
  std::string programWindows();
  // The main window offers its minimise and close boxes (the form is not locked by a run).
  bool mainUnlocked();
  int lockChanges() { return x().propertyChanges(main_, "_MOTIF_WM_HINTS"); }

  // Returns once the program has drawn what the server sent it so far: the parts of its windows
  // uncovered by a window that went away among them.
  void awaitDrawn();
  // A screenshot into the screenshot folder once the program has drawn what the server sent it.
  bool screenshot(const std::string& fileName);
  // ... of a part of the screen.
  bool screenshot(const std::string& fileName, const XRect& part);
  // For a check that failed: the screen as it is at this very moment (or as a picture read a moment
  // ago shows it), written into the screenshot folder under the test's name and what the check
  // looked at; the file's path, or why there is none.
  std::string screenNow(const std::string& what);
  std::string screenNow(const std::string& what, const std::vector<uint32_t>& screen);

  // ---- the user's actions
  // A click on an empty part of a window's client area (the main window: its menu bar right of
  // the menus; others: the top-left corner of the client area).
  void clickOn(XWindow w);
  // A click on a control of the tool form, by its id in the form's template.
  void clickForm(int id);
  // Where a control of the tool form stands on the screen, by its id in the form's template.
  XRect formItem(int id);
  // The pictures of the four bound edits of the area extraction, once the program has drawn what
  // it was sent; and the check that they look as they did: their caption words are their only
  // labels, and nothing but the user's typing or leaving an edit may write over them.
  std::vector<std::vector<uint32_t>> boundEdits();
  void expectBoundEditsAsBefore(const std::vector<std::vector<uint32_t>>& before);
  // A click on a control of a dialog made from the named template.
  void clickDialogItem(XWindow dialog, const std::string& templateName, int id);
  // The first menu of the main window's bar (the Program menu) opened by a click, then its entry
  // `downs` steps down chosen with the keys (separators are passed over).
  void openProgramMenuEntry(int downs);
  // ... its first entry: "Language..." (the same place in every language).
  void openLanguageDialog() { openProgramMenuEntry(1); }
  // The file dialog of a chooser: the button clicked (the question whether to replace the file a
  // slot holds answered Yes), the name typed (nothing typed keeps the proposed name), the dialog
  // confirmed; waits until the choice is done.
  void chooseFile(int chooserId, const std::string& typedName);
  // A run started by a Start button (or anything else that runs an operation): a repeat question
  // is answered Yes; returns when the form is unlocked again after the run.
  void runOperation(const std::function<void()>& start);
  // An analysis of the sample grid BETA2007.gsb, chosen and started through the form as a user
  // does; the analysis window (0 when none came up).
  XWindow analyseSample();
  // A question box of the program: a modal window with the product's name as its caption.
  bool isQuestion(XWindow w);
  // Answers the question that is open with its default button (Yes).
  void answerQuestion(XWindow question);

 private:
  // ... and the picture of the whole screen they were cut from.
  std::vector<std::vector<uint32_t>> boundEdits(std::vector<uint32_t>& screen);
  std::vector<uint32_t> boundScreen_;  // the screen the last pictures of the edits were cut from

  TempDir folder_;
  std::unique_ptr<XDesktop> desktop_;
  pid_t program_ = -1;
  XWindow main_ = 0;
};

}  // namespace tsmtest
