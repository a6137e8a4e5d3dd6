// The main window's output commands: each opens the output dialog in its mode.
#include "app/shell/win_shell_basis.h"
#include "app/views/dlg_fen_out.h"

void WINSHELL::PRODRUCKERG() { FENOUTSTARTEN(this, FENOUT_DRUCKERGEBNIS); }
void WINSHELL::PROSPEICHERG() { FENOUTSTARTEN(this, FENOUT_SPEICHERGEBNIS); }
void WINSHELL::PRODRUCKFEN() { FENOUTSTARTEN(this, FENOUT_DRUCKFENSTER); }
void WINSHELL::PROSPEICHFEN() { FENOUTSTARTEN(this, FENOUT_SPEICHFENSTER); }
