#include "app/shell/globals.h"

const std::string GCTITEL = "Tesselmar";
std::string GCVERSION = "1.00";

std::string GCPFADPROGDATA;
std::string GCPFADINI;
std::string GCPFADUSER;
bool GLNETZWERK = false;

std::vector<LANGUAGEROW> GASPRACHEN;
std::string GCSPRACHE = "eng";
