// The six rows of the window table, the forms over them, and the creation table of the form's
// Start buttons.
#include "app/operations/operation_windows.h"

#include <vector>

#include "app/toolform/tool_windows.h"
#include "platform/user/message.h"

namespace {

// Repeat key for a path argument: under GLEICH it matches only a path that reads literally "XXX".
const USUAL XXX = std::string("XXX");

// Field order follows OPERATIONSZEILE. Here the texts are question 9, heading 2, success 7 and
// failure 8; the final true reruns the protocol on a language switch.
const OPERATIONSZEILE ANALYSE{"DLGANALYSE", "dlgAnalyse_vo", "ANALYSE", "tsm_Analyse", "MENUE1_3_1",
                              "a_ntv2analyse", "Analyse", 20, 30, 258, 273, 15, 9, 2, 7, 8, false, {XXX}, true};
const OPERATIONSZEILE ASCII{"DLGASCII", "dlgAscii_vo", "ASCII", "tsm_Ascii", "MENUE1_3_5", "a_ntv2asciiconv",
                            "AsciiConv", 20, 30, 258, 273, 15, 7, 2, 5, 6, false, {XXX, XXX}, false};
const OPERATIONSZEILE BINARY{"DLGBINARY", "dlgBinary_vo", "BINARY", "tsm_Binary", "MENUE1_3_6",
                             "a_ntv2binaryconv", "BinaryConv", 24, 34, 258, 272, 16, 7, 2, 5, 6, false, {XXX, XXX},
                             false};
const OPERATIONSZEILE EXTRACT{"DLGEXTRACT", "dlgExtract_vo", "EXTRACT", "tsm_extract", "MENUE1_3_7",
                              "a_ntv2extraction", "Extraction", 26, 36, 259, 273, 15, 7, 2, 5, 6, false,
                              {XXX, XXX, 1000.0, 1000.0, 1000.0, 1000.0}, false};
// The keys are an empty source text, a "XXX" target and grid 0 as a whole number, which GLEICH
// compares numerically with the grid argument; success uses two placeholders.
const OPERATIONSZEILE EXPORT{"DLGEXPORT", "dlgExport_vo", "EXPORT", "tsm_Export", "MENUE1_3_8", "a_ntv2export",
                             "Export", 21, 32, 259, 273, 15, 2, 3, 9, 10, true,
                             {std::string(), XXX, static_cast<long long>(0)}, false};
const OPERATIONSZEILE IMPORT{"DLGIMPORT", "dlgImport_vo", "IMPORT", "tsm_Import", "MENUE1_3_9", "a_ntv2import",
                             "Import", 22, 33, 259, 273, 15, 2, 3, 9, 10, true,
                             {std::string(), XXX, static_cast<long long>(0)}, false};

template <class T>
TOOLWINDOWCLASS klasse() {
  TOOLWINDOWCLASS k;
  // MAKE builds the window with a null owner. AKTUALISIEREN forwards only to a DLGOPERATION and
  // leaves any other window untouched.
  k.MAKE = []() -> GUIWINDOW* { return new T(nullptr); };
  k.AKTUALISIEREN = [](GUIWINDOW& w, const std::vector<USUAL>& a) {
    if (auto* o = dynamic_cast<DLGOPERATION*>(&w)) o->AKTUALISIEREN(a);
  };
  return k;
}

}  // namespace

void OPERATIONWINDOWCLASSES(const std::function<void(const std::string&, TOOLWINDOWCLASS)>& fSet) {
  fSet("ANALYSE", klasse<DLGANALYSE>());
  fSet("ASCII", klasse<DLGASCII>());
  fSet("BINARY", klasse<DLGBINARY>());
  fSet("EXTRACT", klasse<DLGEXTRACT>());
  fSet("EXPORT", klasse<DLGEXPORT>());
  fSet("IMPORT", klasse<DLGIMPORT>());
}

// Hands each key's entry to SETTOOLWINDOWCLASS.
void DLGOPERATION::KLASSENEINTRAGEN() { OPERATIONWINDOWCLASSES(&SETTOOLWINDOWCLASS); }

// Each form class does nothing but bind its row to the shared frame.
DLGANALYSE_VO::DLGANALYSE_VO(OBJECT* o) : DLGOPERATION(o, ANALYSE) {}
DLGASCII_VO::DLGASCII_VO(OBJECT* o) : DLGOPERATION(o, ASCII) {}
DLGBINARY_VO::DLGBINARY_VO(OBJECT* o) : DLGOPERATION(o, BINARY) {}
DLGEXTRACT_VO::DLGEXTRACT_VO(OBJECT* o) : DLGOPERATION(o, EXTRACT) {}
DLGEXPORT_VO::DLGEXPORT_VO(OBJECT* o) : DLGOPERATION(o, EXPORT) {}
DLGIMPORT_VO::DLGIMPORT_VO(OBJECT* o) : DLGOPERATION(o, IMPORT) {}
