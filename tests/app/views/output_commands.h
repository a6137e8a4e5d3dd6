#pragma once
// The main window's output commands run as a person runs them: the rows checked in the output
// dialog, the picture format chosen, Output pressed, and the folder dialog answered.
#include <functional>
#include <string>
#include <vector>

#include "../shell/dialog_fixture.h"
#include "app/views/dlg_fen_out.h"
#include "platform/gui/late_bind.h"
#include "platform/gui/standard_dialog.h"

namespace tsmtest {

// The folder dialog's user who goes into the folder and confirms; "" cancels the dialog.
inline DIALOGOBSERVER INTOFOLDER(const std::string& folder) {
  return [folder](DIALOGUSER& u) {
    if (folder.empty()) {
      u.KEY(user::VK_ESCAPE);
      return;
    }
    u.CHOOSE(folder);
    u.KEY(user::VK_RETURN);
  };
}

// Runs an output command of the main window: in the output dialog the person checks the rows
// that `wanted` accepts (all by default), chooses BMP pictures when asked to, and presses Output;
// the folder dialog, if one comes, is answered by folderUser. The names of the rows offered.
inline std::vector<std::string> RUNOUTPUT(OBJECT* shell, const char* command, DIALOGOBSERVER folderUser = {},
                                          bool bmp = false,
                                          const std::function<bool(const FENOUTKANDIDAT&)>& wanted = {}) {
  SETDIALOGOBSERVER(DIALOGKIND::FOLDER, std::move(folderUser));
  std::vector<std::string> offered;
  WHENSHOWN<DLGFENOUT> person([&](DLGFENOUT& d) {
    for (int i = 1; i <= d.COUNT(); ++i) {
      const FENOUTKANDIDAT& row = d.CANDIDATES()[std::size_t(i - 1)];
      offered.push_back(row.NAME);
      d.CHECKBOXAT(i)->SETCHECKED(!wanted || wanted(row));
    }
    if (bmp && d.RADIOAT(1) != nullptr) {
      d.RADIOAT(0)->SETPRESSED(false);
      d.RADIOAT(1)->SETPRESSED(true);
    }
    SEND(&d, "SELECTWEITER");
  });
  SEND(shell, command);
  SETDIALOGOBSERVER(DIALOGKIND::FOLDER, {});
  EXPECT_TRUE(person.ran()) << command;
  EXPECT_FALSE(FENOUTLAEUFT());
  return offered;
}

}  // namespace tsmtest
