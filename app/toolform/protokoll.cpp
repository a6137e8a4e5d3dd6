// The protocol file "protocol.log" of the protocol folder: erased when the form is built (see the
// constructor), created by the first record of the run, extended by every later one; and its
// viewer.
#include "app/shell/dlg_msg.h"
#include "app/shell/globals.h"
#include "app/toolform/dta_calc_tools.h"
#include "helpers/ini_file.h"
#include "platform/sys/file.h"
#include "platform/sys/process.h"
#include "platform/sys/shell_execute.h"

std::string DTACALCTOOLS::PROTOKOLLDATEI() { return GCPFADPROTO + "protocol.log"; }

void DTACALCTOOLS::SCHREIBEPROTO(const std::string& cText) {
  const std::string cPfad = PROTOKOLLDATEI();
  // the first record of the run (or the first after the protocol folder changed) starts the
  // file; later records append, and a file that has gone meanwhile is made again
  const bool lNeu = !_CPROTOKOLL || *_CPROTOKOLL != cPfad;
  const sys::HFILE h = sys::FOpenAppend(cPfad, lNeu);
  if (h == sys::F_ERROR) return;
  _CPROTOKOLL = cPfad;
  sys::FWrite(h, cText + "\r\n");
  sys::FClose(h);
}

void DTACALCTOOLS::BUTEDITPROTODATEI() {
  const std::string cDatei = PROTOKOLLDATEI();
  if (!sys::IsRegularFile(cDatei)) {
    GOMSG->MELDUNGFEHLER(_ASPR[19]);
    return;
  }
  auto gestartet = [](intptr_t n) { return n == 1 || n > 32; };
  // the viewer the tool-settings dialog stored: the program, the file as its one argument
  const std::string cViewer = GETINISTRING("Config", "TextEditor", GCPFADUSER + "tesselmar.ini");
  if (!cViewer.empty() && gestartet(sys::RunProgram(cViewer, {cDatei}))) return;
  // "notepad.exe": the desktop's text editor
  const std::string cEditor = sys::DefaultApplicationProgram("text/plain");
  if (!cEditor.empty() && gestartet(sys::RunProgram(cEditor, {cDatei}))) return;
  if (gestartet(sys::ShellExecute(nullptr, "open", cDatei, "", "", 1))) return;
  GOMSG->MELDUNGFEHLER(_ASPR[19]);
}
