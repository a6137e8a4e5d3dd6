#include "app/shell/sprache.h"

#include <cstdio>

#include "app/shell/globals.h"
#include "helpers/char_set_convert.h"
#include "helpers/ini_file.h"
#include "platform/gui/control.h"
#include "platform/gui/window.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace {

// A window's values are at most 999 bytes long.
constexpr uint32_t kValueBuffer = 1000;

const LANGUAGEROW* rowOf(const std::string& cSprache) {
  if (cSprache.empty()) return nullptr;
  for (const LANGUAGEROW& row : GASPRACHEN)
    if (row.cCode == cSprache) return &row;
  return nullptr;
}

std::string replaceMarkers(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// The files of one lookup: the current language's and the English one, each with its own code
// page, so that an English text that fills a gap is converted from the English file's code page.
class SPRACHLESER {
 public:
  explicit SPRACHLESER(std::string cSection)
      : _cSection(std::move(cSection)),
        _cFile(GETSPRACHPFAD(GCSPRACHE)),
        _nCodePage(GETSPRACHCODEPAGE(GCSPRACHE)),
        _cEnglish(GETSPRACHPFAD("eng")),
        _nEnglishCodePage(GETSPRACHCODEPAGE("eng")) {}

  // The key's text, converted into the system's code page; "" when neither file has it.
  std::string READ(const std::string& cKey) const {
    std::string text = readFrom(_cFile, cKey);
    uint32_t codePage = _nCodePage;
    if (text.empty()) {
      text = readFrom(_cEnglish, cKey);
      codePage = _nEnglishCodePage;
    }
    if (text.empty() || codePage == 0) return text;
    std::string converted;
    uint32_t length = 0;
    CONVMULTIBYTE2MULTIBYTE(text, static_cast<int64_t>(codePage), converted, length, 0);
    return converted;  // a failed conversion leaves the text as it was
  }

 private:
  std::string readFrom(const std::string& file, const std::string& key) const {
    if (file.empty()) return {};
    return GETINISTRING(_cSection, key, file, kValueBuffer);
  }

  std::string _cSection;
  std::string _cFile;
  uint32_t _nCodePage;
  std::string _cEnglish;
  uint32_t _nEnglishCodePage;
};

}  // namespace

TEXTTABLE::TEXTTABLE() : _aTexte(COUNT, "-") {}

const std::string& TEXTTABLE::operator[](std::size_t n) const {
  static const std::string kNone = "-";
  return (n >= 1 && n <= COUNT) ? _aTexte[n - 1] : kNone;
}

void TEXTTABLE::SET(std::size_t n, std::string cText) {
  if (n >= 1 && n <= COUNT) _aTexte[n - 1] = std::move(cText);
}

TEXTTABLE GETSPRACHFILETEXT(const OBJECT& oWindow, const std::string& cSuffix) {
  SPRACHLESER reader(std::string(oWindow.CLASSNAME()) + cSuffix);
  TEXTTABLE table;
  for (std::size_t n = 1; n <= TEXTTABLE::COUNT; ++n) {
    char key[16];
    std::snprintf(key, sizeof key, "STRING_%03zu", n);
    std::string text = reader.READ(key);
    // Numbered texts are read up to the first gap, so a window with few texts costs few reads.
    if (text.empty()) break;
    table.SET(n, replaceMarkers(replaceMarkers(text, "<LF>", "\r\n"), "<#>", "#"));
  }
  return table;
}

ARRAY GETSPRACHFILECONTROL(const OBJECT& oWindow, const std::vector<std::string>& aLabelNames) {
  SPRACHLESER reader(std::string(oWindow.CLASSNAME()) + "_CONTROL");
  ARRAY result;
  for (const std::string& name : aLabelNames) {
    ARRAY row(2);
    if (!name.empty()) {
      row[1] = replaceMarkers(reader.READ(name + "_C"), "<LF>", "\r\n");
      row[2] = replaceMarkers(reader.READ(name + "_D"), "<LF>", "\n");
    }
    result.add(row);
  }
  return result;
}

ARRAY GETSPRACHFILECONTROL(WINDOW& oWindow, ARRAY& aChildren) {
  user::PumpEvents();
  aChildren = ARRAY();
  std::vector<std::string> labels;
  // The controls lie on the window's canvas (a data window's form surface).
  for (user::HWND h = user::GetWindow(oWindow.CANVASHANDLE(), user::GW_CHILD); h;
       h = user::GetWindow(h, user::GW_HWNDNEXT)) {
    GUIWINDOW* child = GUIWINDOW::OBJECTOFHANDLE(h);
    if (!child) continue;  // a window of the platform's own, no object of the program
    const CONTROL* control = dynamic_cast<const CONTROL*>(child);
    aChildren.add(static_cast<OBJECT*>(child));
    labels.push_back(control && control->HYPERLABEL() ? control->HYPERLABEL()->NAME.name : std::string());
  }
  return GETSPRACHFILECONTROL(static_cast<const OBJECT&>(oWindow), labels);
}

TEXTTABLE SPRACHEBESCHRIFTEN(WINDOW& oWindow) {
  TEXTTABLE aTexte = GETSPRACHFILETEXT(oWindow);
  oWindow.SETCAPTION(aTexte[1]);
  SPRACHECONTROLS(oWindow);
  return aTexte;
}

ARRAY GETSPRACHFILEMENUE(const OBJECT& oWindow, const ARRAY& aMenuTable) {
  SPRACHLESER reader(std::string(oWindow.CLASSNAME()) + "_MENUE");
  ARRAY result;
  for (const USUAL& entry : aMenuTable.items()) {
    ARRAY row = entry.asArray();
    // The extended menu names a row without an event DUMMY, as it does for separators.
    std::string event = row.size() >= 2 ? row[2].asString() : std::string();
    if (event.empty()) event = "DUMMY";
    std::string caption = reader.READ(event + "_C");
    if (caption.empty()) {
      result.add(ARRAY{"-"});
      continue;
    }
    std::string description = reader.READ(event + "_D");
    if (description.empty()) result.add(ARRAY{caption});
    else result.add(ARRAY{caption, description});
  }
  return result;
}

std::string GETSPRACHPFAD(const std::string& cSprache) {
  const LANGUAGEROW* row = rowOf(cSprache);
  return row ? row->cPfad : std::string();
}

uint32_t GETSPRACHCODEPAGE(const std::string& cSprache) {
  const LANGUAGEROW* row = rowOf(cSprache);
  return row ? row->nCodePage : 0;
}

bool ISSPRACHE(const std::string& cSprache) { return rowOf(cSprache) != nullptr; }

void SPRACHECONTROLS(WINDOW& oWindow, const std::function<void(CONTROL&, const std::string&)>& fCaption) {
  ARRAY aChildren;
  const ARRAY aTexte = GETSPRACHFILECONTROL(oWindow, aChildren);
  for (std::size_t n = 1; n <= aChildren.size() && n <= aTexte.size(); ++n) {
    auto* c = dynamic_cast<CONTROL*>(aChildren[n].asObject());
    if (c == nullptr || c->HYPERLABEL() == nullptr || !aTexte[n].isArray()) continue;
    const ARRAY row = aTexte[n].asArray();
    const std::string cCaption = row.size() >= 1 && row[1].isString() ? row[1].asString() : std::string();
    const std::string cBeschreibung = row.size() >= 2 && row[2].isString() ? row[2].asString() : std::string();
    if (cCaption.empty() && cBeschreibung.empty()) continue;
    ::HYPERLABEL label = *c->HYPERLABEL();
    if (!cCaption.empty()) label.CAPTION = cCaption;
    if (!cBeschreibung.empty()) label.DESCRIPTION = cBeschreibung;
    c->SETHYPERLABEL(label);
    if (!cCaption.empty() && fCaption) fCaption(*c, cCaption);
  }
}
