// The four bound edits of the extraction: a typing filter that keeps their text a decimal number,
// and the normal form written back when an edit loses the focus.
#include <string>
#include <vector>

#include "app/toolform/dta_calc_tools.h"
#include "helpers/num2string.h"

namespace {

bool isBoundEdit(const CONTROL* c) {
  if (c == nullptr) return false;
  const SYMBOL name = c->NAMESYM();
  return name == SYMBOL("SLEEXTRACTWEST") || name == SYMBOL("SLEEXTRACTEAST") ||
         name == SYMBOL("SLEEXTRACTNORTH") || name == SYMBOL("SLEEXTRACTSOUTH");
}

// The text split into its characters (UTF-8 sequences), so positions count characters.
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    if (i + n > text.size()) n = text.size() - i;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

std::string joined(const std::vector<std::string>& chars) {
  std::string s;
  for (const std::string& c : chars) s += c;
  return s;
}

bool isDigit(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

}  // namespace

void DTACALCTOOLS::EDITCHANGE(CONTROLEVENT& e) {
  DTACALCTOOLS_VO::EDITCHANGE(e);
  // the form's own rewrite is not judged again; texts written while the form is built pass
  if (_LFILTERT || !ISVISIBLE()) return;
  auto* edit = dynamic_cast<EDIT*>(e.CONTROLOBJECT());
  if (edit == nullptr || !isBoundEdit(edit)) return;
  const int p = edit->SELECTION().START;
  std::vector<std::string> t = characters(edit->TEXTVALUE());
  if (p <= 0 || std::size_t(p) > t.size()) return;
  const std::string c = t[std::size_t(p - 1)];
  bool lPunktDavor = false;
  for (int i = 0; i < p - 1; ++i) lPunktDavor = lPunktDavor || t[std::size_t(i)] == ".";
  int nCaret = -1;
  if (p == 1) {
    if (isDigit(c) || c == "+" || c == "-" || c == ".") return;
    t.erase(t.begin());
    nCaret = 0;
  } else if (c == "," && lPunktDavor) {
    t.erase(t.begin() + (p - 1));
    nCaret = p - 1;
  } else if (c == ",") {
    t[std::size_t(p - 1)] = ".";
    nCaret = p;
  } else if (c == "." && lPunktDavor) {
    t.erase(t.begin() + (p - 1));
    nCaret = p - 1;
  } else if (!isDigit(c) && c != ".") {
    t.erase(t.begin() + (p - 1));
    nCaret = p - 1;
  } else {
    return;
  }
  _LFILTERT = true;
  edit->SETTEXTVALUE(joined(t));
  edit->SETSELECTION({nCaret, nCaret});
  _LFILTERT = false;
}

void DTACALCTOOLS::EDITFOCUSCHANGE(CONTROLEVENT& e) {
  DTACALCTOOLS_VO::EDITFOCUSCHANGE(e);
  if (!ISVISIBLE() || e.GOTFOCUS()) return;
  auto* edit = dynamic_cast<EDIT*>(e.CONTROLOBJECT());
  if (edit == nullptr || !isBoundEdit(edit)) return;
  const std::string cText = edit->TEXTVALUE();
  if (cText.find_first_not_of(' ') == std::string::npos) return;
  const std::string cNorm = NORMNUM(cText, 15, true);
  // a number too long for the field would come back as stars: the text stays, and the launcher
  // refuses it
  if (cNorm.find('*') != std::string::npos) return;
  _LFILTERT = true;
  edit->SETTEXTVALUE(cNorm);
  _LFILTERT = false;
}
