// The dialogs the main window owns centre themselves over it when they are made, wherever the main
// window stands: the language, colour and file-tools dialogs and the window output dialog. Their
// origin counts from the lower-left corner of the main window's canvas (its client area below the
// menu bar, above the status bar) on the screen; the centre is half the main window's outer width
// and half of its outer height less a caption's height.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/dlg_editor.h"
#include "app/shell/dlg_farben.h"
#include "app/shell/dlg_sprache.h"
#include "app/shell/win_shell_basis.h"
#include "app/views/dlg_fen_out.h"
#include "dialog_fixture.h"
#include "platform/user/message.h"
#include "platform/user/user.h"

namespace {

using Edges = std::array<int, 4>;  // left, top, right, bottom on the screen

Edges screenEdgesOf(user::HWND h) {
  user::RECT r{};
  user::GetWindowRect(h, &r);
  return Edges{int(r.left), int(r.top), int(r.right), int(r.bottom)};
}

// Where a window of the size stands centred over the main window, by the rule.
Edges centredOverMainWindow(WINSHELL& shell, int width, int height) {
  const Edges outer = screenEdgesOf(shell.HANDLE());
  const int ownerWidth = outer[2] - outer[0], ownerHeight = outer[3] - outer[1];
  const int caption = user::GetSystemMetrics(user::SM_CYCAPTION);
  const int x = int(std::lround(ownerWidth / 2.0) - std::lround(width / 2.0));
  const int y = int(std::lround((ownerHeight - caption) / 2.0) - std::lround(height / 2.0));
  // the canvas: the client area below the menu bar, less the status bar along its lower edge
  user::RECT client{};
  user::GetClientRect(shell.CANVASHANDLE(), &client);
  user::POINT corner{0, 0};
  user::ClientToScreen(shell.CANVASHANDLE(), &corner);
  const int bar = shell.STATUSBAROBJECT() != nullptr && shell.STATUSBAROBJECT()->ISVISIBLE()
                      ? shell.STATUSBAROBJECT()->SIZE().HEIGHT
                      : 0;
  const int left = int(corner.x) + x, bottom = int(corner.y) + int(client.bottom) - bar - y;
  return Edges{left, bottom - height, left + width, bottom};
}

TEST(MainWindowDialogs, EachStandsCentredOverTheMainWindowWhereverItStands) {
  tsmtest::ShellWindow window;
  WINSHELL& shell = *window.shell;
  shell.SHOW();
  user::PumpEvents();
  const std::vector<std::pair<std::string, std::function<std::unique_ptr<GUIWINDOW>()>>> dialogs = {
      {"language", [&] { return std::make_unique<DLGSPRACHE>(&shell); }},
      {"colours", [&] { return std::make_unique<DLGFARBEN>(&shell); }},
      {"file tools", [&] { return std::make_unique<DLGEDITOR>(&shell); }},
      {"output of windows", [&] { return std::make_unique<DLGFENOUT>(&shell, FENOUT_DRUCKERGEBNIS); }},
  };
  for (const Edges& place : {Edges{40, 30, 836, 708}, Edges{470, 320, 1266, 998}, Edges{200, 0, 996, 678}}) {
    user::MoveWindow(shell.HANDLE(), place[0], place[1], place[2] - place[0], place[3] - place[1], user::FALSE);
    user::PumpEvents();
    ASSERT_EQ(screenEdgesOf(shell.HANDLE()), place);
    for (const auto& [what, make] : dialogs) {
      SCOPED_TRACE(what + ", the main window at " + std::to_string(place[0]) + "," + std::to_string(place[1]));
      const std::unique_ptr<GUIWINDOW> dialog = make();
      ASSERT_NE(dialog->HANDLE(), nullptr);
      const Edges shown = screenEdgesOf(dialog->HANDLE());
      EXPECT_EQ(shown, centredOverMainWindow(shell, shown[2] - shown[0], shown[3] - shown[1]));
      dialog->DESTROY();
    }
  }
}

}  // namespace
