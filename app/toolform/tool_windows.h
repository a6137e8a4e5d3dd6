#pragma once
// The tool windows the form's Start buttons open, one entry per registry key ("ANALYSE",
// "GITTER", "POLY", "SHIFT", "ASCII", "BINARY", "EXTRACT", "EXPORT", "IMPORT"). The folders of
// the operation windows and map views fill the table; a key without an entry opens nothing.
//
// MAKE creates the window with a null owner; the window registers itself under its key while it
// is made and owns its own life from then on (it ends when it closes). AKTUALISIEREN hands a
// registered window of the key the launcher's arguments: paths as texts, a grid number as a whole
// number, bounds as doubles, in the order the launcher gives them.
#include <functional>
#include <string>
#include <vector>

#include "platform/sys/usual.h"

class GUIWINDOW;

struct TOOLWINDOWCLASS {
  std::function<GUIWINDOW*()> MAKE;
  std::function<void(GUIWINDOW&, const std::vector<USUAL>&)> AKTUALISIEREN;
};

// Sets (or, with an empty class, removes) the entry of a key.
void SETTOOLWINDOWCLASS(const std::string& cKey, TOOLWINDOWCLASS oClass);
// The entry of a key, or null.
const TOOLWINDOWCLASS* TOOLWINDOWCLASSOF(const std::string& cKey);
