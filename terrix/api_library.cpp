// Start-up, options, language, version and disclaimer, the last failure and the event loop.
#include "terrix/api_state.h"
#include "terrix/event_pump.h"
#include "terrix/number_text.h"
#include "terrix/terrix.h"

using namespace terrix;
using namespace terrix::api;

namespace {

constexpr const char* kVersion = "1.0.0";

// The first line is a title; the second names the library; the rest is one paragraph.
constexpr const char* kDisclaimerGerman =
    "Haftungsausschluss\r\n"
    "Terrix NTv2-Bibliothek 1.0.0\r\n"
    "Terrix liest, prüft, wandelt und schneidet Gitterdateien im veröffentlichten NTv2-Format und "
    "berechnet Verschiebungen durch bilineare Interpolation. Die Ergebnisse sind nur so gut wie die "
    "verwendeten Gitterdateien. Prüfen Sie jedes Ergebnis, bevor Sie es für Vermessungen, "
    "Katasterarbeiten oder andere Zwecke verwenden, bei denen Fehler Schaden verursachen können. Für "
    "Schäden, die aus der Verwendung von Terrix oder seiner Ergebnisse entstehen, wird keine Haftung "
    "übernommen, soweit das Gesetz dies zulässt.";

constexpr const char* kDisclaimerEnglish =
    "Disclaimer\r\n"
    "Terrix NTv2 library 1.0.0\r\n"
    "Terrix reads, checks, converts and cuts grid files in the published NTv2 format and computes "
    "shifts by bilinear interpolation. Its results are only as good as the grid files used. Check "
    "every result before you use it for surveys, cadastral work or any other purpose in which errors "
    "can cause harm. No liability is accepted for damage arising from the use of Terrix or of its "
    "results, as far as the law allows.";

thread_local std::string gVersionSlot;
thread_local std::string gDisclaimerSlot;
thread_local std::string gErrorSlot;

}  // namespace

extern "C" {

int32_t setdllinit(void) {
  return run([] {
    selectGrid(nullptr);
    state().polyValid = false;
    lastError().reset();
    setEventLoop(false);
    return true;
  });
}

int32_t geterrorcode(char** text) {
  // Reading the last failure changes nothing, so it survives any number of getters.
  if (!text) return 0;
  const std::optional<Error>& error = lastError();
  gErrorSlot.assign(error ? messageText(*error, language()) : std::string());
  *text = gErrorSlot.data();
  return error ? 1 : 0;
}

// Every function may be called from several threads whether the switch is on or off; it is kept
// for the callers' sake.
int32_t setmultithreading(int32_t on) {
  state().multithreading = on != 0;
  return 1;
}

int32_t setstaticuse(int32_t on) {
  return run([on] {
    state().staticUse = on != 0;
    return true;
  });
}

// Every text already lives in storage of the library; the switch is kept for the caller's sake.
int32_t setstringallocate(int32_t on) {
  return run([on] {
    state().stringAllocate = on != 0;
    return true;
  });
}

int32_t setlanguage(uint16_t language) {
  return run([language] {
    if (language != 1 && language != 2) throw Error(Msg::UnknownLanguage, {formatInteger(language)});
    state().language = language == 1 ? Language::German : Language::English;
    return true;
  });
}

int32_t getdllversion(char** text) {
  return run([text] { return handOut(text, gVersionSlot, kVersion) != 0; });
}

int32_t getdisclaimer(char** text) {
  return run([text] {
    return handOut(text, gDisclaimerSlot,
                   language() == Language::German ? kDisclaimerGerman : kDisclaimerEnglish) != 0;
  });
}

int32_t seteventloop(int32_t on) {
  setEventLoop(on != 0);
  return 1;
}

void terrix_set_event_pump(void (*pump)(void)) { setEventPump(pump); }

}  // extern "C"
