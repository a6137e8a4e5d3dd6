/*
 * Keeps a fixed list of undo records for one device context. Each setter applies its change at
 * once and records the value the context returned for the setting it replaced. The destructor
 * replays those records newest first, so settings changed more than once end at their state before
 * the scope.
 */
#include "graphics/canvas/dc_scope.h"

#include <cstdlib>

#include "platform/gdi/gdi.h"

DCSCOPE::~DCSCOPE() {
  while (count_ > 0) {
    // Taking records from the end matters. When one setting was changed twice, its oldest record
    // runs last and restores the first value.
    const UNDO& u = undo_[--count_];
    switch (u.kind) {
      case KIND::OBJECT:
        // The replaced object is selected back before the owned one is deleted, so the context no
        // longer holds it when it goes. A null old means nothing was selected or the selection
        // failed.
        if (u.old != nullptr) gdi::SelectObject(dc_, u.old);
        if (u.owned != nullptr) gdi::DeleteObject(u.owned);
        break;
      case KIND::BKMODE: gdi::SetBkMode(dc_, int(u.value)); break;
      case KIND::ROP2: gdi::SetROP2(dc_, int(u.value)); break;
      case KIND::BKCOLOR: gdi::SetBkColor(dc_, gdi::COLORREF(u.value)); break;
      case KIND::TEXTCOLOR: gdi::SetTextColor(dc_, gdi::COLORREF(u.value)); break;
      case KIND::TEXTALIGN: gdi::SetTextAlign(dc_, gdi::UINT(u.value)); break;
    }
  }
}

void DCSCOPE::push(const UNDO& undo) {
  // more settings than the list holds is a fault of the drawing code, not of its input
  if (count_ == undo_.size()) std::abort();
  undo_[count_++] = undo;
}

bool DCSCOPE::SELECT(gdi::HGDIOBJ object, bool owned) {
  UNDO u;
  u.kind = KIND::OBJECT;
  // A null object records a null old and a null owned, so the destructor does nothing for this
  // record.
  u.old = object != nullptr ? gdi::SelectObject(dc_, object) : nullptr;
  u.owned = owned ? object : nullptr;
  push(u);
  return u.old != nullptr;
}

void DCSCOPE::BKMODE(int mode) {
  // The value recorded is the mode the context had before this call.
  push({KIND::BKMODE, nullptr, nullptr, static_cast<unsigned long>(gdi::SetBkMode(dc_, mode))});
}

void DCSCOPE::ROP2(int mode) {
  push({KIND::ROP2, nullptr, nullptr, static_cast<unsigned long>(gdi::SetROP2(dc_, mode))});
}

void DCSCOPE::BKCOLOR(gdi::COLORREF colour) {
  push({KIND::BKCOLOR, nullptr, nullptr, gdi::SetBkColor(dc_, colour)});
}

void DCSCOPE::TEXTCOLOR(gdi::COLORREF colour) {
  push({KIND::TEXTCOLOR, nullptr, nullptr, gdi::SetTextColor(dc_, colour)});
}

void DCSCOPE::TEXTALIGN(unsigned align) {
  push({KIND::TEXTALIGN, nullptr, nullptr, gdi::SetTextAlign(dc_, gdi::UINT(align))});
}
