#include "app/views/dlg_fen_out.h"

#include <filesystem>
#include <system_error>

#include "platform/sys/file.h"

namespace {
constexpr int kPitch = 19;      // control height 18 and a gap of 1
constexpr int kRadioGap = 5;    // extra gap above the radio buttons
}  // namespace

int FENOUTZUWACHS(int count, int mode) {
  if (count <= 0) return 0;
  int g = count * kPitch - 1;
  if (mode == FENOUT_SPEICHFENSTER) g += 2 * kPitch + kRadioGap;
  return g;
}

int FENOUTCHECKBOXTOP(int i) { return (i - 1) * kPitch + 1; }

int FENOUTRADIOTOP(int count, int which) { return (count + which) * kPitch + 1 + kRadioGap; }

std::string FENOUTORDNER(const std::string& chosen) {
  if (chosen.empty()) return {};
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(chosen, ec);
  if (ec) full = chosen;
  std::string text = full.lexically_normal().string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

bool FENOUTPROTOKOLLSPEICHERN(const std::string& file, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return sys::ReplaceWholeFile(file, text);
}
