// The program's start: data folders, the fixed conventions, the geodetic library, the windows and
// the event loop.
#include <string>

#include "app/shell/data_folders.h"
#include "app/shell/globals.h"
#include "platform/gui/app.h"
#include "platform/gui/text_box.h"
#include "platform/sys/numbers.h"
#include "terrix/terrix.h"

int APP::START() {
  // A failed set-up has shown its own message; nothing else of the program has started yet.
  if (!GETPFADE()) return 1;

  sys::SetFixedConventions();

  if (!setdllinit()) {
    char* text = nullptr;
    geterrorcode(&text);
    ERRORBOX(nullptr, text ? std::string(text) : std::string()).SHOW();
    return 1;
  }
  setmultithreading(0);
  setstaticuse(1);
  setstringallocate(1);

  SHOWPLACEHOLDERWINDOW(GCTITEL, 796, 678);
  return EXEC();
}
