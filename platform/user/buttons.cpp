// The button class: push buttons, check boxes, radio buttons, group boxes and owner-drawn buttons.
#include <QAbstractButton>
#include <QIcon>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QRegion>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <algorithm>

#include "platform/gdi/qt_image.h"
#include "platform/user/controls.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

namespace user::detail {

namespace {

// Serves every button style with one widget type. Apart from the group-box flag, it reads the
// style bits from the window record at each paint and click, so a style changed by BM_SETSTYLE
// shows at the next paint.
class ButtonWidget : public NativeWidget<QAbstractButton> {
 public:
  ButtonWidget(Wnd& w, QWidget* parent) : NativeWidget<QAbstractButton>(parent) {
    // Fixed when the widget is made: a later style change never turns a button into a group box or
    // back.
    groupBox_ = (w.style & BS_TYPEMASK) == BS_GROUPBOX;
    setProperty("tsmGroupBox", groupBox_);
    setMouseTracking(true);
    if (groupBox_) {
      // a group box is a frame around other controls: the mouse and the focus pass through it
      setAttribute(Qt::WA_TransparentForMouseEvents);
      setFocusPolicy(Qt::NoFocus);
    } else {
      setFocusPolicy(Qt::StrongFocus);
    }
    // Every click of the Qt button, whether by mouse, keyboard or BM_CLICK, ends in onClicked.
    QObject::connect(this, &QAbstractButton::clicked, [this]() { onClicked(); });
  }

  DWORD style() const {
    Wnd* w = Get(hwnd);
    // A button whose window record is gone reads as style 0.
    return w ? w->style : 0;
  }
  DWORD type() const { return style() & BS_TYPEMASK; }
  // True for any type value that contains all of BS_OWNERDRAW's bits, not only BS_OWNERDRAW
  // itself.
  bool ownerDrawn() const { return (type() & BS_OWNERDRAW) == BS_OWNERDRAW; }
  bool checkKind() const {
    const DWORD t = type();
    return !ownerDrawn() && (t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE);
  }
  bool radioKind() const {
    const DWORD t = type();
    return !ownerDrawn() && (t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON);
  }
  // Push kind is whatever remains, so it covers BS_PUSHBUTTON and BS_DEFPUSHBUTTON.
  bool pushKind() const { return !ownerDrawn() && !groupBox_ && !checkKind() && !radioKind(); }

  bool showsImage() const override { return ownerDrawn() && !groupBox_; }
  void applyText(const std::string& text) override {
    setText(QString::fromStdString(text));
    update();
  }
  void applyFont(const QFont& f) override {
    setFont(f);
    update();
  }
  void applyStyle() override {
    // Only a widget that paints the whole image is marked opaque, which stops Qt from clearing the
    // area behind it.
    setAttribute(Qt::WA_OpaquePaintEvent, showsImage());
    update();
  }

  LRESULT nativeInput(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // the Enter key presses a plain push button, as the dialog manager of the platform does;
    // owner-drawn buttons handle their keys themselves
    if (msg == WM_KEYDOWN && wParam == VK_RETURN) {
      if (pushKind()) click();
      // Enter is swallowed for every button kind, even those it does not click, so it never
      // reaches the base handler.
      return 0;
    }
    if (msg == WM_KEYUP && wParam == VK_RETURN) return 0;
    return NativeWidget<QAbstractButton>::nativeInput(msg, wParam, lParam);
  }

  // A BST_ value; it changes only through BM_SETCHECK.
  int check = BST_UNCHECKED;
  // The handle as BM_SETIMAGE received it, returned unchanged by BM_GETIMAGE.
  LPARAM image = 0;
  // Refreshed from the parent in WM_PAINT for the static-coloured kinds only.
  Colors colors;

 protected:
  void nextCheckState() override {}  // the check changes only through BM_SETCHECK

  void paintEvent(QPaintEvent* e) override {
    if (ownerDrawn()) {
      if (!groupBox_) PaintImage(*this, this, e);
      return;  // an owner-drawn group box draws on its parent
    }
    QStylePainter p(this);
    // The background is filled only when the parent answered a solid brush; push buttons always
    // keep the style's look.
    if (colors.fill && !pushKind()) p.fillRect(rect(), colors.background);
    if (groupBox_) {
      QStyleOptionGroupBox o;
      o.initFrom(this);
      o.text = text();
      o.subControls = QStyle::SC_GroupBoxFrame | (text().isEmpty() ? QStyle::SC_None : QStyle::SC_GroupBoxLabel);
      o.textAlignment = Qt::AlignLeft;
      o.textColor = colors.text;
      o.lineWidth = 1;
      // a group box is a frame: its inside shows what lies beneath it, untinted by the style
      const QRect frame = QWidget::style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxFrame, this);
      const QRect label = QWidget::style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, this);
      // The clip is the whole widget minus the frame's inside, inset by 2 px so the frame line
      // stays paintable. The label rectangle is taken back out of that excluded area so the
      // caption still draws where it overlaps the frame.
      p.setClipRegion(QRegion(rect()).subtracted(QRegion(frame.adjusted(2, 2, -2, -2)).subtracted(QRegion(label))));
      p.drawComplexControl(QStyle::CC_GroupBox, o);
      return;
    }
    QStyleOptionButton o;
    o.initFrom(this);
    // a bitmap or icon button shows its picture alone
    o.text = (style() & (BS_BITMAP | BS_ICON)) && !icon().isNull() ? QString() : text();
    o.icon = icon();
    o.iconSize = iconSize();
    if (isDown()) o.state |= QStyle::State_Sunken;
    if (checkKind() || radioKind()) {
      // Check state is mapped to the style: checked draws On, indeterminate draws NoChange, any
      // other value draws Off.
      o.state |= check == BST_CHECKED ? QStyle::State_On
                 : check == BST_INDETERMINATE ? QStyle::State_NoChange
                                              : QStyle::State_Off;
      o.palette.setColor(QPalette::WindowText, colors.text);
      p.drawControl(radioKind() ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, o);
      return;
    }
    // BS_DEFPUSHBUTTON gets the style's default-button look.
    if (type() == BS_DEFPUSHBUTTON) o.features |= QStyleOptionButton::DefaultButton;
    if (!isDown()) o.state |= QStyle::State_Raised;
    p.drawControl(QStyle::CE_PushButton, o);
  }

 private:
  void onClicked() {
    // The handle is kept because each SendMessageA may destroy the window and this widget; later
    // steps check Get(h) before touching either.
    const HWND h = hwnd;
    const DWORD t = type();
    if (!ownerDrawn()) {
      if (t == BS_AUTOCHECKBOX) {
        SendMessageA(h, BM_SETCHECK, check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
      } else if (t == BS_AUTO3STATE) {
        // Cycles through unchecked, checked, indeterminate and back to unchecked.
        SendMessageA(h, BM_SETCHECK, WPARAM((check + 1) % 3), 0);
      } else if (t == BS_AUTORADIOBUTTON) {
        // The rest of the group is cleared first, so at the end only this button is checked.
        uncheckGroup(h);
        if (Get(h)) SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
      }
    }
    // Every kind notifies, owner-drawn buttons included, but only while the window still exists.
    if (Get(h)) NotifyParent(h, BN_CLICKED);
  }

  // The other automatic radio buttons of the group (the siblings from the one with WS_GROUP
  // before it up to the next one with WS_GROUP).
  static void uncheckGroup(HWND h) {
    Wnd* w = Get(h);
    Wnd* p = w ? Get(w->parent) : nullptr;
    if (p == nullptr) return;
    const auto& list = p->children;
    auto it = std::find(list.begin(), list.end(), h);
    if (it == list.end()) return;
    auto first = it;
    // Walks back to the group's first member: the nearest earlier sibling with WS_GROUP, or the
    // first child.
    while (first != list.begin()) {
      Wnd* c = Get(*first);
      if (c && (c->style & WS_GROUP)) break;
      --first;
    }
    for (auto i = first; i != list.end(); ++i) {
      Wnd* c = Get(*i);
      if (c == nullptr) continue;
      // The first member may carry WS_GROUP itself, so only a later WS_GROUP sibling ends the
      // group.
      if (i != first && (c->style & WS_GROUP)) break;
      // Only auto radio buttons that are not already unchecked get the message, so unchanged
      // buttons are not repainted.
      if (*i != h && c->cls && c->cls->kind == Kind::BUTTON &&
          (c->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
          SendMessageA(*i, BM_GETCHECK, 0, 0) != BST_UNCHECKED)
        SendMessageA(*i, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }

  bool groupBox_ = false;
};

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ButtonWidget* b = WidgetOf<ButtonWidget>(hwnd);
  // A window without a button widget falls back to the default procedure.
  if (b == nullptr) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case BM_SETCHECK:
      // Only the two low bits are kept: wParam 5 is stored as 1, checked.
      b->check = int(wParam) & 3;
      b->update();
      return 0;
    case BM_GETCHECK: return b->check;
    case BM_SETSTATE:
      b->setDown(wParam != 0);
      b->update();
      return 0;
    case BM_GETSTATE:
      // Combines the check state with the pushed and focus bits.
      return b->check | (b->isDown() ? BST_PUSHED : 0) | (GetFocus() == hwnd ? BST_FOCUS : 0);
    case BM_CLICK: b->click(); return 0;
    case BM_SETIMAGE: {
      // the picture of a bitmap or icon button, shown at its own size in the button's middle
      const LRESULT old = LRESULT(b->image);
      b->image = lParam;
      QImage picture;
      // Any other image type, a zero handle or a failed conversion leaves the picture empty, which
      // removes the icon. The icon size follows the picture, so the picture shows at its own size.
      if (lParam != 0 && wParam == IMAGE_BITMAP) picture = gdi::QtImageOf(*reinterpret_cast<gdi::HBITMAP>(lParam));
      else if (lParam != 0 && wParam == IMAGE_ICON) picture = PictureOfIcon(reinterpret_cast<HICON>(lParam));
      b->setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
      if (!picture.isNull()) b->setIconSize(picture.size());
      b->update();
      return old;
    }
    case BM_GETIMAGE: return LRESULT(b->image);
    case BM_SETSTYLE: {
      const DWORD s = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
      // Replaces only the low word of the style with the new button style and keeps the high word
      // of window-style bits; a nonzero lParam asks for a redraw.
      SetWindowLongA(hwnd, GWL_STYLE, LONG_PTR((s & 0xFFFF0000u) | LOWORD(wParam)));
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_PAINT:
      // The static-coloured kinds ask the parent for their colours before each paint.
      if (!b->ownerDrawn() && !b->pushKind()) b->colors = AskColors(hwnd, WM_CTLCOLORSTATIC);
      PaintAndValidate(hwnd);
      return 0;
    // The widget paints its own background, so erasing is reported as done.
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
      b->update();
      return 0;
    default: return InputOrDefault(hwnd, msg, wParam, lParam);
  }
}

NativeLink* MakeButtonWidget(Wnd& w, QWidget* parent) { return new ButtonWidget(w, parent); }

}  // namespace user::detail
