/*
 * Wraps platform menu handles in MENU and builds TOOLBAR on a Qt tool bar whose buttons post menu
 * commands to the owning window. MENU keeps hyperlabels by ID and owns the popups appended to it.
 * It also maps the IDs of registered popups to a bar handle and a position; locate turns an ID
 * into that position or into the command ID, and the check and enable methods all go through it.
 * TOOLBAR keeps its ITEM records and its Qt actions in two vectors indexed alike, so each item
 * method walks both together. Bitmap resources are named BMP files kept in a process-wide map, and
 * loading one can recolour its greys by reading it into a QImage and writing it back.
 */
#include "platform/gui/menu.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QToolBar>
#include <map>

#include "platform/gdi/gdi.h"
#include "platform/gdi/picture.h"
#include "platform/sys/text.h"
#include "platform/user/message.h"
#include "platform/user/qt_widgets.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

MENU::MENU() : _handle(user::CreateMenu()) {}

MENU::~MENU() { MENU::DESTROY(); }

void MENU::DESTROY() {
  // the popups are destroyed with the bar that holds them
  for (auto& p : _popups) p->_handle = nullptr;
  // Each popup's destructor runs DESTROY again; with its handle nulled just above, it skips
  // DestroyMenu, so the popup menus are freed only once, together with the bar.
  _popups.clear();
  if (_handle != nullptr) DestroyMenu(_handle);
  _handle = nullptr;
  _labels.clear();
  _popupIds.clear();
  _accelerator.reset();
}

void MENU::APPENDITEM(int id, const ::HYPERLABEL& label) {
  // The platform item gets the ID cut to 16 bits: 70000 becomes 4464, which is also the value
  // locate looks up.
  _labels[id] = label;
  AppendMenuA(_handle, user::MF_STRING, uintptr_t(uint16_t(id)), label.CAPTION.c_str());
}

void MENU::APPENDITEM(int separator) {
  // Only -1 appends a separator; any other value appends nothing.
  if (separator == -1) AppendMenuA(_handle, user::MF_SEPARATOR, 0, nullptr);
}

void MENU::APPENDITEM(MENU* popup, const std::string& caption) {
  using namespace user;
  // A null popup, or one without a handle, is not appended and not taken over, so the caller still
  // owns it.
  if (popup == nullptr || popup->_handle == nullptr) return;
  // a menu is a bar until it goes into another one: then it is a popup of that one
  const HMENU bar = popup->_handle;
  // The bar's separators and items are copied by position into a new popup handle, each keeping
  // its state bits except MF_POPUP, its command ID and its text.
  const HMENU p = CreatePopupMenu();
  for (int i = 0, n = GetMenuItemCount(bar); i < n; ++i) {
    const UINT state = GetMenuState(bar, UINT(i), MF_BYPOSITION);
    if (state & MF_SEPARATOR) AppendMenuA(p, MF_SEPARATOR, 0, nullptr);
    else AppendMenuA(p, state & ~MF_POPUP, GetMenuItemID(bar, i), GetMenuString(bar, UINT(i), MF_BYPOSITION).c_str());
  }
  // The old bar is destroyed only after its items were read; from here on the MENU object stands
  // for the new popup handle.
  DestroyMenu(bar);
  popup->_handle = p;
  AppendMenuA(_handle, MF_POPUP, reinterpret_cast<uintptr_t>(p), caption.c_str());
  // From here this menu owns the popup object; the popup's handle goes with this bar's
  // DestroyMenu.
  _popups.emplace_back(popup);
}

void MENU::REGISTERITEM(int id, const ::HYPERLABEL& label, user::HMENU bar, int position) {
  using namespace user;
  _labels[id] = label;
  // The ID is tied to the bar and position before any check, so locate addresses that position
  // even when no popup is there.
  _popupIds[id] = {bar, position};
  const HMENU popup = GetSubMenu(bar, position);
  if (popup == nullptr) return;
  // ModifyMenuA sets the item's flags anew, so the grey and disabled bits are read first and
  // passed again; a popup greyed before stays greyed under its new caption.
  const UINT keep = GetMenuState(bar, UINT(position), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED);
  ModifyMenuA(bar, UINT(position), MF_BYPOSITION | MF_POPUP | keep, reinterpret_cast<uintptr_t>(popup),
              label.CAPTION.c_str());
}

void MENU::REGISTERITEM(int id, const ::HYPERLABEL& label) {
  using namespace user;
  _labels[id] = label;
  const UINT state = GetMenuState(_handle, UINT(uint16_t(id)), MF_BYCOMMAND);
  // GetMenuState answers 0xFFFFFFFF when no item has the command ID; then only the label is
  // stored. Otherwise the check, grey and disabled bits carry over into the modified item.
  if (state == 0xFFFFFFFFu) return;
  ModifyMenuA(_handle, UINT(uint16_t(id)), MF_BYCOMMAND | (state & (MF_CHECKED | MF_GRAYED | MF_DISABLED)),
              uintptr_t(uint16_t(id)), label.CAPTION.c_str());
}

::HYPERLABEL* MENU::HYPERLABEL(int id) {
  // This menu's own labels are searched first, then each popup in turn, depth-first, so an ID used
  // at two levels answers the outer label.
  if (auto it = _labels.find(id); it != _labels.end()) return &it->second;
  // the items of a popup were appended to the popup
  for (auto& p : _popups)
    if (::HYPERLABEL* l = p->HYPERLABEL(id)) return l;
  return nullptr;
}

::HYPERLABEL* MENU::POPUPLABEL(user::HMENU bar, int position) {
  // A linear search of the registered popup positions; the ID found is resolved through
  // HYPERLABEL, where REGISTERITEM stored its label.
  for (auto& [id, at] : _popupIds)
    if (at.first == bar && at.second == position) return HYPERLABEL(id);
  return nullptr;
}

bool MENU::locate(int id, user::HMENU& menu, user::UINT& item, user::UINT& by) const {
  using namespace user;
  // A registered popup wins over a command item with the same ID and is addressed by its position
  // in the bar given at registration.
  if (auto p = _popupIds.find(id); p != _popupIds.end()) {
    menu = p->second.first;
    item = UINT(p->second.second);
    by = MF_BYPOSITION;
    return true;
  }
  // Negative IDs and a destroyed menu cannot be located; any other ID is looked up as a command,
  // cut to 16 bits as APPENDITEM stored it.
  if (id < 0 || _handle == nullptr) return false;
  menu = _handle;
  item = UINT(uint16_t(id));
  by = MF_BYCOMMAND;
  return true;
}

void MENU::CHECKITEM(int id) {
  using namespace user;
  HMENU m;
  UINT item, by;
  // The MF_BYPOSITION or MF_BYCOMMAND flag from locate is combined with the check flag, so one
  // call serves popups and commands; an ID locate cannot place is ignored.
  if (locate(id, m, item, by)) CheckMenuItem(m, item, by | MF_CHECKED);
}

void MENU::UNCHECKITEM(int id) {
  using namespace user;
  HMENU m;
  UINT item, by;
  if (locate(id, m, item, by)) CheckMenuItem(m, item, by | MF_UNCHECKED);
}

void MENU::ENABLEITEM(int id) {
  using namespace user;
  HMENU m;
  UINT item, by;
  if (locate(id, m, item, by)) EnableMenuItem(m, item, by | MF_ENABLED);
}

void MENU::DISABLEITEM(int id) {
  using namespace user;
  HMENU m;
  UINT item, by;
  // MF_GRAYED is used, which ISDISABLED counts as disabled.
  if (locate(id, m, item, by)) EnableMenuItem(m, item, by | MF_GRAYED);
}

bool MENU::ISCHECKED(int id) const {
  using namespace user;
  HMENU m;
  UINT item, by;
  // An ID that cannot be located, or whose item the platform does not have (state 0xFFFFFFFF),
  // reads as unchecked.
  if (!locate(id, m, item, by)) return false;
  const UINT s = GetMenuState(m, item, by);
  return s != 0xFFFFFFFFu && (s & MF_CHECKED) != 0;
}

bool MENU::ISDISABLED(int id) const {
  using namespace user;
  HMENU m;
  UINT item, by;
  if (!locate(id, m, item, by)) return false;
  const UINT s = GetMenuState(m, item, by);
  return s != 0xFFFFFFFFu && (s & (MF_GRAYED | MF_DISABLED)) != 0;
}

void MENU::SETACCELERATOR(ACCELERATOR* accelerator) { _accelerator.reset(accelerator); }

// ---- tool bar

namespace {

// Cut, copy, paste, undo, redo, delete, new, open, save, print preview, properties, help, find,
// replace, print: the desktop's icon of each, or the style's nearest picture.
struct STANDARDPICTURE {
  // The name looked up in the desktop's icon theme.
  const char* theme;
  // The Qt style picture used when the theme has no icon of that name.
  QStyle::StandardPixmap fallback;
};
// Indexed by standard picture number, so the order must stay that of TOOLBAR's numbering, 0 cut
// through 14 print.
constexpr STANDARDPICTURE STANDARDPICTURES[TOOLBAR::STANDARDPICTURES] = {
    {"edit-cut", QStyle::SP_DialogDiscardButton},
    {"edit-copy", QStyle::SP_FileDialogNewFolder},
    {"edit-paste", QStyle::SP_DialogApplyButton},
    {"edit-undo", QStyle::SP_ArrowBack},
    {"edit-redo", QStyle::SP_ArrowForward},
    {"edit-delete", QStyle::SP_TrashIcon},
    {"document-new", QStyle::SP_FileIcon},
    {"document-open", QStyle::SP_DialogOpenButton},
    {"document-save", QStyle::SP_DialogSaveButton},
    {"document-print-preview", QStyle::SP_FileDialogContentsView},
    {"document-properties", QStyle::SP_FileDialogInfoView},
    {"help-contents", QStyle::SP_DialogHelpButton},
    {"edit-find", QStyle::SP_FileDialogDetailedView},
    {"edit-find-replace", QStyle::SP_BrowserReload},
    {"document-print", QStyle::SP_ComputerIcon},
};

QIcon standardIcon(int image) {
  // An image number outside 0 to 14 gives a null icon, and the button shows no picture.
  if (image < 0 || image >= TOOLBAR::STANDARDPICTURES) return {};
  const STANDARDPICTURE& p = STANDARDPICTURES[image];
  QIcon icon = QIcon::fromTheme(QString::fromLatin1(p.theme));
  if (icon.isNull()) icon = QApplication::style()->standardIcon(p.fallback);
  return icon;
}

QImage imageOfBitmap(gdi::HBITMAP bitmap) {
  gdi::BITMAP info;
  // A null handle, one GetObjectA cannot describe, or a bitmap without width gives a null image.
  if (bitmap == nullptr || gdi::GetObjectA(bitmap, sizeof info, &info) == 0 || info.bmWidth <= 0) return {};
  gdi::BITMAPINFO bi{};
  bi.bmiHeader.biWidth = info.bmWidth;
  bi.bmiHeader.biHeight = -info.bmHeight;  // top-down rows, as the image keeps them
  // At 32 bits per pixel each DIB row is 4 × width bytes, the stride of an RGB32 QImage, so
  // GetDIBits can write straight into the image's buffer.
  bi.bmiHeader.biBitCount = 32;
  QImage img(info.bmWidth, info.bmHeight, QImage::Format_RGB32);
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  gdi::GetDIBits(dc, bitmap, 0, user::UINT(info.bmHeight), img.bits(), &bi, gdi::DIB_RGB_COLORS);
  gdi::DeleteDC(dc);
  // a DIB leaves the top byte 0; Qt's RGB32 wants it 0xFF
  for (int y = 0; y < img.height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) row[x] |= 0xFF000000u;
  }
  return img;
}

std::map<std::string, std::string>& bitmapResources() {
  // A function-local static, built on first use, maps case-folded resource names to BMP paths for
  // the whole process.
  static std::map<std::string, std::string> m;
  return m;
}

}  // namespace

void REGISTERBITMAPRESOURCE(const std::string& name, const std::string& bmpFile) {
  // Registering a name again, in any case, replaces its earlier file.
  bitmapResources()[sys::FoldCase(name)] = bmpFile;
}

gdi::HBITMAP LOADBITMAPRESOURCE(const RESOURCEID& id, unsigned loadOption) {
  using namespace user;
  auto it = bitmapResources().find(sys::FoldCase(id.NAME()));
  // Numeric IDs are never found, as only names are registered; an unknown name answers a null
  // handle.
  if (id.ISNUMBER() || it == bitmapResources().end()) return nullptr;
  gdi::HBITMAP b = gdi::LoadImageA(it->second.c_str(), gdi::IMAGE_BITMAP, 0, 0, gdi::LR_LOADFROMFILE);
  // Without the option, or when the file fails to load, the handle goes back as LoadImageA gave
  // it.
  if (b == nullptr || (loadOption & LR_LOADMAP3DCOLORS) == 0) return b;
  // the pictures' greys take the desktop's three-dimensional colours
  QImage img = imageOfBitmap(b);
  // COLORREF keeps red in its low byte and blue in its third, while RGB32 wants red at bits 16 to
  // 23, so they swap: COLORREF 0x00C0A080 becomes 0xFF80A0C0.
  auto rgbOf = [](COLORREF c) { return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); };
  const std::pair<uint32_t, uint32_t> map[] = {
      {0xFF808080u, rgbOf(GetSysColor(COLOR_BTNSHADOW))},
      {0xFFC0C0C0u, rgbOf(GetSysColor(COLOR_BTNFACE))},
      {0xFFDFDFDFu, rgbOf(GetSysColor(COLOR_3DLIGHT))},
  };
  // Only exact matches of the three greys change; every other pixel is left as it was.
  for (int y = 0; y < img.height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x)
      for (const auto& [from, to] : map)
        if ((row[x] | 0xFF000000u) == from) row[x] = to;
  }
  gdi::BITMAPINFO bi{};
  bi.bmiHeader.biWidth = img.width();
  bi.bmiHeader.biHeight = -img.height();
  bi.bmiHeader.biBitCount = 32;
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  // The recoloured pixels go back into the same bitmap with the top-down 32-bit layout they were
  // read with, so the handle returned is the one loaded.
  gdi::SetDIBits(dc, b, 0, UINT(img.height()), img.constBits(), &bi, gdi::DIB_RGB_COLORS);
  gdi::DeleteDC(dc);
  return b;
}

struct TOOLBAR::IMPL {
  // A QPointer turns null when Qt deletes its object, which each method checks before using the
  // bar or an action.
  QPointer<QToolBar> bar;
  // The button slots read this field through its address, so they see whatever window is attached
  // at click time.
  user::HWND owner = nullptr;
  std::vector<QPointer<QAction>> actions;  // parallel to the items
};

TOOLBAR::TOOLBAR() : _impl(std::make_unique<IMPL>()) {
  // Qt widgets need a QApplication, so one is ensured before the bar is made.
  user::EnsureWidgetApplication();
  _impl->bar = new QToolBar();
  // 16 by 16 matches the cells cut from program bitmaps.
  _impl->bar->setIconSize(QSize(16, 16));
  _impl->bar->setMovable(false);
  _impl->bar->setFloatable(false);
}

TOOLBAR::~TOOLBAR() { DESTROY(); }

void TOOLBAR::DESTROY() {
  if (_impl->bar) {
    // The band is removed from a still-live owner while the bar exists; deleting the bar deletes
    // its actions too, and their QPointers read null afterwards.
    if (_impl->owner != nullptr && user::IsWindow(_impl->owner)) user::SetWindowBand(_impl->owner, nullptr);
    delete _impl->bar.data();
  }
  // A second call, as from the destructor after an explicit DESTROY, finds the QPointer null and
  // only clears the owner.
  _impl->owner = nullptr;
}

void TOOLBAR::ATTACH(user::HWND owner) {
  // Buttons added before ATTACH post to this window as well, since they read the owner only when
  // clicked.
  _impl->owner = owner;
  if (_impl->bar) SetWindowBand(owner, _impl->bar);
}

namespace {

QAction* commandAction(QToolBar* bar, const QIcon& icon, int menuId, user::HWND* owner) {
  using namespace user;
  QAction* a = bar->addAction(icon, QString());
  // The menu ID is stored as the action's data, cut to 16 bits.
  a->setData(QVariant(uint(uint16_t(menuId))));
  // With the bar as context object the connection ends when the bar is deleted; posting lets the
  // window handle the command after the click returns.
  QObject::connect(a, &QAction::triggered, bar, [owner, menuId]() {
    // a button stands for its menu command
    if (*owner != nullptr && IsWindow(*owner))
      PostMessageA(*owner, WM_COMMAND, MAKEWPARAM(int(uint16_t(menuId)), 0), 0);
  });
  return a;
}

}  // namespace

void TOOLBAR::APPENDITEM(int separator) {
  // Only 0 appends a separator; other values are ignored.
  if (separator != 0) return;
  _items.push_back(ITEM{true});
  // A null action is pushed when the bar is gone, keeping actions at the same index as _items.
  _impl->actions.emplace_back(_impl->bar ? _impl->bar->addSeparator() : nullptr);
}

void TOOLBAR::APPENDITEM(int image, int menuId) {
  ITEM item;
  item.image = image;
  item.menuId = menuId;
  _items.push_back(item);
  _impl->actions.emplace_back(_impl->bar ? commandAction(_impl->bar, standardIcon(image), menuId, &_impl->owner)
                                         : nullptr);
}

void TOOLBAR::APPENDITEM(int button, int menuId, const BITMAP& bitmap, int picture) {
  ITEM item;
  item.button = button;
  item.picture = picture;
  item.menuId = menuId;
  _items.push_back(item);
  // picture n is the n-th cell of 16 pixels from the left
  const QImage strip = imageOfBitmap(bitmap.HANDLE());
  QIcon icon;
  // Picture n covers x from (n−1)·16 to n·16−1: picture 3 takes 32 to 47 and needs a strip at
  // least 48 wide; outside that the button is still added, with an empty icon.
  if (picture >= 1 && picture * 16 <= strip.width())
    icon = QIcon(QPixmap::fromImage(strip.copy((picture - 1) * 16, 0, 16, std::min(16, strip.height()))));
  _impl->actions.emplace_back(_impl->bar ? commandAction(_impl->bar, icon, menuId, &_impl->owner) : nullptr);
}

void TOOLBAR::CLICKITEM(int menuId) {
  // Every non-separator item with the menu ID changes, not only the first.
  for (std::size_t i = 0; i < _items.size(); ++i)
    if (!_items[i].separator && _items[i].menuId == menuId) {
      _items[i].pressed = true;
      if (QAction* a = _impl->actions[i]) {
        // An action becomes checkable on its first click, so buttons never clicked stay plain push
        // buttons.
        a->setCheckable(true);
        a->setChecked(true);
      }
    }
}

void TOOLBAR::UNCLICKITEM(int menuId) {
  for (std::size_t i = 0; i < _items.size(); ++i)
    if (!_items[i].separator && _items[i].menuId == menuId) {
      _items[i].pressed = false;
      // The action stays checkable, only unchecked.
      if (QAction* a = _impl->actions[i]) a->setChecked(false);
    }
}

void TOOLBAR::ENABLEITEM(int menuId) {
  for (std::size_t i = 0; i < _items.size(); ++i)
    if (!_items[i].separator && _items[i].menuId == menuId) {
      _items[i].enabled = true;
      if (QAction* a = _impl->actions[i]) a->setEnabled(true);
    }
}

void TOOLBAR::DISABLEITEM(int menuId) {
  for (std::size_t i = 0; i < _items.size(); ++i)
    if (!_items[i].separator && _items[i].menuId == menuId) {
      _items[i].enabled = false;
      if (QAction* a = _impl->actions[i]) a->setEnabled(false);
    }
}

// False once the bar is destroyed, as the QPointer is then null.
bool TOOLBAR::ISVISIBLE() const { return _impl->bar && _impl->bar->isVisible(); }

void TOOLBAR::REPAINT() {
  // Only schedules a repaint; after DESTROY nothing happens.
  if (_impl->bar) _impl->bar->update();
}
