/*
 * Defines the shell's globals with their start values: English as language, the switches on, the
 * gradient at zero, and every folder and pointer empty or null until start-up and the profile fill
 * them in.
 */
#include "app/shell/globals.h"

#include "platform/gui/brush.h"
#include "platform/gui/color.h"
#include "platform/gui/printing_device.h"

const std::string GCTITEL = "Tesselmar";
std::string GCVERSION = "1.00";

std::string GCPFADPROGDATA;
std::string GCPFADINI;
std::string GCPFADUSER;
bool GLNETZWERK = false;

std::vector<LANGUAGEROW> GASPRACHEN;
std::string GCSPRACHE = "eng";

FARBENLISTE GAFARBENSTANDARD;
FARBENLISTE GAFARBEN;
std::array<std::shared_ptr<BRUSH>, FARBENANZAHL> GABRUSHES;
std::string GCFARBEN;
// Zero only until the profile loads; a missing key there gives 15 and 7.
int32_t GNGRADIENT = 0;
int32_t GNGRADDIR = 0;
// These three start true, the same value PROFILLADEN gives a key missing from the file.
bool GLTOOLTIP = true;
bool GLBEGRUESSUNG = true;
bool GLENDENACHFRAGE = true;
std::string GCPFADANALYSE;
std::string GCPFADGITTER;
std::string GCPFADPOLY;
std::string GCPFADSHIFT;
std::string GCPFADASCIIASC;
std::string GCPFADASCIIBIN;
std::string GCPFADBINARYBIN;
std::string GCPFADBINARYASC;
std::string GCPFADEXTRACTAKT;
std::string GCPFADEXTRACTNEW;
std::string GCPFADEXPORTQUELL;
std::string GCPFADEXPORTZIEL;
std::string GCPFADIMPORTQUELL;
std::string GCPFADIMPORTZIEL;
std::string GCPFADAUSGABE;
std::string GCPFADPROTO;

WINSHELL* GOSHELL = nullptr;
DLGMSG* GOMSG = nullptr;
GDATAWINDOW* GOCALCTOOLS = nullptr;
bool GLBUSY = false;
bool GLABBRUCH = false;

std::unique_ptr<std::vector<FENSTERZEILE>> GAFENSTER;

std::shared_ptr<PRINTINGDEVICE> GODRUCKER;
