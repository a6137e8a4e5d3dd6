// The fourteen file-slot choosers, each through the real file dialog answered by the dialog seam:
// cancel, the replace question, the protocol file under another spelling, the header checks on
// real grids, the write test of targets; every row checks the edit, the slot value, the folder,
// the one message, the protocol file, the focus and the busy flag.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/standard_dialog.h"
#include "platform/gui/text_box.h"
#include "platform/user/user.h"
#include "support/temp_dir.h"
#include "terrix/terrix.h"
#include "toolform_fixture.h"

namespace fs = std::filesystem;

namespace {

// Drops the rights to read and write any file from this thread (the GUI thread, which opens the
// files) for as long as it lives, so a read-only file refuses root as it refuses anyone.
class WithoutFileRights {
 public:
  WithoutFileRights() {
    if (::geteuid() != 0) return;
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    dropped_ = ::syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~WithoutFileRights() {
    if (dropped_) ::syscall(SYS_capset, &header_, saved_);
  }
  bool usable() const { return ::geteuid() != 0 || dropped_; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
};

// One slot: its button, edit, value, folder, kind of check and the proposed name of a target.
struct Slot {
  const char* method;
  SINGLELINEEDIT* DTACALCTOOLS_VO::*edit;
  std::string DTACALCTOOLS::*value;
  std::string* folder;
  PUSHBUTTON* DTACALCTOOLS_VO::*button;
  char kind;
  const char* proposed;
  const char* filter;  // the first filter's pattern
  int filterText;
};

const std::vector<Slot> kSlots = {
    {"BUTANALYSEOPEN", &DTACALCTOOLS_VO::ODCSLEANALYSEDATEI, &DTACALCTOOLS::_CDATEIANALYSE, &GCPFADANALYSE,
     &DTACALCTOOLS_VO::OCCBUTANALYSEOPEN, 'a', "", "*.gsb;*.gsa", 3},
    {"BUTGITTEROPEN", &DTACALCTOOLS_VO::ODCSLEGITTERDATEI, &DTACALCTOOLS::_CDATEIGITTER, &GCPFADGITTER,
     &DTACALCTOOLS_VO::OCCBUTGITTEROPEN, 'a', "", "*.gsb;*.gsa", 3},
    {"BUTPOLYOPEN", &DTACALCTOOLS_VO::ODCSLEPOLYDATEI, &DTACALCTOOLS::_CDATEIPOLY, &GCPFADPOLY,
     &DTACALCTOOLS_VO::OCCBUTPOLYOPEN, 'b', "", "*.gsb;*.gsa", 3},
    {"BUTSHIFTOPEN", &DTACALCTOOLS_VO::ODCSLESHIFTDATEI, &DTACALCTOOLS::_CDATEISHIFT, &GCPFADSHIFT,
     &DTACALCTOOLS_VO::OCCBUTSHIFTOPEN, 'b', "", "*.gsb;*.gsa", 3},
    {"BUTASCIIOPEN", &DTACALCTOOLS_VO::ODCSLEASCIIASCDATEI, &DTACALCTOOLS::_CDATEIASCIIASC, &GCPFADASCIIASC,
     &DTACALCTOOLS_VO::OCCBUTASCIIOPEN, 'c', "", "*.gsa;*.asc", 8},
    {"BUTBINARYOPEN", &DTACALCTOOLS_VO::ODCSLEBINARYBINDATEI, &DTACALCTOOLS::_CDATEIBINARYBIN, &GCPFADBINARYBIN,
     &DTACALCTOOLS_VO::OCCBUTBINARYOPEN, 'd', "", "*.gsb", 9},
    {"BUTEXTRACTOPEN", &DTACALCTOOLS_VO::ODCSLEEXTRACTAKTDATEI, &DTACALCTOOLS::_CDATEIEXTRACTAKT, &GCPFADEXTRACTAKT,
     &DTACALCTOOLS_VO::OCCBUTEXTRACTOPEN, 'b', "", "*.gsb;*.gsa", 3},
    {"BUTEXPORTOPENQUELL", &DTACALCTOOLS_VO::ODCSLEEXPORTQUELLDATEI, &DTACALCTOOLS::_CDATEIEXPORTQUELL,
     &GCPFADEXPORTQUELL, &DTACALCTOOLS_VO::OCCBUTEXPORTOPENQUELL, 'b', "", "*.gsb;*.gsa", 3},
    {"BUTIMPORTOPENQUELL", &DTACALCTOOLS_VO::ODCSLEIMPORTQUELLDATEI, &DTACALCTOOLS::_CDATEIIMPORTQUELL,
     &GCPFADIMPORTQUELL, &DTACALCTOOLS_VO::OCCBUTIMPORTOPENQUELL, 'b', "", "*.gsb;*.gsa", 3},
    {"BUTIMPORTOPENZIEL", &DTACALCTOOLS_VO::ODCSLEIMPORTZIELDATEI, &DTACALCTOOLS::_CDATEIIMPORTZIEL,
     &GCPFADIMPORTZIEL, &DTACALCTOOLS_VO::OCCBUTIMPORTOPENZIEL, 'b', "", "*.gsb;*.gsa", 3},
    {"BUTASCIICREATE", &DTACALCTOOLS_VO::ODCSLEASCIIBINDATEI, &DTACALCTOOLS::_CDATEIASCIIBIN, &GCPFADASCIIBIN,
     &DTACALCTOOLS_VO::OCCBUTASCIICREATE, 'e', "NTv2_a2b.gsb", "*.gsb", 9},
    {"BUTBINARYCREATE", &DTACALCTOOLS_VO::ODCSLEBINARYASCDATEI, &DTACALCTOOLS::_CDATEIBINARYASC, &GCPFADBINARYASC,
     &DTACALCTOOLS_VO::OCCBUTBINARYCREATE, 'e', "NTv2_b2a.gsa", "*.gsa;*.asc", 8},
    {"BUTEXTRACTCREATE", &DTACALCTOOLS_VO::ODCSLEEXTRACTNEWDATEI, &DTACALCTOOLS::_CDATEIEXTRACTNEW,
     &GCPFADEXTRACTNEW, &DTACALCTOOLS_VO::OCCBUTEXTRACTCREATE, 'e', "NTv2_extract.gsb", "*.gsb", 9},
    {"BUTEXPORTCREATEZIEL", &DTACALCTOOLS_VO::ODCSLEEXPORTZIELDATEI, &DTACALCTOOLS::_CDATEIEXPORTZIEL,
     &GCPFADEXPORTZIEL, &DTACALCTOOLS_VO::OCCBUTEXPORTCREATEZIEL, 'e', "NTv2_export.gsb", "*.gsb", 9},
};

// What a row expects of the message service.
enum class Shown { NOTHING, ERROR, HINT };

class ChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grids = dir.path().string() + "/Grids/";
    fs::create_directories(grids);
    fs::copy_file(std::string(TSM_BIN_DIR) + "/UserData/BETA2007.gsb", grids + "Beta2007.GSB");
    fs::copy_file(std::string(TSM_BIN_DIR) + "/UserData/BETA2007.gsa", grids + "BETA2007.gsa");
    fs::copy_file("/usr/share/proj/ntf_r93.gsb", grids + "ntf_r93.gsb");
    std::ofstream(grids + "notes.gsb") << "These are no grid shifts.\n";
  }
  void TearDown() override {
    SETDIALOGOBSERVER(DIALOGKIND::FILE, {});
    SETBOXOBSERVER({});
  }

  // Presses the slot's button as the user does; the dialog gets `act` (null: it never opens),
  // questions get `answers` in turn. Returns the number of dialogs that opened.
  int press(const Slot& s, std::function<void(DIALOGUSER&)> act, std::vector<int> answers = {}) {
    int opened = 0;
    questions.clear();
    busyInDialog = false;
    SETDIALOGOBSERVER(DIALOGKIND::FILE, [&, act](DIALOGUSER& u) {
      ++opened;
      busyInDialog = GLBUSY;
      dialogCaption = u.CAPTION();
      dialogName = u.FOCUSTEXT();
      if (act) act(u);
    });
    SETBOXOBSERVER([this, answers](const TEXTBOX& box) {
      questions.push_back(box.TEXT());
      const std::size_t n = questions.size() - 1;
      return n < answers.size() ? answers[n] : BOXREPLYNO;
    });
    GOMSG->HIDEFEHLER();
    GOMSG->HIDEHINWEIS();
    GOMSG->HIDEERFOLG();
    PUSHBUTTON* b = f.form.get()->*s.button;
    user::UserClick(b->HANDLE(), 5, 5);
    // the chooser has ended when the click returns (a message window it showed may take the
    // focus later, as a window of its own)
    focusAtEnd = user::GetFocus();
    user::PumpEvents();
    return opened;
  }
  static std::function<void(DIALOGUSER&)> choose(const std::string& path) {
    return [path](DIALOGUSER& u) {
      u.CHOOSE(path);
      u.KEY(user::VK_RETURN);
    };
  }
  static std::function<void(DIALOGUSER&)> cancel() {
    return [](DIALOGUSER& u) { u.KEY(user::VK_ESCAPE); };
  }
  // The slot empty, its folder the grids' folder, no protocol file.
  void reset(const Slot& s) {
    (f.form.get()->*s.edit)->SETTEXTVALUE("");
    f.form.get()->*s.value = "";
    *s.folder = grids;
    fs::remove(DTACALCTOOLS::PROTOKOLLDATEI());
  }
  void fill(const Slot& s, const std::string& path) {
    (f.form.get()->*s.edit)->SETTEXTVALUE(path);
    f.form.get()->*s.value = path;
  }
  // The one message shown and its text.
  void expectShown(Shown kind, const std::string& text) {
    const bool error = GOMSG->FEHLERBOX() && GOMSG->FEHLERBOX()->ISVISIBLE();
    const bool hint = GOMSG->HINWEISBOX() && GOMSG->HINWEISBOX()->ISVISIBLE();
    const bool success = GOMSG->ERFOLGBOX() && GOMSG->ERFOLGBOX()->ISVISIBLE();
    EXPECT_FALSE(success);
    EXPECT_EQ(error, kind == Shown::ERROR);
    EXPECT_EQ(hint, kind == Shown::HINT);
    if (kind == Shown::ERROR) { EXPECT_EQ(GOMSG->GETFEHLER(), text); }
    if (kind == Shown::HINT) { EXPECT_EQ(GOMSG->GETHINWEIS(), text); }
  }
  // After every run: the focus on the slot's button, the busy flag cleared.
  void expectEnd(const Slot& s) {
    EXPECT_EQ(focusAtEnd, (f.form.get()->*s.button)->HANDLE());
    EXPECT_FALSE(GLBUSY);
  }
  void expectSlot(const Slot& s, const std::string& path, const std::string& folder) {
    EXPECT_EQ((f.form.get()->*s.edit)->TEXTVALUE(), path);
    EXPECT_EQ(f.form.get()->*s.value, path);
    EXPECT_EQ(*s.folder, folder);
  }
  bool protocolExists() const { return fs::exists(DTACALCTOOLS::PROTOKOLLDATEI()); }
  std::string chosenLine(const std::string& path) const {
    return ERSETZEERSTESTEXT(tsmtest::formText(7), path) + "\r\n\r\n\r\n";
  }
  // The first "#" of a text replaced, by the rule of the texts.
  static std::string ERSETZEERSTESTEXT(std::string text, const std::string& value) {
    const auto p = text.find('#');
    if (p != std::string::npos) text.replace(p, 1, value);
    return text;
  }
  // The engine's text after reading the file in that form.
  static std::string engineError(const std::string& path, int form) {
    char* header = nullptr;
    EXPECT_EQ(getntvheader(path.c_str(), form, &header), 0) << path;
    char* text = nullptr;
    geterrorcode(&text);
    return text ? text : "";
  }

  tsmtest::ToolForm f;
  tsmtest::TempDir dir;
  std::string grids;
  std::vector<std::string> questions;
  bool busyInDialog = false;
  user::HWND focusAtEnd = nullptr;
  std::string dialogCaption, dialogName;
};

TEST_F(ChooserTest, CancelNoToTheQuestionAndYesThenCancelKeepTheSlot) {
  const std::string old = grids + "ntf_r93.gsb";
  for (const Slot& s : kSlots) {
    SCOPED_TRACE(s.method);
    // an empty slot: no question, the dialog opens in the slot folder; cancel changes nothing
    reset(s);
    EXPECT_EQ(press(s, cancel()), 1);
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(busyInDialog);
    EXPECT_EQ(dialogCaption, "Tesselmar -- " + tsmtest::formText(2));
    if (s.kind == 'e') { EXPECT_EQ(dialogName, s.proposed); }
    expectSlot(s, "", grids);
    expectShown(Shown::NOTHING, "");
    EXPECT_FALSE(protocolExists());
    expectEnd(s);
    // a filled slot asks first: No opens nothing
    fill(s, old);
    EXPECT_EQ(press(s, cancel(), {BOXREPLYNO}), 0);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], tsmtest::formText(1));
    expectSlot(s, old, grids);
    EXPECT_FALSE(protocolExists());
    expectEnd(s);
    // Yes, then cancel: the old file stays
    EXPECT_EQ(press(s, cancel(), {BOXREPLYYES}), 1);
    EXPECT_EQ(questions.size(), 1u);
    expectSlot(s, old, grids);
    expectShown(Shown::NOTHING, "");
    EXPECT_FALSE(protocolExists());
    expectEnd(s);
  }
}

TEST_F(ChooserTest, WhileBusyAButtonOpensNothingAndLeavesTheFocus) {
  const Slot& s = kSlots[0];
  reset(s);
  user::SetFocus(f.form->OCCBUTHILFE->HANDLE());
  GLBUSY = true;
  int opened = 0;
  SETDIALOGOBSERVER(DIALOGKIND::FILE, [&](DIALOGUSER& u) {
    ++opened;
    u.KEY(user::VK_ESCAPE);
  });
  f.form->BUTANALYSEOPEN();
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(user::GetFocus(), f.form->OCCBUTHILFE->HANDLE());
  EXPECT_TRUE(GLBUSY);
  GLBUSY = false;
}

TEST_F(ChooserTest, TheProtocolFileUnderAnotherSpellingIsRefusedWithoutReadingIt) {
  // the protocol folder's own spelling differs from the chosen name's
  const std::string spelled = GCPFADPROTO + "Protocol.LOG";
  std::ofstream(spelled) << "an old protocol\n";
  for (const Slot& s : kSlots) {
    SCOPED_TRACE(s.method);
    reset(s);
    fill(s, grids + "ntf_r93.gsb");
    EXPECT_EQ(press(s, choose(spelled), {BOXREPLYYES, BOXREPLYYES}), 1);
    expectSlot(s, "", grids);
    expectShown(Shown::ERROR, tsmtest::formText(5));
    EXPECT_FALSE(protocolExists());
    expectEnd(s);
  }
}

TEST_F(ChooserTest, HeaderChecksOnRealGridsAcceptRefuseOrHintByKind) {
  const std::string binary = grids + "Beta2007.GSB";
  const std::string ascii = grids + "BETA2007.gsa";
  const std::string junk = grids + "notes.gsb";
  for (const Slot& s : kSlots) {
    if (s.kind == 'e') continue;
    SCOPED_TRACE(s.method);
    struct Case {
      std::string file;
      bool accepted;
      Shown shown;
      std::string text;
    };
    const bool tryBinary = s.kind != 'c', tryAscii = s.kind != 'd';
    // text 6 carries the engine's text of the last form tried
    auto refused = [&](const std::string& file) {
      const std::string engine = engineError(file, tryAscii ? 1 : 0);
      return ERSETZEERSTESTEXT(tsmtest::formText(6), file) + ":\r\n" + engine;
    };
    std::vector<Case> cases;
    cases.push_back({binary, tryBinary, tryBinary ? Shown::NOTHING : Shown::ERROR, tryBinary ? "" : refused(binary)});
    if (s.kind == 'a' || s.kind == 'c') cases.push_back({ascii, true, Shown::NOTHING, ""});
    if (s.kind == 'b') cases.push_back({ascii, false, Shown::HINT, ERSETZEERSTESTEXT(tsmtest::formText(20), ascii)});
    if (s.kind == 'd') cases.push_back({ascii, false, Shown::ERROR, refused(ascii)});
    cases.push_back({junk, false, Shown::ERROR, refused(junk)});
    for (const Case& c : cases) {
      SCOPED_TRACE(c.file);
      reset(s);
      EXPECT_EQ(press(s, choose(c.file)), 1);
      if (c.accepted) {
        // the path keeps its case; the folder is the file's own, with "/"
        expectSlot(s, c.file, grids);
        EXPECT_EQ(f.protocol(), chosenLine(c.file));
      } else {
        expectSlot(s, "", grids);
        EXPECT_FALSE(protocolExists());
      }
      expectShown(c.shown, c.text);
      expectEnd(s);
    }
  }
}

TEST_F(ChooserTest, ACutBinaryFileIsRefusedAsACutBinaryFileWhateverFormsTheSlotTries) {
  const std::string beta = std::string(TSM_BIN_DIR) + "/UserData/BETA2007.gsb";
  ASSERT_TRUE(fs::exists(beta));
  const std::string cut = grids + "cut.gsb";
  {
    std::ifstream in(beta, std::ios::binary);
    std::string bytes(40000, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // what the engine says of the file read as binary: where it is cut
  const std::string binary = engineError(cut, 0);
  ASSERT_NE(binary.find("40000"), std::string::npos) << binary;
  for (const Slot& s : kSlots) {
    if (s.kind == 'e') continue;
    SCOPED_TRACE(s.method);
    reset(s);
    EXPECT_EQ(press(s, choose(cut)), 1);
    expectSlot(s, "", grids);
    expectShown(Shown::ERROR, ERSETZEERSTESTEXT(tsmtest::formText(6), cut) + ":\r\n" + binary);
    expectEnd(s);
  }
}

TEST_F(ChooserTest, ATargetIsTestedForWritingWithoutBeingCreatedOrChanged) {
  const std::string existing = grids + "ntf_r93.gsb";
  const std::string content = tsmtest::readFile(existing);
  const auto stamp = fs::last_write_time(existing);
  const std::string folder = dir.path().string() + "/Targets/";
  fs::create_directories(folder);
  const std::string readOnly = folder + "locked.gsb";
  std::ofstream(readOnly) << "locked";
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string fifo = folder + "pipe.gsb";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  bool readOnlyTested = true;
  for (const Slot& s : kSlots) {
    if (s.kind != 'e') continue;
    SCOPED_TRACE(s.method);
    // a new name: accepted, nothing made
    reset(s);
    const std::string fresh = folder + "new_target.gsb";
    EXPECT_EQ(press(s, choose(fresh)), 1);
    expectSlot(s, fresh, folder);
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(f.protocol(), chosenLine(fresh));
    expectShown(Shown::NOTHING, "");
    expectEnd(s);
    // a writable file (the dialog asks before replacing it): accepted, its bytes and time kept
    reset(s);
    EXPECT_EQ(press(s, choose(existing), {BOXREPLYYES}), 1);
    expectSlot(s, existing, grids);
    EXPECT_EQ(tsmtest::readFile(existing), content);
    EXPECT_EQ(fs::last_write_time(existing), stamp);
    expectShown(Shown::NOTHING, "");
    expectEnd(s);
    // a FIFO answers at once: refused, nothing hangs
    reset(s);
    fill(s, existing);
    EXPECT_EQ(press(s, choose(fifo), {BOXREPLYYES, BOXREPLYYES}), 1);
    expectSlot(s, "", grids);
    EXPECT_TRUE(GOMSG->FEHLERBOX()->ISVISIBLE());
    EXPECT_FALSE(GOMSG->GETFEHLER().empty());
    EXPECT_FALSE(protocolExists());
    expectEnd(s);
    // a read-only file: the system's text alone
    WithoutFileRights plain;
    if (!plain.usable()) {
      readOnlyTested = false;
      continue;
    }
    reset(s);
    EXPECT_EQ(press(s, choose(readOnly), {BOXREPLYYES}), 1);
    expectSlot(s, "", grids);
    expectShown(Shown::ERROR, std::strerror(EACCES));
    EXPECT_FALSE(protocolExists());
    expectEnd(s);
  }
  if (!readOnlyTested)
    GTEST_SKIP() << "the read-only target was not tried: running as root, this thread could not give up "
                    "its right to write any file";
}

TEST_F(ChooserTest, AMixedCasePathStaysVerbatimInTheEditTheProtocolAndTheProfile) {
  const Slot& s = kSlots[0];
  reset(s);
  const std::string file = grids + "Beta2007.GSB";
  // "." and a doubled "/" are made normal; nothing else changes
  EXPECT_EQ(press(s, choose(grids + ".//Beta2007.GSB")), 1);
  expectSlot(s, file, grids);
  EXPECT_EQ(f.protocol(), chosenLine(file));
  f.window.shell->PROFILSICHERN();
  EXPECT_EQ(tsmtest::languageText(f.window.surroundings.ini(), "Config", "PfadAnalyse"), grids);
}

}  // namespace
