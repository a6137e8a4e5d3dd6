/*
 * Defers freeing a closed tool window: it joins a list that lives to the program's end, and a
 * zero-delay timer with no window deletes everything listed once the event loop turns again.
 * NICHTFREIGEBEN removes a window so it is not deleted twice.
 */
#include "app/shell/fenster_gemeinsam.h"

#include <algorithm>
#include <vector>

#include "platform/user/message.h"

namespace {

// Never destroyed, so that windows still waiting at the program's end stay reachable.
std::vector<GUIWINDOW*>& geschlossene() {
  static auto* v = new std::vector<GUIWINDOW*>;
  return *v;
}

void aufraeumen(user::HWND, user::UINT, uintptr_t id, user::DWORD) {
  // The timer stops itself, so each timer runs the cleanup once.
  user::KillTimer(nullptr, user::UINT(id));
  std::vector<GUIWINDOW*> v;
  // The list is swapped out before the deletes, so a destructor that calls NICHTFREIGEBEN changes
  // the live list, not the one being walked.
  v.swap(geschlossene());
  for (GUIWINDOW* w : v) delete w;
}

}  // namespace

void FREIGEBENNACHSCHLIESSEN(GUIWINDOW* oFenster) {
  std::vector<GUIWINDOW*>& v = geschlossene();
  if (oFenster == nullptr || std::find(v.begin(), v.end(), oFenster) != v.end()) return;
  v.push_back(oFenster);
  user::SetTimer(nullptr, 0, 0, &aufraeumen);
}

void NICHTFREIGEBEN(GUIWINDOW* oFenster) { std::erase(geschlossene(), oFenster); }
