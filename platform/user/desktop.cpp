/*
 * Imitates user actions on windows. Top-level windows are resized, moved, minimised, closed and
 * activated through Qt, while child windows get WM_SYSCOMMAND. Mouse and key input is built as Qt
 * events and sent straight to a window's client widget. A shared held-button flag makes a move
 * after a press arrive as a drag, and a shared set of held modifiers shapes later keys, so presses
 * and releases should come in pairs. A disabled top-level window ignores a resize, a move or a
 * close, as the desktop would.
 */
#include "platform/user/desktop.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QWindow>

#include "platform/user/frame_drag.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/native.h"
#include "platform/user/window.h"
#include "platform/user/wnd.h"

namespace user {

using namespace detail;

namespace {

QWidget* outerOf(HWND hwnd) {
  Wnd* w = Get(hwnd);
  return w ? w->outer.data() : nullptr;
}

// A disabled top-level window takes no drag of its border or caption and no close by the user.
bool refusesUser(HWND hwnd) {
  Wnd* w = Get(hwnd);
  return w != nullptr && IsTopLevel(*w) && !w->enabled;
}

QWidget* clientOf(HWND hwnd) {
  Wnd* w = Get(hwnd);
  return w ? w->client.data() : nullptr;
}

// x and y are in the client widget's coordinates.
void sendMouse(HWND hwnd, QEvent::Type type, int x, int y) {
  QWidget* c = clientOf(hwnd);
  if (c == nullptr) return;
  // a press gives the focus to a control that takes it by a click, as the desktop does
  if (type == QEvent::MouseButtonPress && (c->focusPolicy() & Qt::ClickFocus) && c->isEnabled())
    c->setFocus(Qt::MouseFocusReason);
  QPointF local(x, y);
  // the mouse of a list or a multi-line edit is over its viewport, inside the frame
  if (auto* area = qobject_cast<QAbstractScrollArea*>(c)) {
    local = area->viewport()->mapFrom(c, local);
    c = area->viewport();
  }
  // a move between a press and its release drags: it carries the button held down
  static bool held = false;
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) held = true;
  if (type == QEvent::MouseButtonRelease) held = false;
  // Only the left button is imitated; a move changes no button.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons buttons = held ? Qt::LeftButton : Qt::NoButton;
  QMouseEvent e(type, local, c->mapToGlobal(local), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(c, &e);
}

QString keyText(WPARAM vk) {
  // Only letters, digits, space and Enter give text. A letter key's code equals its upper-case
  // character, so 'A' gives "A" without Shift.
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return QString(QChar(char(vk)));
  if (vk == VK_SPACE) return QStringLiteral(" ");
  if (vk == VK_RETURN) return QStringLiteral("\r");
  return {};
}

// The modifier keys the user holds down.
Qt::KeyboardModifiers& heldModifiers() {
  static Qt::KeyboardModifiers held;
  return held;
}

void sendKey(HWND hwnd, QEvent::Type type, WPARAM vk) {
  const Qt::KeyboardModifier modifier = vk == VK_SHIFT     ? Qt::ShiftModifier
                                        : vk == VK_CONTROL ? Qt::ControlModifier
                                        : vk == VK_MENU    ? Qt::AltModifier
                                                           : Qt::NoModifier;
  // Modifier state is updated before the target is looked up, so it stays accurate even when no
  // window takes the key.
  if (modifier != Qt::NoModifier) heldModifiers().setFlag(modifier, type == QEvent::KeyPress);
  // A null handle sends the key to the window with the focus.
  HWND target = hwnd != nullptr ? hwnd : GetFocus();
  QWidget* c = clientOf(target);
  if (c == nullptr) return;
  const Qt::KeyboardModifiers held = heldModifiers();
  // a held Ctrl or Alt makes no character of a letter
  const QString text = (held & (Qt::ControlModifier | Qt::AltModifier)) ? QString() : keyText(vk);
  QKeyEvent e(type, QtKeyOf(vk), held, text);
  QCoreApplication::sendEvent(c, &e);
}

}  // namespace

void UserResizeWindow(HWND hwnd, int width, int height) {
  Wnd* w = Get(hwnd);
  QWidget* o = outerOf(hwnd);
  if (w == nullptr || o == nullptr || refusesUser(hwnd)) return;
  if (IsTopLevel(*w)) {
    // only the desktop's frame lies outside the outer widget; a menu bar is inside it
    const QRect frame = OuterRect(*w);
    // width and height include the desktop frame. Example: a frame of 800x600 around an outer
    // widget of 790x570 gives extras of 10 and 30, so a request for 400x300 resizes the widget to
    // 390x270.
    const int extraX = frame.width() - o->width(), extraY = frame.height() - o->height();
    if (QWindow* win = o->windowHandle())
      win->resize(std::max(1, width - extraX), std::max(1, height - extraY));
    else
      o->resize(width - extraX, height - extraY);
  } else {
    o->resize(width, height);
  }
}

void UserMoveWindow(HWND hwnd, int x, int y) {
  Wnd* w = Get(hwnd);
  QWidget* o = outerOf(hwnd);
  if (w == nullptr || o == nullptr || refusesUser(hwnd)) return;
  if (IsTopLevel(*w)) {
    // setFramePosition places the frame's top-left corner, so x and y include the desktop frame,
    // matching the resize above.
    if (QWindow* win = o->windowHandle()) win->setFramePosition(QPoint(x, y));
    else o->move(x, y);
  } else {
    o->move(x, y);
  }
}

void UserHoldDrag(HWND hwnd) {
  if (Wnd* w = Get(hwnd)) w->dragHeld = true;
}

void UserReleaseDrag(HWND hwnd) {
  Wnd* w = Get(hwnd);
  if (w == nullptr) return;
  // The flag is cleared before EndSizeMove runs.
  w->dragHeld = false;
  EventDepth depth;
  EndSizeMove(hwnd);
}

void UserMinimizeWindow(HWND hwnd) {
  Wnd* w = Get(hwnd);
  QWidget* o = outerOf(hwnd);
  if (w == nullptr || o == nullptr) return;
  // Top-level windows change state through Qt; a child window gets the system command through its
  // own procedure.
  if (IsTopLevel(*w)) o->showMinimized();
  else SendMessageA(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void UserMaximizeWindow(HWND hwnd) {
  Wnd* w = Get(hwnd);
  QWidget* o = outerOf(hwnd);
  if (w == nullptr || o == nullptr) return;
  if (IsTopLevel(*w)) o->showMaximized();
  else SendMessageA(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
}

void UserRestoreWindow(HWND hwnd) {
  Wnd* w = Get(hwnd);
  QWidget* o = outerOf(hwnd);
  if (w == nullptr || o == nullptr) return;
  if (IsTopLevel(*w)) o->showNormal();
  else SendMessageA(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
}

void UserCloseWindow(HWND hwnd) {
  if (refusesUser(hwnd)) return;
  // QWidget::close sends a close event that the widget may refuse.
  if (QWidget* o = outerOf(hwnd)) o->close();
}

void UserActivateWindow(HWND hwnd) {
  // Any window given activates its top-level window.
  Wnd* w = Get(GetTopLevel(hwnd));
  if (w == nullptr || w->client == nullptr) return;
  w->client->activateWindow();
  QApplication::setActiveWindow(w->client);
}

void UserMouseDown(HWND hwnd, int x, int y) { sendMouse(hwnd, QEvent::MouseButtonPress, x, y); }
void UserMouseUp(HWND hwnd, int x, int y) { sendMouse(hwnd, QEvent::MouseButtonRelease, x, y); }

void UserClick(HWND hwnd, int x, int y) {
  UserMouseDown(hwnd, x, y);
  // The press may destroy the window, so the release is sent only to a window that still exists.
  if (IsWindow(hwnd)) UserMouseUp(hwnd, x, y);
}

void UserDoubleClick(HWND hwnd, int x, int y) {
  UserClick(hwnd, x, y);
  // The sequence is press, release, double click, release, as Qt expects for a double click.
  if (IsWindow(hwnd)) sendMouse(hwnd, QEvent::MouseButtonDblClick, x, y);
  if (IsWindow(hwnd)) UserMouseUp(hwnd, x, y);
}

void UserMouseMove(HWND hwnd, int x, int y) { sendMouse(hwnd, QEvent::MouseMove, x, y); }

void UserRestMouse(HWND hwnd) {
  QWidget* c = clientOf(hwnd);
  if (c == nullptr) return;
  // The mouse goes to the client's centre, then a tooltip request follows at the same point.
  const QPoint local(c->width() / 2, c->height() / 2);
  sendMouse(hwnd, QEvent::MouseMove, local.x(), local.y());
  // The tooltip is skipped when the move removed or replaced the client widget.
  if (clientOf(hwnd) != c) return;
  QHelpEvent e(QEvent::ToolTip, local, c->mapToGlobal(local));
  QCoreApplication::sendEvent(c, &e);
}

void UserKeyDown(HWND hwnd, WPARAM vk) { sendKey(hwnd, QEvent::KeyPress, vk); }
void UserKeyUp(HWND hwnd, WPARAM vk) { sendKey(hwnd, QEvent::KeyRelease, vk); }

bool SaveWindowScreenshot(HWND hwnd, const char* file) {
  if (clientOf(hwnd) == nullptr || file == nullptr) return false;
  // False when there is no client, no file name, or the PNG cannot be saved.
  return WindowPicture(hwnd).save(QString::fromUtf8(file), "PNG");
}

void UserTypeText(HWND hwnd, const char* utf8) {
  HWND target = hwnd != nullptr ? hwnd : GetFocus();
  QWidget* c = clientOf(target);
  if (c == nullptr || utf8 == nullptr) return;
  // Each UTF-16 unit is sent as a press and release with key 0 and the character as text; a
  // character outside the basic plane arrives as two surrogate halves.
  for (const QChar ch : QString::fromUtf8(utf8)) {
    QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(c, &down);
    QKeyEvent up(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(c, &up);
  }
}

}  // namespace user
