// The ASCII -> binary window on sources whose faults lie after their overview header: the window
// reads the source's header without its nodes, so the conversion is the one pass that meets the
// fault; it refuses the source with the text the full check of the file gives, and the target,
// the protocol file and the window are left as after any failure.
#include "operations_fixture.h"
#include "support/ntv2_fixture.h"

namespace tsmtest {
namespace {

using DTA = DTACALCTOOLS_VO;

class ConversionWindowsTest : public OperationsTest {};

TEST_F(ConversionWindowsTest, AFaultBehindTheAsciiHeaderIsRefusedWithTheTextOfTheFullCheck) {
  const std::string good = ntv2test::toAscii(ntv2test::nestedGrid());
  const size_t middle = good.find("\r\n", good.size() / 2) + 2;
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string b = good;
    b.replace(b.find(from), from.size(), to);
    return b;
  };
  const std::string texts[] = {
      std::string(good).replace(middle, good.find("\r\n", middle) - middle, "1 2 3"),  // a node line of three numbers
      good.substr(0, middle),                                                         // cut in the nodes
      replaced("PARENT   PARENT", "PARENT   NOBODY"),                                 // a PARENT of no sub-grid
      replaced("SUB_NAME CHILD", "SUB_NAME CH\tILD"),                                 // a tab inside a name
  };
  const std::string target = grids + "target.gsb";
  ntv2test::writeFile(target, "precious");
  std::vector<std::string> names = {"target.gsb"};
  int n = 0;
  for (const std::string& text : texts) {
    const std::string name = "source" + std::to_string(++n) + ".gsa";
    const std::string source = grids + name;
    SCOPED_TRACE(name);
    names.push_back(name);
    ntv2test::writeFile(source, text);
    uint16_t count = 0;
    EXPECT_EQ(getntvgridcount(source.c_str(), 1, &count), 0);
    const std::string refused = engineError();
    f.form->ODCSLEASCIIASCDATEI->SETTEXTVALUE(source);
    f.form->ODCSLEASCIIBINDATEI->SETTEXTVALUE(target);
    const std::string logBefore = f.protocol();
    start(&DTA::OCCBUTASCIISTART);
    auto* a = window<DLGASCII>("ASCII");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(errorShown());
    EXPECT_EQ(GOMSG->GETFEHLER(), source + ":" + CRLF + refused);
    EXPECT_FALSE(successShown());
    EXPECT_EQ(a->OERGEBNIS()->TEXTVALUE(), "");
    EXPECT_EQ(f.protocol(), logBefore);
    EXPECT_EQ(fileBytes(target), "precious");
    expectUnlocked(a);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(ntv2test::folderEntries(grids), names);
}

}  // namespace
}  // namespace tsmtest
