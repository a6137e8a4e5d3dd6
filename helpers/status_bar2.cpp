#include "helpers/status_bar2.h"

#include "platform/gui/app_window.h"
#include "platform/sys/text.h"
#include "platform/user/user.h"

STATUSBAR2::STATUSBAR2(WINDOW* owner) : STATUSBAR(owner) {
  if (auto* w = dynamic_cast<APPWINDOW*>(owner); w != nullptr && w->STATUSBAROBJECT() != nullptr)
    w->STATUSBAROBJECT()->DESTROY();
}

void STATUSBAR2::SETMESSAGE(const USUAL& text, const USUAL& kindArg) {
  if (text.isNil() || !_AMESSAGES) return;
  const int64_t kind = kindArg.isNil() ? 1 : kindArg.asLong();
  if (kind < 1 || kind > 4) return;
  const std::size_t at = std::size_t(kind - 1);
  const std::string t = text.asString();
  _AKINDTEXTS[at] = t;
  if (kind == 4 && ERRORMESSAGEBEEP && !sys::TrimBlanks(t).empty()) user::MessageBeep(0xFFFFFFFFu);
  // The base kind keeps even an empty text. An empty text of another kind leaves that kind's
  // last text remembered: at or above the shown kind the area falls back from the shown kind,
  // which brings that text back when its kind is the one shown.
  const bool taken = !t.empty() || kind == 1;
  if (taken) (*_AMESSAGES)[at] = t;
  if (kind >= _NSHOWNKIND) {
    if (taken) SHOWINAREA(t, int(kind));
    else SHOWFROMKIND(_NSHOWNKIND);
  }
  if (kind >= 2 && TIMEOUT >= 1) _LTIMEOUTPENDING = true;
}
