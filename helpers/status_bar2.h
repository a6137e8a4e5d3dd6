#pragma once
// The status bar with message kinds STATUSBAR2, the main window's status bar. Every message
// belongs to one of four kinds of rising priority (1 the base kind, 4 errors, which beep); the
// bar remembers the last text of each kind, and a message reaches the message area only when its
// kind is at least the kind shown there. An empty message (of kind 2 to 4) at or above the kind
// shown makes the area show the remembered text of the highest kind at or below the one shown:
// a kind's last text stays remembered, so an empty message of the shown kind brings it back. Only
// the base kind remembers an empty text.
#include "platform/gui/status_bar.h"

class STATUSBAR2 : public STATUSBAR {
 public:
  // The bar of the owner window; a status bar the owner holds already is destroyed. The owner
  // makes the new bar its own (SETSTATUSBAR).
  explicit STATUSBAR2(WINDOW* owner);
  const char* CLASSNAME() const override { return "STATUSBAR2"; }

  // A message of a kind (1 to 4; absent: 1). A missing text, or another kind, changes nothing.
  void SETMESSAGE(const USUAL& text, const USUAL& kind = NIL) override;
};
