// The file dialog opens wide enough that its detail list shows the name, size, type and date of
// typical grid files whole: no cell wider than its column, as the list's own delegate measures it.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <string>
#include <utime.h>

#include "platform/gui/common_dialogs.h"
#include "platform/gui/standard_dialog.h"
#include "platform/user/message.h"
#include "platform/user/qt_widgets.h"
#include "platform/user/types.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(FileDialog, TheDetailListShowsNameSizeTypeAndDateWhole) {
  user::EnsureWidgetApplication();
  tsmtest::TempDir dir;
  // grid files as the program meets them: sizes of KiB and MiB, a long name, dates with long
  // months and late hours
  struct FILE_ {
    const char* name;
    std::size_t bytes;
    int month;
  } const files[] = {{"CHENYX06.gsb", 83512, 12}, {"BETA2007.gsb", 1258291, 9},
                     {"NTv2_0_Austria_Bundesamt.gsb", 2831155, 11}, {"ntv2_0.gsa", 999, 2}};
  for (const FILE_& f : files) {
    const std::string path = dir.file(f.name);
    std::ofstream(path) << std::string(f.bytes, 'x');
    struct tm when = {};
    when.tm_year = 2023 - 1900;
    when.tm_mon = f.month - 1;
    when.tm_mday = 28;
    when.tm_hour = 23;
    when.tm_min = 49;
    when.tm_sec = 58;
    const time_t t = mktime(&when);
    const utimbuf times{t, t};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
  }
  fs::create_directories(dir.file("Sub-grids"));

  int checked = 0;
  SETDIALOGOBSERVER(DIALOGKIND::FILE, [&](DIALOGUSER& u) {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    // the detail list, once the dialog shows
    ASSERT_TRUE(user::RunEventsUntil([&] { return view->isVisible(); }, 30000)) << "the detail list";
    // the list fills as the folder is read
    ASSERT_TRUE(user::RunEventsUntil(
        [&] { return view->model()->rowCount(view->rootIndex()) == int(std::size(files)) + 1; }, 30000));
    user::PumpEvents();
    EXPECT_TRUE(u.SCREENSHOT(std::string(TSM_TEST_OUTPUT_DIR) + "/file_dialog_columns.png"));
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
      for (int column = 0; column < 4; ++column) {
        if (view->header()->isSectionHidden(column)) continue;
        const QModelIndex index = model->index(row, column, view->rootIndex());
        const std::string text = index.data().toString().toStdString();
        SCOPED_TRACE(text);
        // the delegate's own width for the cell: its icon, margins and the whole text
        EXPECT_GE(view->header()->sectionSize(column), view->sizeHintForIndex(index).width());
        ++checked;
      }
    }
    // the columns are inside the list's visible part
    int total = 0;
    for (int column = 0; column < 4; ++column)
      if (!view->header()->isSectionHidden(column)) total += view->header()->sectionSize(column);
    EXPECT_LE(total, view->viewport()->width());
    u.KEY(user::VK_ESCAPE);
  });
  char name[512] = "";
  comdlg::OPENFILENAMEA ofn{};
  ofn.lpstrFile = name;
  ofn.nMaxFile = sizeof name;
  const std::string folder = dir.path().string();
  ofn.lpstrInitialDir = folder.c_str();
  EXPECT_FALSE(comdlg::GetOpenFileNameA(&ofn));
  SETDIALOGOBSERVER(DIALOGKIND::FILE, {});
  EXPECT_GE(checked, 4 * 5);
}

}  // namespace
