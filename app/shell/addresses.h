#pragma once
// The Tesselmar Project's addresses on the web: the home page and the mail address (the about
// dialog) and the documents the help menu opens, each in a German and an English version; and
// the one way the program opens any of them.
#include <string>

inline const std::string ADRHOMEPAGE = "https://tesselmar.example.org/";
// The caption of the about dialog's web button.
inline const std::string ADRHOMEPAGETEXT = "tesselmar.example.org";
inline const std::string ADRMAIL = "mailto:info@tesselmar.example.org";

// The document's address in German for "ger", in English for every other language.
struct ADRDOKUMENT {
  const char* cDeutsch;
  const char* cEnglisch;
  std::string FUER(const std::string& cSprache) const {
    return ADRHOMEPAGE + (cSprache == "ger" ? cDeutsch : cEnglisch);
  }
};
inline constexpr ADRDOKUMENT ADRPRODUKT{"de/tesselmar.html", "en/tesselmar.html"};
inline constexpr ADRDOKUMENT ADRFRAGEN{"de/fragen.html#tesselmar", "en/faq.html#tesselmar"};
inline constexpr ADRDOKUMENT ADRREFERENZEN{"de/referenzen.html", "en/references.html"};
inline constexpr ADRDOKUMENT ADRHISTORIE{"de/tesselmar_historie.pdf", "en/tesselmar_history.pdf"};

// Opens the address in the program the desktop has for it (a web page in the browser, a mail
// address in the mail program). When the desktop has no opener, or the opener fails (no browser,
// or one that cannot start), the message service says so with the address, as for any other
// error; a failure the opener reports later is said when it comes.
void ADRESSEOEFFNEN(const void* hOwner, const std::string& cAdresse);
