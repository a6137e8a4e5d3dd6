/*
 * Keeps menus, accelerator tables and their links to windows in process-wide maps keyed by
 * counter-made handles, and shows the menus with Qt widgets. SetMenu puts a top-level window's
 * client widget inside a BarFrame, which lays a QMenuBar and an optional tool band above the
 * client. A popup gets its QMenu when first reached from a bar, and it is filled from its Item
 * list. Each change to items updates the model first, and then either restyles the existing
 * actions (applyItem) or refills the widgets (rebuild). Choosing an item posts WM_COMMAND to the
 * window that owns the bar, while hovering and opening send WM_MENUSELECT. Accelerator keys are
 * matched against the top-level window's table and sent as WM_COMMAND with high word 1.
 */
#include "platform/user/menu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindowStateChangeEvent>
#include <map>
#include <memory>
#include <vector>

#include "platform/user/desktop.h"
#include "platform/user/message.h"
#include "platform/user/native.h"
#include "platform/user/qt_widgets.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "platform/user/wnd.h"

namespace user {

using namespace detail;

namespace {

// One menu entry. id keeps the low 16 bits of the id given, and sub is set only for MF_POPUP.
// action is the entry's Qt action once the menu has been shown. As a QPointer it becomes null when
// Qt deletes that action.
struct Item {
  UINT id = 0;
  UINT flags = 0;
  std::string text;
  HMENU sub = nullptr;
  QPointer<QAction> action;
};

// bar is true for menus from CreateMenu and false for those from CreatePopupMenu.
struct Menu {
  bool bar = false;
  std::vector<Item> items;
  HMENU parent = nullptr;  // the menu that holds this popup
  HWND window = nullptr;   // the window that shows this menu bar
  QPointer<QMenu> qmenu;   // a popup's widget, made when it is first shown in a bar
};

struct Accelerators {
  std::vector<ACCEL> entries;
};

std::map<HMENU, std::unique_ptr<Menu>>& menus() {
  // The map owns every Menu. An erased entry's Menu is freed with it, so a Menu* from menuOf must
  // not be kept past DestroyMenu.
  static std::map<HMENU, std::unique_ptr<Menu>> m;
  return m;
}

std::map<HACCEL, Accelerators>& tables() {
  static std::map<HACCEL, Accelerators> t;
  return t;
}

// Maps a window to its bar menu. This is the inverse of Menu::window, and SetMenu and DestroyMenu
// keep the two in step.
std::map<HWND, HMENU>& windowMenus() {
  static std::map<HWND, HMENU> m;
  return m;
}

// Maps a window to the accelerator table set by SetWindowAccelerators.
std::map<HWND, HACCEL>& windowTables() {
  static std::map<HWND, HACCEL> m;
  return m;
}

Menu* menuOf(HMENU h) {
  auto it = menus().find(h);
  return it == menus().end() ? nullptr : it->second.get();
}

HMENU newMenu(bool bar) {
  // The counter is raised before each use, so every menu made in a run gets its own handle, and a
  // destroyed menu's handle is not handed out again.
  static uintptr_t next = 0x4D00;
  const HMENU h = reinterpret_cast<HMENU>(++next);
  auto m = std::make_unique<Menu>();
  m->bar = bar;
  menus()[h] = std::move(m);
  return h;
}

bool grayed(UINT flags) { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }

// The item of a command in the menu or its popups (depth first), with the menu that holds it and
// whether a popup on the way to it is grayed.
struct Found {
  Menu* menu = nullptr;
  HMENU handle = nullptr;
  Item* item = nullptr;
  bool inGrayedPopup = false;
};

// Direct commands of this menu are searched before any popup, so a command at this level wins over
// a deeper one with the same id. Popups are then searched in order. If a popup is grayed,
// everything under it is reported with inGrayedPopup set: bar → grayed "File" popup → command 100
// gives inGrayedPopup true.
Found findCommand(HMENU h, UINT id, bool grayedAbove = false) {
  Menu* m = menuOf(h);
  if (m == nullptr) return {};
  for (Item& it : m->items)
    if ((it.flags & (MF_POPUP | MF_SEPARATOR)) == 0 && it.id == id) return {m, h, &it, grayedAbove};
  for (Item& it : m->items)
    if (it.flags & MF_POPUP)
      if (Found f = findCommand(it.sub, id, grayedAbove || grayed(it.flags)); f.item) return f;
  return {};
}

Found findItem(HMENU h, UINT item, UINT flags) {
  Menu* m = menuOf(h);
  if (m == nullptr) return {};
  // By position, only this menu's own items count, and the result may be a popup or a separator.
  // inGrayedPopup is never set here.
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return {};
    return {m, h, &m->items[item], false};
  }
  return findCommand(h, item);
}

// Follows parent links up to a bar and returns the window showing it. A popup not attached to any
// bar gives null, and the walk stops after 16 steps.
HWND windowOfMenu(HMENU h) {
  for (int depth = 0; depth < 16 && h != nullptr; ++depth) {
    Menu* m = menuOf(h);
    if (m == nullptr) return nullptr;
    if (m->bar) return m->window;
    h = m->parent;
  }
  return nullptr;
}

QString qtText(const std::string& text) { return QString::fromUtf8(text.c_str()); }

// An item with no action has not been shown yet, so only the model changes here, and the next fill
// picks the change up. Popups take only their text, and separators only their enabled state.
void applyItem(Item& it) {
  if (!it.action) return;
  if (it.flags & MF_POPUP) {
    it.action->setText(qtText(it.text));
  } else if ((it.flags & MF_SEPARATOR) == 0) {
    it.action->setText(qtText(it.text));
    // An action is checkable only while it is checked, so unchecking also makes it no longer
    // checkable.
    it.action->setCheckable((it.flags & MF_CHECKED) != 0);
    it.action->setChecked((it.flags & MF_CHECKED) != 0);
  }
  // a grayed popup's title is grey and the popup does not open
  it.action->setEnabled(!grayed(it.flags));
}

void sendMenuSelect(HWND hwnd, UINT idOrPosition, UINT flags, HMENU menu) {
  // The low word of wParam holds the id or position and the high word holds the flags' low 16
  // bits. The message is sent and waits for the window. Nothing is sent when IsWindow fails, a
  // null handle included.
  if (IsWindow(hwnd)) SendMessageA(hwnd, WM_MENUSELECT, MAKEWPARAM(int(idOrPosition), int(flags & 0xFFFF)),
                                   reinterpret_cast<LPARAM>(menu));
}

void fillQMenu(HMENU h);
bool anyPopupOpen(HWND hwnd);

// The QMenu is made and hooked up on the first call, and every call refills it. The handlers keep
// the handle h and look the Menu up each time, so after DestroyMenu they find nothing and do
// nothing.
QMenu* qmenuOf(HMENU h, QWidget* parent) {
  Menu* m = menuOf(h);
  if (m == nullptr) return nullptr;
  if (!m->qmenu) {
    m->qmenu = new QMenu(parent);
    QMenu* q = m->qmenu;
    QObject::connect(q, &QMenu::hovered, q, [h](QAction* a) {
      Menu* mm = menuOf(h);
      if (mm == nullptr) return;
      for (std::size_t i = 0; i < mm->items.size(); ++i) {
        const Item& it = mm->items[i];
        if (it.action != a) continue;
        if (it.flags & MF_SEPARATOR) return;
        // Popups are reported by position and commands by id, with MF_HILITE added. Separators
        // report nothing.
        sendMenuSelect(windowOfMenu(h), (it.flags & MF_POPUP) ? UINT(i) : it.id, it.flags | MF_HILITE, h);
        return;
      }
    });
    QObject::connect(q, &QMenu::aboutToShow, q, [h]() {
      // a popup of the bar opens: its title is the highlighted entry
      Menu* mm = menuOf(h);
      Menu* parent = mm ? menuOf(mm->parent) : nullptr;
      // Only popups that sit directly in a bar report their title. Deeper popups report their
      // entries through hovered alone.
      if (parent == nullptr || !parent->bar) return;
      for (std::size_t i = 0; i < parent->items.size(); ++i)
        if (parent->items[i].sub == h)
          sendMenuSelect(parent->window, UINT(i), parent->items[i].flags | MF_POPUP | MF_HILITE, mm->parent);
    });
    QObject::connect(q, &QMenu::aboutToHide, q, [h]() {
      // the menu is done with when no popup of the window is open any more (moving from one
      // title to the next closes one popup and opens another)
      const HWND window = windowOfMenu(h);
      // The check waits one pass of the event loop, so a popup that opens as another closes is
      // already visible and no end is reported. When none is open, WM_MENUSELECT goes out with
      // flags 0xFFFF and a null menu.
      QTimer::singleShot(0, [window]() {
        if (IsWindow(window) && !anyPopupOpen(window)) sendMenuSelect(window, 0, 0xFFFF, nullptr);
      });
    });
  }
  fillQMenu(h);
  return m->qmenu;
}

void fillQMenu(HMENU h) {
  Menu* m = menuOf(h);
  if (m == nullptr || !m->qmenu) return;
  QMenu* q = m->qmenu;
  // Clearing drops the old actions, and each item's action pointer is replaced below. Popups are
  // reached through qmenuOf with this menu as parent, so their QMenus end up inside the frame's
  // widget tree.
  q->clear();
  for (Item& it : m->items) {
    if (it.flags & MF_SEPARATOR) {
      it.action = q->addSeparator();
    } else if (it.flags & MF_POPUP) {
      QMenu* sub = qmenuOf(it.sub, q);
      it.action = sub ? q->addMenu(sub) : nullptr;
    } else {
      QAction* a = q->addAction(qtText(it.text));
      const UINT id = it.id;
      QObject::connect(a, &QAction::triggered, q, [h, id]() {
        // The message is posted, not sent, with high word 0, to the window found when the item is
        // chosen. A popup attached to no bar posts nothing.
        if (const HWND w = windowOfMenu(h)) PostMessageA(w, WM_COMMAND, MAKEWPARAM(int(id), 0), 0);
      });
      it.action = a;
    }
    applyItem(it);
  }
}

// The frame of a top-level window that has a menu bar or a tool bar: the bars along its top and
// the window's client widget below them. It stands on the desktop for the window: closing,
// moving and changes of state reach the window as they reach a frameless one.
class BarFrame : public QWidget {
 public:
  BarFrame(HWND hwnd, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), hwnd_(hwnd) {
    menuBar = new QMenuBar(this);
    // The bar is drawn inside the frame with the SM_CYMENU height, and it stays hidden until
    // SetMenu shows it.
    menuBar->setNativeMenuBar(false);
    menuBar->setFixedHeight(GetSystemMetrics(SM_CYMENU));
    menuBar->hide();
  }

  // The bars along the top, the client widget below them.
  void place() {
    Wnd* w = Get(hwnd_);
    int top = 0;
    // isHidden reflects only an explicit hide, so the layout is right even while the frame itself
    // is not shown yet.
    if (!menuBar->isHidden()) {
      menuBar->setGeometry(0, 0, width(), menuBar->height());
      top += menuBar->height();
    }
    if (band && !band->isHidden()) {
      const int h = band->sizeHint().height();
      band->setGeometry(0, top, width(), h);
      top += h;
    }
    // The client's height is clamped at 0 when the frame is shorter than its bars.
    if (w != nullptr && w->client) w->client->setGeometry(0, top, width(), std::max(0, height() - top));
  }

  QMenuBar* menuBar = nullptr;
  QPointer<QWidget> band;

 protected:
  bool event(QEvent* e) override {
    EventDepth depth;
    return QWidget::event(e);
  }
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    place();
  }
  void moveEvent(QMoveEvent* e) override {
    QWidget::moveEvent(e);
    if (Wnd* w = Get(hwnd_); w && w->native) OnClientMove(*w->native);
  }
  void closeEvent(QCloseEvent* e) override {
    // Qt is not allowed to close the frame. The window's own close handling through OnClose
    // decides instead.
    e->ignore();
    if (Wnd* w = Get(hwnd_); w && w->native) OnClose(*w->native);
  }
  // The desktop tells only the frame, not the client inside it, that the window was activated
  // or deactivated: the window hears it through its client as it does without bars.
  void changeEvent(QEvent* e) override {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) {
      if (Wnd* w = Get(hwnd_))
        NoteStateChange(*w, static_cast<QWindowStateChangeEvent*>(e)->oldState(), windowState());
    } else if (e->type() == QEvent::ActivationChange) {
      // The change is forwarded only when the window's native widget is not the frame itself.
      if (Wnd* w = Get(hwnd_); w && w->native && w->native->widget() != this) OnChange(*w->native, e);
    }
  }

 private:
  HWND hwnd_;
};

BarFrame* barFrameOf(HWND hwnd) {
  Wnd* w = Get(hwnd);
  // Null unless the window's outer widget is a BarFrame.
  return w ? dynamic_cast<BarFrame*>(w->outer.data()) : nullptr;
}

// Puts a top-level window into a frame with room for its bars (once).
BarFrame* ensureFrame(HWND hwnd) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || !IsTopLevel(*w) || w->client == nullptr) return nullptr;
  if (BarFrame* f = barFrameOf(hwnd)) return f;
  // A window whose outer widget is some other wrapper is refused.
  if (w->outer != w->client) return nullptr;
  QWidget* c = w->client;
  ProgrammaticChange change(hwnd);
  const QSize oldSize = c->size();
  const QPoint oldPos = c->pos();
  const bool visible = c->isVisible();
  const QRect geometry = c->geometry();
  // The frame takes over the client's parent, window flags, title, modality, tsmWindow property
  // and enabled state. The client is then enabled, so only the frame carries the disabled state.
  auto* f = new BarFrame(hwnd, c->parentWidget(), c->windowFlags());
  f->setWindowTitle(c->windowTitle());
  f->setWindowModality(c->windowModality());
  f->setProperty("tsmWindow", c->property("tsmWindow"));
  f->setEnabled(c->isEnabled());
  c->setParent(f);
  c->setEnabled(true);
  w->outer = f;
  f->setGeometry(geometry);
  // The frame gets the client's old geometry, so the window keeps its place and outer size, and
  // the bars take room from the client.
  w->expectedSize = f->size();
  f->place();
  c->show();
  if (visible) f->show();
  // When the frame is destroyed, the window's menu is unlinked and destroyed with it.
  QObject::connect(f, &QObject::destroyed, [hwnd]() {
    // the window is gone: its menu goes with it
    auto it = windowMenus().find(hwnd);
    if (it == windowMenus().end()) return;
    const HMENU m = it->second;
    windowMenus().erase(it);
    DestroyMenu(m);
  });
  // The Wnd is looked up again because the window may have gone while the frame was being set up.
  // The change is measured from the client's size and position before the frame existed.
  if (Wnd* still = Get(hwnd)) DeliverHiddenGeometry(*still, oldSize, oldPos);
  return f;
}

void relayout(HWND hwnd) {
  Wnd* w = Get(hwnd);
  BarFrame* f = barFrameOf(hwnd);
  if (w == nullptr || f == nullptr) return;
  const QSize oldSize = w->client->size();
  const QPoint oldPos = w->client->pos();
  {
    // The layout runs inside the ProgrammaticChange scope, and the change in the client's geometry
    // is delivered afterwards, measured from its size and position before place().
    ProgrammaticChange change(hwnd);
    f->place();
  }
  if (Wnd* still = Get(hwnd)) DeliverHiddenGeometry(*still, oldSize, oldPos);
}

void buildBar(HWND hwnd) {
  BarFrame* f = barFrameOf(hwnd);
  const HMENU h = GetMenu(hwnd);
  Menu* m = menuOf(h);
  if (f == nullptr) return;
  // The bar is cleared even when the window has no menu, so it is left empty.
  f->menuBar->clear();
  if (m == nullptr) return;
  for (Item& it : m->items) {
    if (it.flags & MF_SEPARATOR) {
      it.action = f->menuBar->addSeparator();
    } else if (it.flags & MF_POPUP) {
      QMenu* q = qmenuOf(it.sub, f);
      it.action = q ? f->menuBar->addMenu(q) : nullptr;
    } else {
      QAction* a = f->menuBar->addAction(qtText(it.text));
      const UINT id = it.id;
      QObject::connect(a, &QAction::triggered, f->menuBar,
                       [hwnd, id]() { PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(int(id), 0), 0); });
      it.action = a;
    }
    applyItem(it);
  }
}

// After a change of a menu's items: the widgets that show it follow.
void rebuild(HMENU h) {
  Menu* m = menuOf(h);
  if (m == nullptr) return;
  if (m->bar) {
    if (m->window) buildBar(m->window);
  } else if (m->qmenu) {
    fillQMenu(h);
  }
}

bool anyPopupOpen(HWND hwnd) {
  BarFrame* f = barFrameOf(hwnd);
  if (f == nullptr) return false;
  // Popups of a bar are made with the frame or another popup as parent, so this recursive search
  // finds them at any depth.
  for (QMenu* q : f->findChildren<QMenu*>())
    if (q->isVisible()) return true;
  return false;
}

QMenu* openPopupOf(HWND hwnd) {
  BarFrame* f = barFrameOf(hwnd);
  if (f == nullptr) return nullptr;
  QMenu* open = nullptr;
  for (QMenu* q : f->findChildren<QMenu*>())
    if (q->isVisible()) open = q;  // the deepest open one comes last
  return open;
}

QAction* actionOfCommand(QMenu* q, UINT id) {
  if (q == nullptr) return nullptr;
  // Only the direct items of the Menu behind q are searched, so a command inside a deeper popup is
  // not found through q.
  for (auto& [h, m] : menus())
    if (m->qmenu == q)
      for (Item& it : m->items)
        if ((it.flags & (MF_POPUP | MF_SEPARATOR)) == 0 && it.id == id) return it.action;
  return nullptr;
}

void sendMouseTo(QWidget* widget, QEvent::Type type, QPoint at) {
  // A press carries the left button both as the button and as held. A release names it as the
  // button with none held, and a move names no button.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  QMouseEvent e(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &e);
}

}  // namespace

HMENU CreateMenu() { return newMenu(true); }
HMENU CreatePopupMenu() { return newMenu(false); }

BOOL IsMenu(HMENU menu) { return menuOf(menu) != nullptr ? TRUE : FALSE; }

// The Menu is taken out of the map before its popups are destroyed, so an inner call that reaches
// the same handle finds it gone and returns FALSE. The QMenu is deleted later through the event
// loop. For an attached bar, the window is unlinked and its bar is emptied, hidden and laid out
// again.
BOOL DestroyMenu(HMENU menu) {
  auto it = menus().find(menu);
  if (it == menus().end()) return FALSE;
  std::unique_ptr<Menu> m = std::move(it->second);
  menus().erase(it);
  for (Item& item : m->items)
    if (item.flags & MF_POPUP) DestroyMenu(item.sub);
  if (m->qmenu) m->qmenu->deleteLater();
  if (m->bar && m->window) {
    windowMenus().erase(m->window);
    if (BarFrame* f = barFrameOf(m->window)) {
      f->menuBar->clear();
      f->menuBar->hide();
      relayout(m->window);
    }
  }
  return TRUE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, uintptr_t idOrPopup, const char* text) {
  Menu* m = menuOf(menu);
  if (m == nullptr) return FALSE;
  Item it;
  // MF_BYPOSITION is never stored. A popup must be an existing popup menu other than this one, and
  // it is linked back to its new parent. Command ids keep their low 16 bits, so 0x12345 is stored
  // as 0x2345. Separators get neither id nor text.
  it.flags = flags & ~MF_BYPOSITION;
  if (flags & MF_POPUP) {
    it.sub = reinterpret_cast<HMENU>(idOrPopup);
    Menu* sub = menuOf(it.sub);
    if (sub == nullptr || sub->bar || it.sub == menu) return FALSE;
    sub->parent = menu;
  } else if ((flags & MF_SEPARATOR) == 0) {
    it.id = UINT(idOrPopup & 0xFFFF);
  }
  if ((flags & MF_SEPARATOR) == 0) it.text = text ? text : "";
  m->items.push_back(std::move(it));
  rebuild(menu);
  return TRUE;
}

BOOL ModifyMenuA(HMENU menu, UINT item, UINT flags, uintptr_t idOrPopup, const char* text) {
  Found f = findItem(menu, item, flags);
  if (f.item == nullptr) return FALSE;
  Item& it = *f.item;
  // For a popup, the existing action is restyled only when the item already shows the same popup.
  // Otherwise the menu holding the item is refilled.
  if (flags & MF_POPUP) {
    const HMENU sub = reinterpret_cast<HMENU>(idOrPopup);
    Menu* s = menuOf(sub);
    if (s == nullptr || s->bar) return FALSE;
    s->parent = f.handle;
    const bool same = it.sub == sub;
    it.sub = sub;
    it.flags = flags & ~MF_BYPOSITION;
    it.text = text ? text : "";
    if (same && it.action) applyItem(it);
    else rebuild(f.handle);
    return TRUE;
  }
  // The change is structural when the popup or separator bit differs between the old and new
  // flags. Turning a command into a separator refills the menu, while a change of text alone only
  // restyles the action.
  const bool structural = ((it.flags ^ flags) & (MF_POPUP | MF_SEPARATOR)) != 0;
  it.flags = flags & ~MF_BYPOSITION;
  it.sub = nullptr;
  it.id = (flags & MF_SEPARATOR) ? 0 : UINT(idOrPopup & 0xFFFF);
  it.text = (flags & MF_SEPARATOR) ? std::string() : std::string(text ? text : "");
  if (structural || !it.action) rebuild(f.handle);
  else applyItem(it);
  return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  Found f = findItem(menu, item, flags);
  // Returns the previous MF_CHECKED bit, or DWORD(-1) when there is no such item. Only the
  // MF_CHECKED bit of flags is used.
  if (f.item == nullptr) return DWORD(-1);
  const DWORD before = f.item->flags & MF_CHECKED;
  f.item->flags = (f.item->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  applyItem(*f.item);
  return before;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  Found f = findItem(menu, item, flags);
  // Returns the previous gray and disabled bits, or -1 when there is no such item. Only those two
  // bits of flags are used.
  if (f.item == nullptr) return BOOL(-1);
  const BOOL before = BOOL(f.item->flags & (MF_GRAYED | MF_DISABLED));
  f.item->flags = (f.item->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  applyItem(*f.item);
  return before;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  Found f = findItem(menu, item, flags);
  if (f.item == nullptr) return 0xFFFFFFFFu;
  // Returns the stored flags as given when the item was made, without MF_BYPOSITION.
  return f.item->flags;
}

int GetMenuItemCount(HMENU menu) {
  Menu* m = menuOf(menu);
  return m ? int(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  Menu* m = menuOf(menu);
  if (m == nullptr || position < 0 || std::size_t(position) >= m->items.size()) return 0xFFFFFFFFu;
  const Item& it = m->items[std::size_t(position)];
  // Popups report 0xFFFFFFFF, the same value as a missing position.
  return (it.flags & MF_POPUP) ? 0xFFFFFFFFu : it.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  Menu* m = menuOf(menu);
  if (m == nullptr || position < 0 || std::size_t(position) >= m->items.size()) return nullptr;
  // An item that is not a popup gives null.
  return m->items[std::size_t(position)].sub;
}

std::string GetMenuString(HMENU menu, UINT item, UINT flags) {
  Found f = findItem(menu, item, flags);
  return f.item ? f.item->text : std::string();
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  Wnd* w = Get(hwnd);
  // Only top-level windows take a menu, and the menu must be a bar. Setting the menu already shown
  // rebuilds its bar.
  if (w == nullptr || !IsTopLevel(*w)) return FALSE;
  Menu* m = menuOf(menu);
  if (menu != nullptr && (m == nullptr || !m->bar)) return FALSE;
  const HMENU old = GetMenu(hwnd);
  if (old == menu) {
    if (menu != nullptr) buildBar(hwnd);
    return TRUE;
  }
  if (Menu* o = menuOf(old)) o->window = nullptr;
  windowMenus().erase(hwnd);
  if (menu == nullptr) {
    if (BarFrame* f = barFrameOf(hwnd)) {
      f->menuBar->clear();
      f->menuBar->hide();
      relayout(hwnd);
    }
    return TRUE;
  }
  BarFrame* f = ensureFrame(hwnd);
  if (f == nullptr) return FALSE;
  // A bar shown on another window is first taken off it, so each bar belongs to one window at a
  // time.
  if (m->window != nullptr && m->window != hwnd) SetMenu(m->window, nullptr);
  m->window = hwnd;
  windowMenus()[hwnd] = menu;
  buildBar(hwnd);
  f->menuBar->show();
  relayout(hwnd);
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  auto it = windowMenus().find(hwnd);
  return it == windowMenus().end() ? nullptr : it->second;
}

// Nothing is redrawn here, because the bar follows each change through rebuild. The return value
// tells only whether the window has a menu.
BOOL DrawMenuBar(HWND hwnd) { return GetMenu(hwnd) != nullptr ? TRUE : FALSE; }

HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count) {
  // The entries are copied, so the caller's array may be freed afterwards. Handles come from their
  // own counter.
  if (entries == nullptr || count <= 0) return nullptr;
  static uintptr_t next = 0xACC0;
  const HACCEL h = reinterpret_cast<HACCEL>(++next);
  tables()[h].entries.assign(entries, entries + count);
  return h;
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  // The table is also unlinked from every window that uses it.
  if (tables().erase(table) == 0) return FALSE;
  for (auto it = windowTables().begin(); it != windowTables().end();)
    it = it->second == table ? windowTables().erase(it) : std::next(it);
  return TRUE;
}

int CopyAcceleratorTableA(HACCEL table, ACCEL* entries, int count) {
  auto it = tables().find(table);
  if (it == tables().end()) return 0;
  const int n = int(it->second.entries.size());
  // With no buffer, only the number of entries is returned. Otherwise at most count entries are
  // copied.
  if (entries == nullptr) return n;
  const int copied = std::min(n, count);
  for (int i = 0; i < copied; ++i) entries[i] = it->second.entries[std::size_t(i)];
  return copied;
}

BOOL SetWindowAccelerators(HWND hwnd, HACCEL table) {
  if (!IsWindow(hwnd)) return FALSE;
  // A null table removes the window's link.
  if (table == nullptr) windowTables().erase(hwnd);
  else windowTables()[hwnd] = table;
  return TRUE;
}

namespace detail {

// Only FVIRTKEY entries are matched, and the modifiers must match exactly, so a Ctrl+S entry does
// not match Ctrl+Shift+S. The first entry that matches decides. A command found in no menu is
// still sent. Returns true whenever the key is used up, even when nothing is sent.
bool TranslateWindowAccelerator(HWND target, WPARAM vk, bool shift, bool control, bool alt) {
  const HWND top = GetTopLevel(target);
  auto t = windowTables().find(top);
  if (t == windowTables().end()) return false;
  auto table = tables().find(t->second);
  if (table == tables().end()) return false;
  const BYTE held = BYTE((shift ? FSHIFT : 0) | (control ? FCONTROL : 0) | (alt ? FALT : 0));
  for (const ACCEL& a : table->second.entries) {
    if ((a.fVirt & FVIRTKEY) == 0 || a.key != vk) continue;
    if ((a.fVirt & (FSHIFT | FCONTROL | FALT)) != held) continue;
    // a command whose item (or popup) is grayed does nothing, and the key is used up all the same
    const Found f = findCommand(GetMenu(top), a.cmd);
    if (f.item != nullptr && (grayed(f.item->flags) || f.inGrayedPopup)) return true;
    // While the top-level window is disabled, the key is used up and no command is sent.
    if (!IsWindowEnabled(top)) return true;
    SendMessageA(top, WM_COMMAND, MAKEWPARAM(int(a.cmd), 1), 0);
    return true;
  }
  return false;
}

// Without a frame the client alone is grabbed. With a frame, the picture grows to the union of the
// frame and every open popup, in frame coordinates, with white where neither lies. A 200x100 frame
// and an 80x150 popup at (10,20) give 200x170.
QImage WindowPicture(HWND hwnd) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->client == nullptr) return {};
  BarFrame* f = barFrameOf(hwnd);
  if (f == nullptr) return w->client->grab().toImage();
  QImage picture = f->grab().toImage();
  // an open menu lies over the window as on the screen
  std::vector<QMenu*> open;
  for (QMenu* q : f->findChildren<QMenu*>())
    if (q->isVisible()) open.push_back(q);
  if (open.empty()) return picture;
  QRect all(QPoint(0, 0), picture.size());
  const QPoint origin = f->mapToGlobal(QPoint(0, 0));
  for (QMenu* q : open) all |= QRect(q->mapToGlobal(QPoint(0, 0)) - origin, q->size());
  QImage composed(all.size(), QImage::Format_ARGB32);
  composed.fill(Qt::white);
  QPainter p(&composed);
  p.drawImage(-all.topLeft(), picture);
  for (QMenu* q : open) p.drawImage(q->mapToGlobal(QPoint(0, 0)) - origin - all.topLeft(), q->grab().toImage());
  return composed;
}

void SetWindowBand(HWND hwnd, QWidget* band) {
  // A band makes sure the frame exists, while a null band only clears an existing frame's band. A
  // band that is replaced is hidden but not deleted.
  BarFrame* f = band ? ensureFrame(hwnd) : barFrameOf(hwnd);
  if (f == nullptr) return;
  if (f->band && f->band != band) f->band->hide();
  f->band = band;
  if (band) {
    band->setParent(f);
    band->show();
  }
  relayout(hwnd);
}

}  // namespace detail

bool UserOpenMenu(HWND hwnd, int position) {
  // The title is pressed at its centre, and the result tells whether that title's popup is open
  // once events are pumped.
  BarFrame* f = barFrameOf(hwnd);
  if (f == nullptr || position < 0 || position >= f->menuBar->actions().size()) return false;
  QAction* a = f->menuBar->actions().at(position);
  const QPoint at = f->menuBar->actionGeometry(a).center();
  sendMouseTo(f->menuBar, QEvent::MouseButtonPress, at);
  PumpEvents();
  return a->menu() != nullptr && a->menu()->isVisible();
}

void UserHoverMenuItem(HWND hwnd, UINT id) {
  // Only items directly in the deepest open popup can be hovered.
  QMenu* q = openPopupOf(hwnd);
  QAction* a = actionOfCommand(q, id);
  if (a == nullptr) return;
  sendMouseTo(q, QEvent::MouseMove, q->actionGeometry(a).center());
  PumpEvents();
}

void UserChooseMenuItem(HWND hwnd, UINT id) {
  QMenu* q = openPopupOf(hwnd);
  QAction* a = actionOfCommand(q, id);
  if (a == nullptr) return;
  // The move, press and release are all made at the item's centre within the deepest open popup.
  const QPoint at = q->actionGeometry(a).center();
  sendMouseTo(q, QEvent::MouseMove, at);
  sendMouseTo(q, QEvent::MouseButtonPress, at);
  sendMouseTo(q, QEvent::MouseButtonRelease, at);
  PumpEvents();
}

void UserCloseMenu(HWND hwnd) {
  // Each round sends Escape to the deepest open popup and hides that popup if it is still open.
  // There are at most 8 rounds, and then the bar's highlighted title is cleared.
  for (int guard = 0; guard < 8; ++guard) {
    QMenu* q = openPopupOf(hwnd);
    if (q == nullptr) break;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(q, &down);
    PumpEvents();
    if (q->isVisible()) q->hide();
  }
  if (BarFrame* f = barFrameOf(hwnd)) f->menuBar->setActiveAction(nullptr);
}

bool UserClickToolButton(HWND hwnd, UINT id) {
  BarFrame* f = barFrameOf(hwnd);
  if (f == nullptr || !f->band) return false;
  // The first visible tool button whose default action's data equals id is pressed and released.
  // Hidden buttons and buttons without such data are skipped.
  for (QToolButton* b : f->band->findChildren<QToolButton*>()) {
    QAction* a = b->defaultAction();
    if (a == nullptr || !a->data().isValid() || a->data().toUInt() != id || !b->isVisible()) continue;
    const QPoint at = b->rect().center();
    sendMouseTo(b, QEvent::MouseButtonPress, at);
    sendMouseTo(b, QEvent::MouseButtonRelease, at);
    PumpEvents();
    return true;
  }
  return false;
}

}  // namespace user
