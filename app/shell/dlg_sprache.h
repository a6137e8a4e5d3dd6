#pragma once
// The language dialog DLGSPRACHE: lists the languages of GASPRACHEN with the current one selected
// and reports the code chosen. Before a language whose code page does not fit this computer it
// asks. It ends with 1 only for a language other than the current one.
#include <cstdint>
#include <string>

#include "app/shell/dlg_choose_vo.h"
#include "app/shell/sprache.h"

class DLGSPRACHE : public DLGCHOOSE_VO {
 public:
  explicit DLGSPRACHE(OBJECT* oOwner);
  ~DLGSPRACHE() override;
  const char* CLASSNAME() const override { return "DLGSPRACHE"; }

  void SPRACHE();
  // Fills the list, one row per language (its name, carrying its code), and selects the current
  // language's row: the last row with the code GCSPRACHE, the first row when none has it.
  void EINTRAGSPRACHEN();
  // Apply (and a double click in the list): ends with 1 for another language the user does not
  // turn down, else with 0.
  void CHOOSEWEITER();
  void CHOOSEABBRECHEN();
  void CHOOSEHILFE();
  // The code of the selected row ("" when none is selected); after the dialog has ended, the code
  // of the row selected when it ended.
  std::string CSPRACHE() const;

  intptr_t DISPATCH(EVENT& e) override;
  void CLOSE(EVENT& e) override;

  uint16_t _NAKTUELL = 1;
  TEXTTABLE _ATEXTE;

 private:
  std::string _cGewaehlt;
};
