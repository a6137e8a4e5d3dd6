#pragma once
// Language files in a fresh program-data folder, and a window stand-in that names its class.
#include <string>

#include "app/shell/globals.h"
#include "app/shell/win_shell_basis.h"
#include "platform/sys/usual.h"
#include "support/temp_dir.h"

namespace tsmtest {

// Any object whose class name picks the sections of a lookup.
class NAMEDWINDOW : public OBJECT {
 public:
  explicit NAMEDWINDOW(std::string name) : _name(std::move(name)) {}
  const char* CLASSNAME() const override { return _name.c_str(); }

 private:
  std::string _name;
};

class LanguageFiles {
 public:
  LanguageFiles() {
    savedFolder_ = GCPFADPROGDATA;
    savedLanguage_ = GCSPRACHE;
    savedTable_ = GASPRACHEN;
    GCPFADPROGDATA = dir_.path().string() + "/";
  }
  ~LanguageFiles() {
    GCPFADPROGDATA = savedFolder_;
    GCSPRACHE = savedLanguage_;
    GASPRACHEN = savedTable_;
  }
  void write(const std::string& name, const std::string& content) { writeFile(dir_.file(name), content); }
  // Builds the table from the files written so far and makes `language` current.
  void load(const std::string& language) {
    WINSHELL::SPRACHENLADEN();
    GCSPRACHE = language;
  }
  std::string folder() const { return dir_.path().string() + "/"; }

 private:
  TempDir dir_;
  std::string savedFolder_, savedLanguage_;
  std::vector<LANGUAGEROW> savedTable_;
};

// The LANGUAGE section of a UTF-8 file that names its language.
inline std::string languageSection(const std::string& iso, const std::string& text,
                                   const std::string& fileCodePage = "65001",
                                   const std::string& compCodePage = "65001") {
  return "[LANGUAGE]\r\nLANG_ISO=" + iso + "\r\nLANG_TEXT=" + text + "\r\nLANG_CODEPAGE_FILE=" +
         fileCodePage + "\r\nLANG_CODEPAGE_COMP=" + compCodePage + "\r\n\r\n";
}

}  // namespace tsmtest
