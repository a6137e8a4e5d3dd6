/*
 * Every query starts with liveRows, so pruning of dead rows happens on each read rather than when
 * a window dies. Rows hold the window's handle, and each look-up turns it back into the object
 * with OBJECTOFHANDLE, so windows are compared as objects. Until WININIT runs, and after WINEXIT,
 * registration is ignored and every query answers empty, zero or FALSE.
 */
#include "app/shell/win_shell_fenster.h"

#include <algorithm>
#include <vector>

#include "app/shell/globals.h"
#include "platform/gui/gui_window.h"
#include "platform/user/window.h"

namespace {

// The registry's live rows: rows whose window is gone are dropped first, so nothing below ever
// meets a dead row. Null when there is no registry.
std::vector<FENSTERZEILE>* liveRows() {
  // With no registry every caller sees null and behaves as if no window were registered; erase_if
  // keeps the remaining rows in their order.
  if (!GAFENSTER) return nullptr;
  std::erase_if(*GAFENSTER, [](const FENSTERZEILE& row) {
    return GUIWINDOW::OBJECTOFHANDLE(row.hFenster) == nullptr;
  });
  return GAFENSTER.get();
}

}  // namespace

// Replaces any earlier registry, dropping its rows.
void WININIT() { GAFENSTER = std::make_unique<std::vector<FENSTERZEILE>>(); }

void WINEXIT() { GAFENSTER.reset(); }

void REGISTERCHILD(GUIWINDOW* oFenster, const std::string& cKey, int32_t nTyp,
                   const std::string& cName, int32_t nArt) {
  // A window without a handle could never be found again through its row, so it is not registered;
  // calls before WININIT or after WINEXIT are ignored in the same way.
  if (!GAFENSTER || oFenster == nullptr || oFenster->HANDLE() == nullptr) return;
  GAFENSTER->push_back({oFenster->HANDLE(), cKey, nTyp, cName, nArt});
}

void REMOVECHILD(const GUIWINDOW* oFenster) {
  std::vector<FENSTERZEILE>* rows = liveRows();
  if (rows == nullptr) return;
  if (oFenster != nullptr) {
    // by the object, not the handle: a window already destroyed still finds its row (its handle
    // then no longer names it, and liveRows has dropped the row anyway)
    auto it = std::find_if(rows->begin(), rows->end(), [&](const FENSTERZEILE& row) {
      return GUIWINDOW::OBJECTOFHANDLE(row.hFenster) == oFenster;
    });
    if (it != rows->end()) rows->erase(it);
  }
  // Runs even when oFenster is null or has no row: with rows A, B, C, removing C raises B, and
  // removing nothing raises C.
  if (!rows->empty())
    user::SetWindowPos(rows->back().hFenster, user::HWND_TOP, 0, 0, 0, 0,
                       user::SWP_NOMOVE | user::SWP_NOSIZE);
}

int32_t WINCOUNT() {
  const std::vector<FENSTERZEILE>* rows = liveRows();
  return rows ? static_cast<int32_t>(rows->size()) : 0;
}

bool WININDEX(int32_t n, GUIWINDOW** oFenster, std::string* cKey, int32_t* nTyp,
              std::string* cName, int32_t* nArt) {
  const std::vector<FENSTERZEILE>* rows = liveRows();
  // n is 1-based: n = 1 reads index 0, and n = WINCOUNT reads the last row.
  if (rows == nullptr || n < 1 || n > static_cast<int32_t>(rows->size())) return false;
  const FENSTERZEILE& row = (*rows)[static_cast<std::size_t>(n - 1)];
  if (oFenster) *oFenster = GUIWINDOW::OBJECTOFHANDLE(row.hFenster);
  if (cKey) *cKey = row.cKey;
  if (nTyp) *nTyp = row.nTyp;
  if (cName) *cName = row.cName;
  if (nArt) *nArt = row.nArt;
  return true;
}

bool WINGET(const std::string& cKey, GUIWINDOW*& oFenster) {
  const std::vector<FENSTERZEILE>* rows = liveRows();
  if (rows == nullptr) return false;
  // The first match in registration order wins, so a later row with the same key is never
  // returned.
  for (const FENSTERZEILE& row : *rows)
    if (row.cKey == cKey) {
      oFenster = GUIWINDOW::OBJECTOFHANDLE(row.hFenster);
      return true;
    }
  return false;
}

bool WINISREGISTERED(const GUIWINDOW* oFenster) {
  const std::vector<FENSTERZEILE>* rows = liveRows();
  if (rows == nullptr || oFenster == nullptr) return false;
  return std::any_of(rows->begin(), rows->end(), [&](const FENSTERZEILE& row) {
    return GUIWINDOW::OBJECTOFHANDLE(row.hFenster) == oFenster;
  });
}

void WINWALK(const std::function<void(GUIWINDOW&)>& fCall, WINORDER nOrder) {
  const std::vector<FENSTERZEILE>* rows = liveRows();
  if (rows == nullptr) return;
  // Handles are copied rather than iterating GAFENSTER: fCall may add or remove rows, which would
  // invalidate iterators into the vector.
  std::vector<user::HWND> snapshot;
  for (const FENSTERZEILE& row : *rows) snapshot.push_back(row.hFenster);
  if (nOrder == WINORDER::BACKWARD) std::reverse(snapshot.begin(), snapshot.end());
  for (user::HWND handle : snapshot) {
    GUIWINDOW* window = GUIWINDOW::OBJECTOFHANDLE(handle);
    // WINISREGISTERED prunes again before each call, so a window that left during an earlier call
    // is skipped.
    if (window == nullptr || !WINISREGISTERED(window)) continue;
    fCall(*window);
  }
}
