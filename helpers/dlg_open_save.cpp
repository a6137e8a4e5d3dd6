/*
 * Runs the platform open or save dialog for a STANDARDFILEDIALOG and turns the name buffer into
 * FILENAME. SHOW registers the object in a single static slot before the modal call and clears it
 * afterwards. The static hook FUNCOPENSAVEHOOK, which the platform calls without the object, finds
 * the object through that slot.
 */
#include "helpers/dlg_open_save.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/user/user.h"

namespace {

// The dialog being shown (one at a time: SHOW is modal).
OPENSAVEDIALOG*& shown() {
  static OPENSAVEDIALOG* d = nullptr;
  return d;
}

std::string withoutTrailingSlash(std::string folder) {
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

OPENSAVEDIALOG::OPENSAVEDIALOG(OBJECT* owner, const std::string& path, const USUAL& open)
    : STANDARDFILEDIALOG(owner, path, open.isLogic() ? open.asLogic() : true) {
  using namespace comdlg;
  // The low byte of the version is the major version; 4 and later get the explorer style and
  // sizing.
  const DWORD major = GetVersion() & 0xFF;
  _ofn.Flags = major >= 4 ? OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_ENABLESIZING : OFN_PATHMUSTEXIST;
  // An open dialog insists on an existing file; a save dialog hides the read-only box.
  _ofn.Flags |= _open ? OFN_FILEMUSTEXIST : OFN_HIDEREADONLY;
}

bool OPENSAVEDIALOG::SHOW() {
  using namespace comdlg;
  std::vector<char> buffer(BUFFERSIZE, '\0');
  const std::string initial = FILENAME.isString() ? FILENAME.asString() : std::string();
  // At most BUFFERSIZE - 1 bytes are copied, so the zero-filled buffer stays terminated.
  std::memcpy(buffer.data(), initial.c_str(), std::min<std::size_t>(initial.size(), BUFFERSIZE - 1));
  PREPARE(buffer.data(), BUFFERSIZE);
  _ofn.Flags |= OFN_ENABLEHOOK;
  _ofn.lpfnHook = &OPENSAVEDIALOG::FUNCOPENSAVEHOOK;
  shown() = this;
  bool ok = false;
  if (_open) {
    ok = GetOpenFileNameA(&_ofn) != FALSE;
    if (!ok) {
      FILENAME = std::string();
    } else if (_ofn.Flags & OFN_ALLOWMULTISELECT) {
      // a multiple selection: the folder and the names, or one full path
      std::vector<std::string> parts;
      if (_ofn.Flags & OFN_EXPLORER) {
        // The explorer list is zero-separated and ends at an empty entry:
        // "/docs\0a.txt\0b.txt\0\0" gives /docs/a.txt and /docs/b.txt.
        for (std::size_t at = 0; at < BUFFERSIZE && buffer[at] != '\0';) {
          parts.emplace_back(buffer.data() + at, strnlen(buffer.data() + at, BUFFERSIZE - at));
          at += parts.back().size() + 1;
        }
      } else {
        const std::string all(buffer.data(), strnlen(buffer.data(), BUFFERSIZE));
        std::size_t start = 0;
        for (std::size_t blank = all.find(' '); blank != std::string::npos; blank = all.find(' ', start)) {
          parts.push_back(all.substr(start, blank - start));
          start = blank + 1;
        }
        parts.push_back(all.substr(start));
      }
      // A single part means one file was chosen, and its full path stands alone.
      if (parts.size() <= 1) {
        FILENAME = parts.empty() ? std::string() : parts[0];
      } else {
        const std::string folder = withoutTrailingSlash(parts[0]);
        ARRAY files;
        for (std::size_t i = 1; i < parts.size(); ++i) files.add(folder + "/" + parts[i]);
        FILENAME = files;
      }
    } else {
      FILENAME = std::string(buffer.data(), strnlen(buffer.data(), BUFFERSIZE));
    }
  } else {
    // A save also counts as failed when the dialog reports an extended error.
    ok = GetSaveFileNameA(&_ofn) != FALSE && CommDlgExtendedError() == 0;
    FILENAME = ok ? std::string(buffer.data(), strnlen(buffer.data(), BUFFERSIZE)) : std::string();
  }
  shown() = nullptr;
  return ok;
}

uintptr_t OPENSAVEDIALOG::FUNCOPENSAVEHOOK(user::HWND hwnd, user::UINT message, user::WPARAM wParam,
                                           user::LPARAM lParam) {
  using namespace comdlg;
  OPENSAVEDIALOG* d = shown();
  // Messages that arrive while no dialog is registered get 0.
  if (d == nullptr) return 0;
  if (message == user::WM_NOTIFY && lParam != 0 && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_HELP) {
    d->HELP();
    return 1;
  }
  // with the explorer style the hook belongs to a child dialog inside the real one
  const user::HWND report = (d->FLAGS() & OFN_EXPLORER) ? user::GetParent(hwnd) : hwnd;
  EVENT e(hwnd, message, wParam, lParam, d);
  // Any nonzero DISPATCH result becomes 1.
  return d->DISPATCH(e, report) != 0 ? 1 : 0;
}
