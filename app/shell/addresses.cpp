#include "app/shell/addresses.h"

#include "app/shell/dlg_msg.h"
#include "app/shell/globals.h"
#include "platform/sys/shell_execute.h"

namespace {

// The failure through the message service: its own text 4, then the address on a line of its own.
void meldeFehler(const std::string& cAdresse) {
  if (GOMSG == nullptr) return;
  GOMSG->MELDUNGFEHLER(GETSPRACHFILETEXT(*GOMSG)[4] + "\r\n" + cAdresse);
}

}  // namespace

void ADRESSEOEFFNEN(const void* hOwner, const std::string& cAdresse) {
  const intptr_t nErgebnis = sys::ShellExecute(hOwner, "open", cAdresse, "", "", 1,
                                               [](const std::string& cZiel, int) { meldeFehler(cZiel); });
  // the platform counts results up to 32 as failures
  if (nErgebnis <= 32) meldeFehler(cAdresse);
}
