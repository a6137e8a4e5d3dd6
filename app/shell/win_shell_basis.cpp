#include "app/shell/win_shell_basis.h"

#include <cctype>

#include "app/shell/globals.h"
#include "app/shell/sprache.h"
#include "helpers/file_directory.h"
#include "helpers/ini_file.h"
#include "platform/sys/code_page.h"
#include "platform/sys/computer.h"
#include "platform/sys/directory.h"
#include "platform/sys/numbers.h"

namespace {

constexpr uint16_t kLangGerman = 0x07;

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The code-page number of a LANGUAGE value; 0 for an empty text, a text that is no number, or a
// number that is no code page at all.
uint32_t codePageValue(const std::string& text) {
  double v = sys::Val(text);
  return (v > 0 && v <= 65535) ? static_cast<uint32_t>(v) : 0;
}

}  // namespace

void WINSHELL::SPRACHENLADEN() {
  GASPRACHEN.clear();
  ARRAY files = DIRECTORYA(ARRAY{GCPFADPROGDATA + "tsm_???.lng"});
  const uint32_t ansi = sys::GetACP();
  for (const USUAL& entry : files.items()) {
    std::string name = entry.asArray()[sys::F_NAME].asString();
    LANGUAGEROW row;
    row.cPfad = GCPFADPROGDATA + name;
    std::string iso = GETINISTRING("LANGUAGE", "LANG_ISO", row.cPfad);
    row.cCode = lowerCase(iso.empty() ? name.substr(4, 3) : iso);
    row.nTerrix = row.cCode == "ger" ? 1 : 2;
    row.cName = GETINISTRING("LANGUAGE", "LANG_TEXT", row.cPfad);
    if (row.cName.empty()) continue;  // a file that does not name its language is not offered
    uint32_t fileCodePage = codePageValue(GETINISTRING("LANGUAGE", "LANG_CODEPAGE_FILE", row.cPfad));
    if (fileCodePage != 0 && (!sys::IsValidCodePage(fileCodePage) || fileCodePage == ansi))
      fileCodePage = 0;
    row.nCodePage = fileCodePage;
    row.lWarnung = codePageValue(GETINISTRING("LANGUAGE", "LANG_CODEPAGE_COMP", row.cPfad)) != ansi;
    GASPRACHEN.push_back(std::move(row));
  }
  if (GASPRACHEN.empty())
    GASPRACHEN.push_back({"???", 2, GCPFADPROGDATA + "tsm_???.lng", "No language files found", 0, false});
}

std::string WINSHELL::SPRACHEZUWEISEN() {
  uint16_t primary = sys::GetUserDefaultLangID() & 0x3FF;
  if (primary == 0) primary = sys::GetSystemDefaultLangID() & 0x3FF;
  std::string code = primary == kLangGerman ? "ger" : "eng";
  if (ISSPRACHE(code)) return code;
  if (ISSPRACHE("eng")) return "eng";
  return GASPRACHEN.empty() ? std::string("eng") : GASPRACHEN.front().cCode;
}
