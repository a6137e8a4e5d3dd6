// Print jobs on the PDF printer, checked with poppler's pdfinfo and pdfimages as independent
// readers: pages and their paper, the page image at 300 dpi drawn y-up and kept lossless, the
// job's file name, jobs that cannot be written leaving nothing behind, and the printer set-up
// dialog answered as a user does it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <sys/stat.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gui/printer.h"
#include "platform/gui/printing_device.h"
#include "platform/gui/standard_dialog.h"
#include "platform/user/message.h"
#include "platform/user/qt_widgets.h"
#include "support/file_size_limit.h"
#include "support/command.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string run(const std::string& command) { return tsmtest::commandOutput(command); }
const auto quoted = tsmtest::shellQuoted;

std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Millimetres as pixels at 300 dpi and as PDF points, from the definition of the inch.
int px300(double mm) { return int(std::lround(mm / 25.4 * 300)); }
double points(double mm) { return mm / 25.4 * 72; }

// A job whose pages are drawn by a function; pages answers how many there are.
class JOB : public PRINTER {
 public:
  JOB(const std::string& name, const PRINTINGDEVICE* d, int pages,
      std::function<void(PRINTER&, PRINTEREXPOSEEVENT&)> draw = {})
      : PRINTER(name, d), _pages(pages), _draw(std::move(draw)) {}
  bool PRINTEREXPOSE(PRINTEREXPOSEEVENT& e) override {
    seen.push_back(e.PAGENO());
    areas.push_back(e.EXPOSEDAREA());
    if (_draw) _draw(*this, e);
    return e.PAGENO() < _pages;
  }
  std::vector<int> seen;
  std::vector<BOUNDINGBOX> areas;

 private:
  int _pages;
  std::function<void(PRINTER&, PRINTEREXPOSEEVENT&)> _draw;
};

class PrintJobs : public ::testing::Test {
 protected:
  void SetUp() override { env.set(PRINTINGDEVICE::DEFAULTDEVICEVARIABLE, "PDF,pdf," + dir.path().string()); }
  tsmtest::TempDir dir;
  tsmtest::ScopedEnv env;
};

TEST_F(PrintJobs, TwoPagesOfA4InBothOrientations) {
  struct CASE {
    int orientation;
    double widthMm, heightMm;
  };
  for (const CASE c : {CASE{1, 210, 297}, CASE{2, 297, 210}}) {
    SCOPED_TRACE(c.orientation);
    PRINTINGDEVICE device;
    ASSERT_TRUE(device.ISVALID());
    EXPECT_EQ(device.DEVICE(), "PDF");
    EXPECT_EQ(device.PAPERSIZE(), 9);
    device.SETORIENTATION(c.orientation);
    const std::string name = "Two pages " + std::to_string(c.orientation);
    JOB job(name, &device, 2);
    ASSERT_TRUE(job.ISVALID());
    const BOUNDINGBOX page(POINT(0, 0), DIMENSION(px300(c.widthMm), px300(c.heightMm)));
    EXPECT_EQ(job.CANVASAREA(), page);
    EXPECT_EQ(gdi::GetDeviceCaps(job.HANDLE(), gdi::LOGPIXELSX), 300);
    EXPECT_EQ(gdi::GetDeviceCaps(job.HANDLE(), gdi::LOGPIXELSY), 300);
    ASSERT_TRUE(job.START());
    EXPECT_EQ(job.seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(job.areas, (std::vector<BOUNDINGBOX>{page, page}));
    const std::string pdf = dir.file(name + ".pdf");
    EXPECT_EQ(job.OUTPUTFILE(), pdf);
    const std::string info = run("pdfinfo " + quoted(pdf));
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+2\n)"))) << info;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(info, m, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")))
        << info;
    EXPECT_NEAR(std::stod(m[1]), points(c.widthMm), 0.5);
    EXPECT_NEAR(std::stod(m[2]), points(c.heightMm), 0.5);
    // one image per page, of the whole page at 300 dpi, not JPEG
    const std::string list = run("pdfimages -list " + quoted(pdf));
    const std::string row = std::to_string(page.WIDTH()) + "\\s+" + std::to_string(page.HEIGHT());
    const std::regex pageImage(row);
    const std::ptrdiff_t images =
        std::distance(std::sregex_iterator(list.begin(), list.end(), pageImage),
                      std::sregex_iterator());
    EXPECT_EQ(images, 2) << list;
    EXPECT_EQ(list.find("jpeg"), std::string::npos) << list;
  }
}

TEST_F(PrintJobs, PageImageIsDrawnYUpAndKeptLossless) {
  PRINTINGDEVICE device;
  const int w = px300(210), h = px300(297);
  JOB job("Lines", &device, 1, [](PRINTER& p, PRINTEREXPOSEEVENT& e) {
    const gdi::HDC dc = p.HANDLE();
    const gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 1, 0x00563412);  // 0xBBGGRR
    const gdi::HGDIOBJ old = gdi::SelectObject(dc, gdi::HGDIOBJ(pen));
    gdi::MoveToEx(dc, 0, 0, nullptr);
    gdi::LineTo(dc, e.EXPOSEDAREA().WIDTH(), 0);
    gdi::MoveToEx(dc, 0, e.EXPOSEDAREA().HEIGHT() - 1, nullptr);
    gdi::LineTo(dc, 100, e.EXPOSEDAREA().HEIGHT() - 1);
    gdi::SelectObject(dc, old);
    gdi::DeleteObject(gdi::HGDIOBJ(pen));
  });
  ASSERT_TRUE(job.START());
  run("pdfimages -png " + quoted(job.OUTPUTFILE()) + " " + quoted(dir.file("img")));
  QImage image(QString::fromStdString(dir.file("img-000.png")));
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.width(), w);
  ASSERT_EQ(image.height(), h);
  const QRgb ink = qRgb(0x12, 0x34, 0x56);
  // y = 0 is the bottom row; the top line (y = H - 1) is the first row
  EXPECT_EQ(image.pixel(0, h - 1) & 0xFFFFFF, ink & 0xFFFFFF);
  EXPECT_EQ(image.pixel(w - 1, h - 1) & 0xFFFFFF, ink & 0xFFFFFF);
  EXPECT_EQ(image.pixel(0, h - 2) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(image.pixel(50, 0) & 0xFFFFFF, ink & 0xFFFFFF);
  EXPECT_EQ(image.pixel(150, 0) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(image.pixel(50, 1) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(PrintJobs, TextStandsOnItsPointWithTheDescent) {
  PRINTINGDEVICE device;
  int lowest = -1, descent = 0, height = 0;
  DIMENSION size;
  JOB job("Text", &device, 1, [&](PRINTER& p, PRINTEREXPOSEEVENT&) {
    FONT f(0, 12, "Arial");
    p.SETFONT(f);
    size = p.SIZETEXT("gjpq");
    p.TEXTPRINT("gjpq", POINT(200, 1000));
    gdi::TEXTMETRICA tm;
    gdi::GetTextMetricsA(p.HANDLE(), &tm);
    descent = tm.tmDescent;
    height = tm.tmHeight;
    for (int y = 900; y < 1300 && lowest < 0; ++y)
      for (int x = 190; x < 200 + size.WIDTH + 10; ++x)
        if ((gdi::GetPixel(p.HANDLE(), x, y) & 0xFFFFFF) != 0xFFFFFF) {
          lowest = y;
          break;
        }
  });
  ASSERT_TRUE(job.START());
  // 12 points at 300 dpi: the cell is about 50 pixels high
  EXPECT_NEAR(size.HEIGHT, 12 * 300 / 72.0 * 1.15, 5);
  EXPECT_EQ(size.HEIGHT, height);
  // the descenders reach down to the point, not below it, and not above the descent
  EXPECT_GE(lowest, 1000);
  EXPECT_LE(lowest, 1000 + descent / 2);
}

TEST_F(PrintJobs, TakenNamesAndSlashesInTheJobName) {
  PRINTINGDEVICE device;
  for (int i = 0; i < 3; ++i) {
    JOB job("Map a/b", &device, 1);
    ASSERT_TRUE(job.START());
  }
  EXPECT_EQ(filesIn(dir.path()),
            (std::vector<std::string>{"Map a_b (2).pdf", "Map a_b (3).pdf", "Map a_b.pdf"}));
}

TEST_F(PrintJobs, SetupConfirmedTakesTheChoiceAndCancelledKeepsTheSettings) {
  user::EnsureWidgetApplication();
  tsmtest::TempDir other;
  const std::string here = "PDF,pdf," + dir.path().string();
  const std::string there = "PDF,pdf," + other.path().string();
  struct CASE {
    const char* what;
    std::function<void(DIALOGUSER&)> act;
    bool confirmed;
    std::string printer;  // device,driver,port afterwards
    int copies, orientation, paper;
  } const cases[] = {
      {"confirmed as it was", [](DIALOGUSER& u) { u.KEY(user::VK_RETURN); }, true, here, 2, 1, 11},
      {"another folder, copies, landscape, A3",
       [&](DIALOGUSER& u) { u.CHOOSE(ARRAY{there, 3, 2, 8}); u.KEY(user::VK_RETURN); }, true, there, 3, 2, 8},
      {"cancelled after a choice",
       [&](DIALOGUSER& u) { u.CHOOSE(ARRAY{there, 3, 2, 8}); u.KEY(user::VK_ESCAPE); }, false, here, 2, 1, 11},
      {"closed", [](DIALOGUSER& u) { u.CLOSE(); }, false, here, 2, 1, 11},
  };
  bool first = true;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    SETDIALOGOBSERVER(DIALOGKIND::PRINTSETUP, [&](DIALOGUSER& u) {
      if (first) {
        // the first button opens the options: the copies and the tab of the paper
        const std::vector<std::string> buttons = u.BUTTONS();
        ASSERT_EQ(buttons.size(), 3u);
        EXPECT_TRUE(u.PRESS(buttons[0]));
        EXPECT_TRUE(u.SCREENSHOT(std::string(TSM_TEST_OUTPUT_DIR) + "/print_setup_dialog.png"));
      }
      first = false;
      c.act(u);
    });
    PRINTINGDEVICE device(here);
    device.SETCOPIES(2);
    device.SETPAPERSIZE(PRINTINGDEVICE::DMPAPER_A5);
    EXPECT_EQ(device.SETUP(), c.confirmed);
    EXPECT_TRUE(device.ISVALID());
    EXPECT_EQ(device.DEVICE() + "," + device.DRIVER() + "," + device.PORT(), c.printer);
    EXPECT_EQ(device.COPIES(), c.copies);
    EXPECT_EQ(device.ORIENTATION(), c.orientation);
    EXPECT_EQ(device.PAPERSIZE(), c.paper);
  }
  SETDIALOGOBSERVER(DIALOGKIND::PRINTSETUP, {});

  // a job after the set-up prints on what was chosen: A3 landscape in the other folder
  SETDIALOGOBSERVER(DIALOGKIND::PRINTSETUP, [&](DIALOGUSER& u) {
    u.CHOOSE(ARRAY{there, 1, 2, 8});
    u.KEY(user::VK_RETURN);
  });
  PRINTINGDEVICE device(here);
  ASSERT_TRUE(device.SETUP());
  SETDIALOGOBSERVER(DIALOGKIND::PRINTSETUP, {});
  JOB job("After setup", &device, 1);
  EXPECT_EQ(job.CANVASAREA(), BOUNDINGBOX(POINT(0, 0), DIMENSION(px300(420), px300(297))));
  ASSERT_TRUE(job.START());
  EXPECT_EQ(job.OUTPUTFILE(), other.file("After setup.pdf"));
}

// What the printer set-up's own warnings say (Qt's "not writable", "is a directory"), closed as
// a user closes them; none should come.
class SETUPWARNINGS {
 public:
  SETUPWARNINGS() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        said.push_back(box->text().toStdString());
        box->reject();
      }
    });
    timer_.start(20);
  }
  std::vector<std::string> said;

 private:
  QTimer timer_;
};

// The PDF printer's output as the set-up dialog shows it, and the name a user types there.
QLineEdit* outputFileField() {
  QWidget* dialog = QApplication::activeModalWidget();
  return dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("filename")) : nullptr;
}

TEST_F(PrintJobs, TheSetUpUsesTheFileNameTypedIntoItOrTheFolderForStarPdf) {
  user::EnsureWidgetApplication();
  tsmtest::TempDir other;
  const std::string here = "PDF,pdf," + dir.path().string();
  struct CASE {
    std::string typed;      // into the output file field
    std::string port;       // of the device afterwards
    std::string file;       // it writes ("" for a folder device)
  } const cases[] = {
      {other.file("report.pdf"), other.file("report.pdf"), other.file("report.pdf")},
      {other.file("Bericht.PDF"), other.file("Bericht.PDF"), other.file("Bericht.PDF")},
      {other.file("no ending"), other.file("no ending.pdf"), other.file("no ending.pdf")},
      {other.file("*.pdf"), other.path().string(), ""},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string shown;
    SETDIALOGOBSERVER(DIALOGKIND::PRINTSETUP, [&](DIALOGUSER& u) {
      QLineEdit* field = outputFileField();
      ASSERT_NE(field, nullptr);
      shown = field->text().toStdString();
      field->setText(QString::fromStdString(c.typed));
      u.KEY(user::VK_RETURN);
    });
    SETUPWARNINGS warnings;
    PRINTINGDEVICE device(here);
    EXPECT_TRUE(device.SETUP());
    SETDIALOGOBSERVER(DIALOGKIND::PRINTSETUP, {});
    EXPECT_EQ(warnings.said, std::vector<std::string>{});
    // a device on a folder shows that every job names its own file there
    EXPECT_EQ(shown, dir.file("*.pdf"));
    EXPECT_TRUE(device.ISPDF());
    EXPECT_EQ(device.PORT(), c.port);
    EXPECT_EQ(device.PDFFILE(), c.file);

    // two jobs: on a folder each writes its own file, on a file each writes that file anew
    for (const char* job : {"First", "Second"}) {
      JOB j(job, &device, 1);
      ASSERT_TRUE(j.START());
      EXPECT_EQ(j.OUTPUTFILE(), c.file.empty() ? other.file(std::string(job) + ".pdf") : c.file);
    }
    const std::vector<std::string> files = filesIn(other.path());
    const std::vector<std::string> expected = c.file.empty() ? std::vector<std::string>{"First.pdf", "Second.pdf"}
                                                             : std::vector<std::string>{fs::path(c.file).filename()};
    EXPECT_EQ(files, expected);
    EXPECT_NE(run("pdfinfo " + quoted(c.file.empty() ? other.file("Second.pdf") : c.file)).find("Second"),
              std::string::npos);

    // set up again, the device shows its file or folder as it is, and keeps it when confirmed
    SETDIALOGOBSERVER(DIALOGKIND::PRINTSETUP, [&](DIALOGUSER& u) {
      shown = outputFileField() ? outputFileField()->text().toStdString() : "";
      u.KEY(user::VK_RETURN);
    });
    SETUPWARNINGS asked;
    EXPECT_TRUE(device.SETUP());
    SETDIALOGOBSERVER(DIALOGKIND::PRINTSETUP, {});
    EXPECT_EQ(asked.said, std::vector<std::string>{});
    EXPECT_EQ(shown, c.file.empty() ? other.file("*.pdf") : c.file);
    EXPECT_EQ(device.PORT(), c.port);
    for (const auto& e : fs::directory_iterator(other.path())) fs::remove(e.path());
  }
}

TEST_F(PrintJobs, JobsOfOneOutputToAFileKeepEachTheirOwnFile) {
  const std::vector<std::string> jobs{"First", "Second", "Third"};
  struct CASE {
    std::string port;
    std::vector<std::string> files;  // of jobs 1, 2, 3
  } const cases[] = {
      {dir.file("jobs.pdf"), {"jobs.pdf", "jobs-2.pdf", "jobs-3.pdf"}},
      {dir.file("Bericht.PDF"), {"Bericht.PDF", "Bericht-2.PDF", "Bericht-3.PDF"}},
      {dir.file("v1.2 final.pdf"), {"v1.2 final.pdf", "v1.2 final-2.pdf", "v1.2 final-3.pdf"}},
      // on a folder each job names its own file, whatever its number
      {dir.path().string(), {"First.pdf", "Second.pdf", "Third.pdf"}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.port);
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
    const PRINTINGDEVICE device("PDF,pdf," + c.port);
    ASSERT_TRUE(device.ISPDF());
    const bool onFile = !device.PDFFILE().empty();
    std::vector<std::string> sorted = c.files;
    std::sort(sorted.begin(), sorted.end());
    // a second output to the same file writes its files anew, as the first did
    for (const std::string again : {"", " again"}) {
      if (!onFile && !again.empty()) break;
      SCOPED_TRACE(again);
      for (std::size_t i = 0; i < jobs.size(); ++i) {
        JOB job(jobs[i] + again, &device, 1);
        job.SETJOBNUMBER(int(i) + 1);
        ASSERT_TRUE(job.START());
        EXPECT_EQ(job.OUTPUTFILE(), dir.file(c.files[i]));
      }
      // none replaced another: each file holds its own job, as pdfinfo reads it
      EXPECT_EQ(filesIn(dir.path()), sorted);
      for (std::size_t i = 0; i < jobs.size(); ++i) {
        const std::string info = run("pdfinfo " + quoted(dir.file(c.files[i])));
        EXPECT_TRUE(std::regex_search(info, std::regex("Title:\\s+" + jobs[i] + again + "\n"))) << info;
        EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\n"))) << info;
        // readable as any new file of the user's is, not private as its temporary was
        const mode_t mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(fs::status(dir.file(c.files[i])).permissions(), fs::perms(0666 & ~mask));
      }
    }
  }
}

TEST(PrintingDevices, TheDocumentsFolderOfAFreshHomeIsMadeForThePdfPrinter) {
  user::EnsureWidgetApplication();
  tsmtest::TempDir dir;
  struct CASE {
    const char* what;
    std::optional<std::string> variable;  // XDG_DOCUMENTS_DIR
    std::string userDirs;                 // user-dirs.dirs ("" none)
    std::string folder;                   // the documents folder
  } const cases[] = {
      {"nothing set", std::nullopt, "", dir.file("home/Documents")},
      {"the variable", dir.file("elsewhere/Docs"), "", dir.file("elsewhere/Docs")},
      {"user-dirs.dirs", std::nullopt, "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", dir.file("home/Dokumente")},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.path());
    fs::create_directories(dir.file("home/.config"));
    if (!c.userDirs.empty()) std::ofstream(dir.file("home/.config/user-dirs.dirs")) << c.userDirs;
    tsmtest::ScopedEnv env;
    env.set("HOME", dir.file("home"));
    env.set("XDG_CONFIG_HOME", dir.file("home/.config"));
    env.set("XDG_DOCUMENTS_DIR", c.variable);
    ASSERT_FALSE(fs::exists(c.folder));
    PRINTINGDEVICE device("PDF,pdf,");
    ASSERT_TRUE(device.ISPDF());
    EXPECT_EQ(device.PORT(), c.folder);
    EXPECT_TRUE(fs::is_directory(c.folder));

    // the set-up takes the folder as it is proposed, without a "not writable"
    SETDIALOGOBSERVER(DIALOGKIND::PRINTSETUP, [](DIALOGUSER& u) { u.KEY(user::VK_RETURN); });
    SETUPWARNINGS warnings;
    EXPECT_TRUE(device.SETUP());
    SETDIALOGOBSERVER(DIALOGKIND::PRINTSETUP, {});
    EXPECT_EQ(warnings.said, std::vector<std::string>{});
    EXPECT_EQ(device.PORT(), c.folder);
    JOB job("Fresh", &device, 1);
    ASSERT_TRUE(job.START());
    EXPECT_EQ(job.OUTPUTFILE(), c.folder + "/Fresh.pdf");
  }
}

TEST_F(PrintJobs, JobsThatCannotBeWrittenLeaveNothingBehind) {
  {
    PRINTINGDEVICE missing("PDF,pdf," + dir.file("no such folder"));
    ASSERT_TRUE(missing.ISVALID());
    JOB job("Lost", &missing, 1);
    ASSERT_TRUE(job.ISVALID());
    EXPECT_FALSE(job.START());
    EXPECT_EQ(job.OUTPUTFILE(), "");
  }
  {
    // the disk fills up during the second page
    PRINTINGDEVICE device;
    JOB job("Full", &device, 2, [](PRINTER& p, PRINTEREXPOSEEVENT& e) {
      // a page of noise does not compress
      const gdi::HDC dc = p.HANDLE();
      for (int y = 0; y < 400; ++y)
        for (int x = 0; x < e.EXPOSEDAREA().WIDTH(); ++x)
          gdi::SetPixel(dc, x, y, gdi::COLORREF((x * 2654435761u + y * 40503u) & 0xFFFFFF));
    });
    tsmtest::FileSizeLimit limit(2 << 20);
    EXPECT_FALSE(job.START());
  }
  EXPECT_TRUE(filesIn(dir.path()).empty());
}

TEST(PrintingDevices, NamesAndPaper) {
  // the name splits at the first two commas; it names the same printer again
  const PRINTINGDEVICE pdf("PDF,pdf,/tmp/a,b");
  EXPECT_TRUE(pdf.ISVALID());
  EXPECT_EQ(pdf.PORT(), "/tmp/a,b");
  const PRINTINGDEVICE again(pdf.DEVICE() + "," + pdf.DRIVER() + "," + pdf.PORT());
  EXPECT_TRUE(again.ISVALID());
  EXPECT_EQ(again.PORT(), "/tmp/a,b");

  const PRINTINGDEVICE unknown("No such printer 4711,cups,");
  EXPECT_FALSE(unknown.ISVALID());
  PRINTER job("x", &unknown);
  EXPECT_FALSE(job.ISVALID());
  EXPECT_FALSE(job.START());

  // a paper code other than 256 wins over the lengths
  struct CASE {
    int code, width, height;       // set
    int wantCode, wantW, wantH;    // read back
  };
  for (const CASE c : {CASE{9, 1000, 1500, 9, 2100, 2970}, CASE{256, 1000, 1500, 256, 1000, 1500},
                       CASE{1, 1000, 1500, 1, 2159, 2794}, CASE{8, 0, -5, 8, 2970, 4200},
                       CASE{4711, 1000, 1500, 9, 2100, 2970}}) {
    PRINTINGDEVICE d("PDF,pdf,/tmp");
    d.SETPAPERWIDTH(c.width);
    d.SETPAPERHEIGHT(c.height);
    d.SETPAPERSIZE(c.code);
    EXPECT_EQ(d.PAPERSIZE(), c.wantCode) << c.code;
    EXPECT_EQ(d.PAPERWIDTH(), c.wantW) << c.code;
    EXPECT_EQ(d.PAPERHEIGHT(), c.wantH) << c.code;
  }
  PRINTINGDEVICE user("PDF,pdf,/tmp");
  user.SETPAPERSIZE(256);
  user.SETPAPERWIDTH(1000);
  user.SETPAPERHEIGHT(1500);
  user.SETORIENTATION(2);
  PRINTER page("x", &user);
  EXPECT_EQ(page.CANVASAREA().SIZE(), DIMENSION(px300(150), px300(100)));
}

}  // namespace
