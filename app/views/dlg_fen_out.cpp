#include "app/views/dlg_fen_out.h"

#include <filesystem>
#include <system_error>

#include "app/shell/win_shell_fenster.h"
#include "platform/gui/gui_window.h"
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

std::vector<FENOUTKANDIDAT> FENOUTKANDIDATEN(int mode, GUIWINDOW* mainWindow, const std::string& mainText,
                                             const std::function<bool(GUIWINDOW&)>& holdsResult) {
  std::vector<FENOUTKANDIDAT> rows;
  const bool windows = mode == FENOUT_DRUCKFENSTER || mode == FENOUT_SPEICHFENSTER;
  if (windows && mainWindow != nullptr) rows.push_back({mainText, mainWindow, "tsm_MainWin", 1});
  const int32_t count = WINCOUNT();
  for (int32_t i = 1; i <= count; ++i) {
    GUIWINDOW* window = nullptr;
    std::string name;
    int32_t kind = 1;
    if (!WININDEX(i, &window, nullptr, nullptr, &name, &kind) || window == nullptr || !window->ISVISIBLE())
      continue;
    if (!windows && !(holdsResult && holdsResult(*window))) continue;
    rows.push_back({window->CAPTION(), window, name, mode == FENOUT_SPEICHFENSTER ? 1 : int(kind)});
  }
  return rows;
}
