#pragma once
// Inside the window layer only: the widgets that show windows.
//
// NativeWidget<Base> turns the Qt events of a widget into messages for its window's procedure
// (mouse, keys, focus, size, position, activation, closing) and keeps the Qt control's own
// handling of an input event for the class procedure: when a message reaches the native part of
// the procedure (nativeInput), the control does what Qt's base class does with the event. So a
// procedure that swallows a message keeps the control from seeing it, as on the platform the
// program was written for.
#include <QCloseEvent>
#include <QImage>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/user/types.h"
#include "platform/user/wnd.h"

namespace user::detail {

class NativeLink {
 public:
  virtual ~NativeLink() = default;
  HWND hwnd = nullptr;
  virtual QWidget* widget() = 0;
  // What the Qt control does with an input message (the native part of its class procedure).
  virtual LRESULT nativeInput(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
  // The style bits, text or font of the window changed.
  virtual void applyStyle() {}
  virtual void applyText(const std::string& text) { (void)text; }
  virtual void applyFont(const QFont& font) { (void)font; }
  // Whether the widget shows the window's picture (else Qt draws the control).
  virtual bool showsImage() const { return true; }
};

// The parts of the translation that do not depend on the widget's base class.
WPARAM MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
UINT MouseMessage(const QMouseEvent* e);
WPARAM VirtualKeyOf(const QKeyEvent* e);
int QtKeyOf(WPARAM virtualKey);
// Sends the message for a Qt input event with the event kept for the native part.
LRESULT DeliverInput(NativeLink& link, QEvent* e, UINT msg, WPARAM wParam, LPARAM lParam);
QEvent* StashedEvent(NativeLink& link, UINT msg);
void OnClientResize(NativeLink& link, QResizeEvent* e);
// A hidden window's geometry changed: the platform tells the window at once (WM_SIZE, WM_MOVE),
// where Qt would wait until the window is shown.
void DeliverHiddenGeometry(Wnd& w, QSize oldSize, QPoint oldPos);
void OnClientMove(NativeLink& link);
void OnShow(NativeLink& link);
void OnClose(NativeLink& link);
void OnChange(NativeLink& link, QEvent* e);
void OnHover(NativeLink& link, const QPointF& pos);
void OnFocusIn(NativeLink& link);
// The mouse rests on the widget: true when the window shows a tooltip (its parent was told).
bool OnToolTip(NativeLink& link, QEvent* e);
// The cursor's last screen position, kept by every mouse event.
void NoteCursor(const QPoint& global);
void PaintImage(NativeLink& link, QWidget* widget, QPaintEvent* e);

template <class Base>
class NativeWidget : public Base, public NativeLink {
 public:
  using Base::Base;
  QWidget* widget() override { return this; }

  LRESULT nativeInput(UINT msg, WPARAM wParam, LPARAM lParam) override {
    QEvent* stashed = StashedEvent(*this, msg);
    switch (msg) {
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
      case WM_MBUTTONUP:
      case WM_LBUTTONDBLCLK:
      case WM_MOUSEMOVE: {
        QMouseEvent* e = static_cast<QMouseEvent*>(stashed);
        std::unique_ptr<QMouseEvent> made;
        if (e == nullptr) made = synthMouse(msg, wParam, lParam), e = made.get();
        switch (e->type()) {
          case QEvent::MouseButtonPress: Base::mousePressEvent(e); break;
          case QEvent::MouseButtonRelease: Base::mouseReleaseEvent(e); break;
          case QEvent::MouseButtonDblClick: {
            // a control without a double click of its own takes it as a press, which Qt calls
            // through the virtual press handler: that call goes to the control, not back here
            nativeDoubleClick_ = true;
            Base::mouseDoubleClickEvent(e);
            nativeDoubleClick_ = false;
            break;
          }
          default: Base::mouseMoveEvent(e); break;
        }
        return 0;
      }
      case WM_KEYDOWN:
      case WM_KEYUP: {
        QKeyEvent* e = static_cast<QKeyEvent*>(stashed);
        std::unique_ptr<QKeyEvent> made;
        if (e == nullptr) {
          made = std::make_unique<QKeyEvent>(msg == WM_KEYDOWN ? QEvent::KeyPress : QEvent::KeyRelease,
                                             QtKeyOf(wParam), Qt::NoModifier);
          e = made.get();
        }
        if (msg == WM_KEYDOWN) Base::keyPressEvent(e); else Base::keyReleaseEvent(e);
        return 0;
      }
      default: return 0;
    }
  }

 protected:
  bool event(QEvent* e) override {
    EventDepth depth;
    if (e->type() == QEvent::ToolTip) return OnToolTip(*this, e);
    return Base::event(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (nativeDoubleClick_) Base::mousePressEvent(e);
    else deliverMouse(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override { deliverMouse(e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { deliverMouse(e); }
  void mouseMoveEvent(QMouseEvent* e) override {
    OnHover(*this, e->position());
    deliverMouse(e);
  }
  void enterEvent(QEnterEvent* e) override {
    Base::enterEvent(e);
    OnHover(*this, e->position());
  }
  void keyPressEvent(QKeyEvent* e) override {
    DeliverInput(*this, e, WM_KEYDOWN, VirtualKeyOf(e), 1);
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    DeliverInput(*this, e, WM_KEYUP, VirtualKeyOf(e), LPARAM(0xC0000001));
  }
  void focusInEvent(QFocusEvent* e) override {
    Base::focusInEvent(e);
    OnFocusIn(*this);
  }
  void resizeEvent(QResizeEvent* e) override {
    Base::resizeEvent(e);
    OnClientResize(*this, e);
  }
  void moveEvent(QMoveEvent* e) override {
    Base::moveEvent(e);
    OnClientMove(*this);
  }
  void showEvent(QShowEvent* e) override {
    Base::showEvent(e);
    OnShow(*this);
  }
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    OnClose(*this);
  }
  void changeEvent(QEvent* e) override {
    Base::changeEvent(e);
    OnChange(*this, e);
  }
  void paintEvent(QPaintEvent* e) override {
    if (showsImage()) PaintImage(*this, this, e);
    else if constexpr (std::is_abstract_v<Base>) QWidget::paintEvent(e);
    else Base::paintEvent(e);
  }

 private:
  bool nativeDoubleClick_ = false;  // the control handles a double click (see nativeInput)

  void deliverMouse(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    DeliverInput(*this, e, MouseMessage(e), MouseKeyState(e->buttons(), e->modifiers()),
                 MAKELPARAM(p.x(), p.y()));
  }
  std::unique_ptr<QMouseEvent> synthMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
    const QPointF local(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const QPointF global = QWidget::mapToGlobal(local);
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    switch (msg) {
      case WM_LBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::LeftButton; break;
      case WM_RBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::RightButton; break;
      case WM_MBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::MiddleButton; break;
      case WM_LBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::LeftButton; break;
      case WM_RBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::RightButton; break;
      case WM_MBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::MiddleButton; break;
      case WM_LBUTTONDBLCLK: type = QEvent::MouseButtonDblClick; button = Qt::LeftButton; break;
      default: break;
    }
    Qt::MouseButtons buttons;
    if (wParam & MK_LBUTTON) buttons |= Qt::LeftButton;
    if (wParam & MK_RBUTTON) buttons |= Qt::RightButton;
    if (wParam & MK_MBUTTON) buttons |= Qt::MiddleButton;
    return std::make_unique<QMouseEvent>(type, local, global, button, buttons, Qt::NoModifier);
  }
};

// The widget of a window whose client area shows its picture (windows of the program's classes,
// dialogs, the MDI client).
class ImageWidget : public NativeWidget<QWidget> {
 public:
  explicit ImageWidget(QWidget* parent, Qt::WindowFlags flags = {});
};

// The frame of a captioned child window: a caption bar and a border around the client widget,
// movable and sizable inside the parent's client area.
QWidget* MakeChildFrame(Wnd& w, QWidget* parent, QWidget* client);
void ApplyChildFrameStyle(Wnd& w);
// Lays the client widget out inside its frame now (a hidden frame would wait until it is shown,
// and the program reads the client size at once).
void SyncChildFrame(Wnd& w);

// Menus and bars (menu.cpp): the accelerator translation of a key down in a window (true when the
// key became a command or was used up by a grayed one), and the picture of a top-level window
// with its bars and an open menu over it.
bool TranslateWindowAccelerator(HWND target, WPARAM vk, bool shift, bool control, bool alt);
QImage WindowPicture(HWND hwnd);
void SetWindowBand(HWND hwnd, QWidget* band);

// Widgets of the control classes (controls.cpp).
NativeLink* MakeControlWidget(Wnd& w, QWidget* parent);

}  // namespace user::detail
