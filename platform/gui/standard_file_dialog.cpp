/*
 * Wraps the platform's open and save file dialogs: the constructor and setters fill a kept
 * OPENFILENAMEA structure and member strings, and SHOW gives PREPARE a name buffer, which points
 * the structure at those strings, then runs the dialog and stores the chosen name in FILENAME.
 */
#include "platform/gui/standard_file_dialog.h"

#include <cstring>
#include <vector>

#include "platform/gui/gui_window.h"

STANDARDFILEDIALOG::STANDARDFILEDIALOG(OBJECT* owner, const std::string& initialPath, bool open)
    : FILENAME(initialPath), _open(open) {
  // An owner that is not a GUIWINDOW leaves the dialog without an owner window.
  if (auto* w = dynamic_cast<GUIWINDOW*>(owner)) _owner = w->HANDLE();
  _ofn.Flags = comdlg::OFN_EXPLORER | comdlg::OFN_PATHMUSTEXIST | comdlg::OFN_HIDEREADONLY;
  _ofn.nFilterIndex = 1;
}

void STANDARDFILEDIALOG::SETFILTER(const USUAL& patterns, const USUAL& names, int selected) {
  std::vector<std::string> p, n;
  auto listOf = [](const USUAL& v, std::vector<std::string>& out) {
    if (v.isArray()) {
      const ARRAY a = v.asArray();
      for (std::size_t i = 1; i <= a.size(); ++i) out.push_back(a[i].asString());
    } else if (v.isString()) {
      out.push_back(v.asString());
    }
  };
  listOf(patterns, p);
  listOf(names, n);
  _filter.clear();
  for (std::size_t i = 0; i < p.size(); ++i) {
    // Each filter adds a display name and a pattern, each ended by a NUL, and the string's own
    // terminator closes the list; a pattern without a name shows itself. Patterns *.a, *.b with
    // name A give "A\0*.a\0*.b\0*.b\0".
    _filter += (i < n.size() ? n[i] : p[i]) + std::string(1, '\0');
    _filter += p[i] + std::string(1, '\0');
  }
  // A selection below 1 picks the first filter.
  _ofn.nFilterIndex = comdlg::DWORD(selected >= 1 ? selected : 1);
}

void STANDARDFILEDIALOG::SETSTYLE(comdlg::DWORD flag, bool on) {
  if (on) _ofn.Flags |= flag;
  else _ofn.Flags &= ~flag;
}

void STANDARDFILEDIALOG::PREPARE(char* buffer, comdlg::DWORD size) {
  _ofn.hwndOwner = _owner;
  // The structure points into the member strings, so they must stay unchanged until the dialog
  // returns.
  _ofn.lpstrFilter = _filter.empty() ? nullptr : _filter.c_str();
  _ofn.lpstrFile = buffer;
  _ofn.nMaxFile = size;
  _ofn.lpstrFileTitle = nullptr;
  _ofn.nMaxFileTitle = 0;
  _ofn.lpstrInitialDir = _initialDir.empty() ? nullptr : _initialDir.c_str();
  _ofn.lpstrTitle = _title.empty() ? nullptr : _title.c_str();
  _ofn.lpstrDefExt = _defExt.empty() ? nullptr : _defExt.c_str();
}

bool STANDARDFILEDIALOG::SHOW() {
  std::vector<char> buffer(4096, '\0');
  const std::string initial = FILENAME.isString() ? FILENAME.asString() : std::string();
  // The initial path is cut short to leave at least one NUL in the 4096-byte buffer.
  std::memcpy(buffer.data(), initial.c_str(), std::min(initial.size(), buffer.size() - 1));
  PREPARE(buffer.data(), comdlg::DWORD(buffer.size()));
  const bool ok = _open ? comdlg::GetOpenFileNameA(&_ofn) : comdlg::GetSaveFileNameA(&_ofn);
  // FILENAME takes the buffer's text up to its first NUL, or "" when the dialog returns false.
  FILENAME = ok ? USUAL(std::string(buffer.data())) : USUAL(std::string());
  return ok;
}
