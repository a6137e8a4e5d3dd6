#pragma once
// The engine's header texts as strings: true and the text, or false (the caller fetches the
// engine's error text).
#include <cstdint>
#include <string>

#include "terrix/terrix.h"

inline bool NTVHEADER(const std::string& cPfad, int32_t nForm, std::string& cText) {
  char* p = nullptr;
  if (getntvheader(cPfad.c_str(), nForm, &p) == 0) return false;
  cText = p != nullptr ? p : "";
  return true;
}

inline bool NTVGRIDHEADER(const std::string& cPfad, int32_t nForm, uint16_t wGitter, std::string& cText) {
  char* p = nullptr;
  if (getntvgridheader(cPfad.c_str(), nForm, wGitter, &p) == 0) return false;
  cText = p != nullptr ? p : "";
  return true;
}
