#pragma once
// The window registry GAFENSTER: the open tool windows, each under its key ("ANALYSE",
// "GITTER", ...). Tool windows register themselves when they are made and leave when they close;
// the tool form and the menu look windows up by key; the main window walks the registry to
// minimise, restore and close them all and to pass on a new language, colours or tooltips.
//
// Rows whose window has gone without leaving are skipped and dropped wherever the registry is
// read. Walks over the registry go through WINWALK: the windows called may pump events, and a
// window may close (and leave) while another one is being called.
#include <cstdint>
#include <functional>
#include <string>

class GUIWINDOW;

// GAFENSTER := a new empty registry.
void WININIT();
// The registry is released.
void WINEXIT();
// Appends a row; a window or key registered before is not looked for.
void REGISTERCHILD(GUIWINDOW* oFenster, const std::string& cKey, int32_t nTyp,
                   const std::string& cName, int32_t nArt);
// Removes the first row of the window (none when it is not registered); then brings the window
// of the last remaining row to the top of the window order.
void REMOVECHILD(const GUIWINDOW* oFenster);
// The number of rows.
int32_t WINCOUNT();
// Row n (1 = the first): each output that is not null receives its field; FALSE, and nothing
// copied, for an n outside 1 .. WINCOUNT.
bool WININDEX(int32_t n, GUIWINDOW** oFenster = nullptr, std::string* cKey = nullptr,
              int32_t* nTyp = nullptr, std::string* cName = nullptr, int32_t* nArt = nullptr);
// The window of the first row with the key; FALSE, and the output untouched, when none has it.
bool WINGET(const std::string& cKey, GUIWINDOW*& oFenster);
// Whether the window has a row.
bool WINISREGISTERED(const GUIWINDOW* oFenster);

// Calls fCall for every registered window, first row to last (or last to first), over the rows
// as they stood when the walk began. Before each call the window is looked up again: a window
// that has closed or left the registry meanwhile is skipped.
enum class WINORDER { FORWARD, BACKWARD };
void WINWALK(const std::function<void(GUIWINDOW&)>& fCall, WINORDER nOrder = WINORDER::FORWARD);
