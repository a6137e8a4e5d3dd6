// The control classes of the layer: their widgets and their class procedures.
//
// Controls draw themselves with the desktop's style. Before a static-coloured control (static
// text, check box, radio button, group box, read-only edit) draws after an invalidation, it asks
// its parent for its colours with WM_CTLCOLORSTATIC (WM_CTLCOLOREDIT for an editable edit), as
// on the platform the program was written for: the parent sets the text colour on the context it
// is given and answers the brush of the background; a hollow brush leaves the parent's picture
// showing through the control.
#include <QAbstractButton>
#include <QIntValidator>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/native.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

namespace user::detail {

namespace {

struct Colors {
  QColor text = QColor(0, 0, 0);
  bool fill = false;
  QColor background;
};

QColor qcolor(COLORREF c) { return QColor(gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c)); }

// The colours the parent gives the control (WM_CTLCOLOR...).
Colors askColors(HWND hwnd, UINT msg) {
  Colors c;
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->parent == nullptr) return c;
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  gdi::SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  gdi::SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  const LRESULT r = SendMessageA(w->parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
  c.text = qcolor(gdi::GetTextColor(dc));
  if (auto b = gdi::Lookup<gdi::Brush>(reinterpret_cast<gdi::HGDIOBJ>(r)); b && b->style == gdi::BS_SOLID) {
    c.fill = true;
    c.background = qcolor(b->color);
  }
  gdi::DeleteDC(dc);
  return c;
}

void paintAndValidate(HWND hwnd) {
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
  if (Wnd* w = Get(hwnd); w && w->client) w->client->update();
}

void notifyParent(HWND hwnd, UINT code) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->parent == nullptr) return;
  SendMessageA(w->parent, WM_COMMAND, MAKEWPARAM(w->id, int(code)), reinterpret_cast<LPARAM>(hwnd));
}

QImage pictureOfBitmap(gdi::HBITMAP bmp) {
  auto b = gdi::Lookup<gdi::Bitmap>(bmp);
  if (!b) return {};
  QImage img(b->width, b->height, QImage::Format_RGB32);
  for (int y = 0; y < b->height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
    for (int x = 0; x < b->width; ++x) row[x] = b->pixels[std::size_t(y) * b->width + x] | 0xFF000000u;
  }
  return img;
}

QImage pictureOfIcon(HICON icon) {
  ICONINFO ii;
  if (!GetIconInfo(icon, &ii)) return {};
  const QImage colour = pictureOfBitmap(ii.hbmColor), mask = pictureOfBitmap(ii.hbmMask);
  gdi::DeleteObject(ii.hbmColor);
  gdi::DeleteObject(ii.hbmMask);
  QImage img = colour.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((mask.pixel(x, y) & 0xFFFFFF) != 0) img.setPixel(x, y, 0);
  return img;
}

// ---- buttons

class ButtonWidget : public NativeWidget<QAbstractButton> {
 public:
  ButtonWidget(Wnd& w, QWidget* parent) : NativeWidget<QAbstractButton>(parent) {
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
    QObject::connect(this, &QAbstractButton::clicked, [this]() { onClicked(); });
  }

  DWORD style() const {
    Wnd* w = Get(hwnd);
    return w ? w->style : 0;
  }
  DWORD type() const { return style() & BS_TYPEMASK; }
  bool ownerDrawn() const { return (type() & BS_OWNERDRAW) == BS_OWNERDRAW; }
  bool checkKind() const {
    const DWORD t = type();
    return !ownerDrawn() && (t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE);
  }
  bool radioKind() const {
    const DWORD t = type();
    return !ownerDrawn() && (t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON);
  }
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
    setAttribute(Qt::WA_OpaquePaintEvent, showsImage());
    update();
  }

  LRESULT nativeInput(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // the Enter key presses a plain push button, as the dialog manager of the platform does;
    // owner-drawn buttons handle their keys themselves
    if (msg == WM_KEYDOWN && wParam == VK_RETURN) {
      if (pushKind()) click();
      return 0;
    }
    if (msg == WM_KEYUP && wParam == VK_RETURN) return 0;
    return NativeWidget<QAbstractButton>::nativeInput(msg, wParam, lParam);
  }

  int check = BST_UNCHECKED;
  Colors colors;

 protected:
  void nextCheckState() override {}  // the check changes only through BM_SETCHECK

  void paintEvent(QPaintEvent* e) override {
    if (ownerDrawn()) {
      if (!groupBox_) PaintImage(*this, this, e);
      return;  // an owner-drawn group box draws on its parent
    }
    QStylePainter p(this);
    if (colors.fill && !pushKind()) p.fillRect(rect(), colors.background);
    if (groupBox_) {
      QStyleOptionGroupBox o;
      o.initFrom(this);
      o.text = text();
      o.subControls = QStyle::SC_GroupBoxFrame | (text().isEmpty() ? QStyle::SC_None : QStyle::SC_GroupBoxLabel);
      o.textAlignment = Qt::AlignLeft;
      o.textColor = colors.text;
      o.lineWidth = 1;
      p.drawComplexControl(QStyle::CC_GroupBox, o);
      return;
    }
    QStyleOptionButton o;
    o.initFrom(this);
    o.text = text();
    o.icon = icon();
    o.iconSize = iconSize();
    if (isDown()) o.state |= QStyle::State_Sunken;
    if (checkKind() || radioKind()) {
      o.state |= check == BST_CHECKED ? QStyle::State_On
                 : check == BST_INDETERMINATE ? QStyle::State_NoChange
                                              : QStyle::State_Off;
      o.palette.setColor(QPalette::WindowText, colors.text);
      p.drawControl(radioKind() ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, o);
      return;
    }
    if (type() == BS_DEFPUSHBUTTON) o.features |= QStyleOptionButton::DefaultButton;
    if (!isDown()) o.state |= QStyle::State_Raised;
    p.drawControl(QStyle::CE_PushButton, o);
  }

 private:
  void onClicked() {
    const HWND h = hwnd;
    const DWORD t = type();
    if (!ownerDrawn()) {
      if (t == BS_AUTOCHECKBOX) {
        SendMessageA(h, BM_SETCHECK, check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
      } else if (t == BS_AUTO3STATE) {
        SendMessageA(h, BM_SETCHECK, WPARAM((check + 1) % 3), 0);
      } else if (t == BS_AUTORADIOBUTTON) {
        uncheckGroup(h);
        if (Get(h)) SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
      }
    }
    if (Get(h)) notifyParent(h, BN_CLICKED);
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
    while (first != list.begin()) {
      Wnd* c = Get(*first);
      if (c && (c->style & WS_GROUP)) break;
      --first;
    }
    for (auto i = first; i != list.end(); ++i) {
      Wnd* c = Get(*i);
      if (c == nullptr) continue;
      if (i != first && (c->style & WS_GROUP)) break;
      if (*i != h && c->cls && c->cls->kind == Kind::BUTTON &&
          (c->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
          SendMessageA(*i, BM_GETCHECK, 0, 0) != BST_UNCHECKED)
        SendMessageA(*i, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }

  bool groupBox_ = false;
};

// ---- statics

class StaticWidget : public NativeWidget<QWidget> {
 public:
  StaticWidget(Wnd& w, QWidget* parent) : NativeWidget<QWidget>(parent) {
    setFocusPolicy(Qt::NoFocus);
    if ((w.style & SS_NOTIFY) == 0) setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  DWORD style() const {
    Wnd* w = Get(hwnd);
    return w ? w->style : 0;
  }
  bool showsImage() const override { return false; }
  void applyText(const std::string& text) override {
    text_ = QString::fromStdString(text);
    update();
  }
  void applyFont(const QFont& f) override {
    setFont(f);
    update();
  }
  void applyStyle() override {
    Wnd* w = Get(hwnd);
    if (w) setAttribute(Qt::WA_TransparentForMouseEvents, (w->style & SS_NOTIFY) == 0);
    update();
  }
  void setPicture(const QImage& img, bool resize) {
    picture_ = img;
    if (resize && !img.isNull()) {
      // a picture static takes the size of its picture
      ProgrammaticChange change(hwnd);
      this->resize(img.size());
    }
    update();
  }

  Colors colors;
  uintptr_t image = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    const DWORD kind = style() & SS_TYPEMASK;
    const bool hasPicture = (kind == SS_ICON || kind == SS_BITMAP) && !picture_.isNull();
    // a static that shows nothing covers nothing (the decoration controls draw on their parent)
    if (!hasPicture && text_.isEmpty()) return;
    QPainter p(this);
    if (colors.fill) p.fillRect(rect(), colors.background);
    if (kind == SS_ICON || kind == SS_BITMAP) {
      if (hasPicture) {
        const QPoint at = (style() & SS_CENTERIMAGE)
                              ? QPoint((width() - picture_.width()) / 2, (height() - picture_.height()) / 2)
                              : QPoint(0, 0);
        p.drawImage(at, picture_);
      }
      return;
    }
    int flags = Qt::AlignTop;
    if (kind == SS_CENTER) flags |= Qt::AlignHCenter;
    else if (kind == SS_RIGHT) flags |= Qt::AlignRight;
    else flags |= Qt::AlignLeft;
    if (kind != SS_SIMPLE && kind != SS_LEFTNOWORDWRAP) flags |= Qt::TextWordWrap;
    flags |= (style() & SS_NOPREFIX) ? 0 : Qt::TextShowMnemonic;
    p.setFont(font());
    p.setPen(isEnabled() ? colors.text : qcolor(GetSysColor(COLOR_GRAYTEXT)));
    p.drawText(rect(), flags, text_);
  }

 private:
  QString text_;
  QImage picture_;
};

// ---- edits

class LineEditWidget : public NativeWidget<QLineEdit> {
 public:
  explicit LineEditWidget(QWidget* parent) : NativeWidget<QLineEdit>(parent) {
    QObject::connect(this, &QLineEdit::textChanged, [this](const QString& t) {
      if (Wnd* w = Get(hwnd)) {
        w->text = t.toStdString();
        notifyParent(hwnd, EN_CHANGE);
      }
    });
  }
  bool showsImage() const override { return false; }
  void applyText(const std::string& text) override {
    const QString t = QString::fromStdString(text);
    if (t != QLineEdit::text()) setText(t);
  }
  void applyFont(const QFont& f) override { setFont(f); }
  void applyStyle() override {
    Wnd* w = Get(hwnd);
    if (w == nullptr) return;
    setReadOnly(w->style & ES_READONLY);
    const DWORD a = w->style & 3;
    setAlignment((a == ES_CENTER ? Qt::AlignHCenter : a == ES_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
                 Qt::AlignVCenter);
    setEchoMode((w->style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
    if (w->style & ES_NUMBER) {
      if (validator() == nullptr)
        setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
    } else if (validator() != nullptr) {
      setValidator(nullptr);
    }
    setFrame((w->style & WS_BORDER) || (w->exStyle & WS_EX_CLIENTEDGE));
  }
  void applyColors(const Colors& c) {
    QPalette pal = palette();
    pal.setColor(QPalette::Text, c.text);
    if (c.fill) pal.setColor(QPalette::Base, c.background);
    setPalette(pal);
  }
};

class TextEditWidget : public NativeWidget<QPlainTextEdit> {
 public:
  explicit TextEditWidget(QWidget* parent) : NativeWidget<QPlainTextEdit>(parent) {
    QObject::connect(this, &QPlainTextEdit::textChanged, [this]() {
      if (Wnd* w = Get(hwnd)) {
        w->text = toPlainText().toStdString();
        notifyParent(hwnd, EN_CHANGE);
      }
    });
  }
  bool showsImage() const override { return false; }
  void applyText(const std::string& text) override {
    const QString t = QString::fromStdString(text);
    if (t != toPlainText()) setPlainText(t);
  }
  void applyFont(const QFont& f) override { setFont(f); }
  void applyStyle() override {
    Wnd* w = Get(hwnd);
    if (w == nullptr) return;
    setReadOnly(w->style & ES_READONLY);
    setLineWrapMode((w->style & (ES_AUTOHSCROLL | WS_HSCROLL)) ? QPlainTextEdit::NoWrap
                                                               : QPlainTextEdit::WidgetWidth);
  }
  void applyColors(const Colors& c) {
    QPalette pal = palette();
    pal.setColor(QPalette::Text, c.text);
    if (c.fill) pal.setColor(QPalette::Base, c.background);
    setPalette(pal);
  }
};

// ---- sliders and scroll bars

template <class Base>
class RangeWidget : public NativeWidget<Base> {
 public:
  explicit RangeWidget(QWidget* parent) : NativeWidget<Base>(parent) {
    QObject::connect(this, &QAbstractSlider::actionTriggered, [this](int) { report(); });
  }
  bool showsImage() const override { return false; }
  void applyStyle() override {
    Wnd* w = Get(this->hwnd);
    if (w == nullptr) return;
    const bool vertical = w->cls->kind == Kind::TRACKBAR ? (w->style & TBS_VERT) != 0 : (w->style & 1) != 0;
    this->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
  }

 private:
  void report() {
    Wnd* w = Get(this->hwnd);
    if (w == nullptr || w->parent == nullptr) return;
    const UINT msg = this->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
    SendMessageA(w->parent, msg, MAKEWPARAM(SB_THUMBTRACK, this->sliderPosition()),
                 reinterpret_cast<LPARAM>(this->hwnd));
  }
};

// ---- status bars

class StatusBarWidget : public NativeWidget<QWidget> {
 public:
  explicit StatusBarWidget(QWidget* parent) : NativeWidget<QWidget>(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  bool showsImage() const override { return false; }
  void applyFont(const QFont& f) override {
    setFont(f);
    update();
  }
  std::vector<int> rights{-1};
  std::vector<std::string> texts{std::string()};

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), qcolor(GetSysColor(COLOR_BTNFACE)));
    p.setFont(font());
    int left = 0;
    for (std::size_t i = 0; i < rights.size(); ++i) {
      const int right = rights[i] < 0 ? width() : std::min(rights[i], width());
      const QRect part(left + 2, 2, std::max(0, right - left - 4), height() - 4);
      p.setPen(qcolor(GetSysColor(COLOR_BTNSHADOW)));
      p.drawLine(part.topLeft(), part.topRight());
      p.drawLine(part.topLeft(), part.bottomLeft());
      p.setPen(qcolor(GetSysColor(COLOR_BTNHIGHLIGHT)));
      p.drawLine(part.bottomLeft(), part.bottomRight());
      p.drawLine(part.topRight(), part.bottomRight());
      p.setPen(qcolor(GetSysColor(COLOR_BTNTEXT)));
      const QString t = i < texts.size() ? QString::fromStdString(texts[i]) : QString();
      p.drawText(part.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, t);
      left = right;
    }
  }
};

template <class W>
W* widgetOf(HWND hwnd) {
  Wnd* w = Get(hwnd);
  return w ? dynamic_cast<W*>(w->native) : nullptr;
}

LRESULT inputOrDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Wnd* w = Get(hwnd);
  if (w == nullptr) return 0;
  if ((msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONUP) || msg == WM_KEYDOWN || msg == WM_KEYUP) {
    if (w->native) return w->native->nativeInput(msg, wParam, lParam);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ButtonWidget* b = widgetOf<ButtonWidget>(hwnd);
  if (b == nullptr) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case BM_SETCHECK:
      b->check = int(wParam) & 3;
      b->update();
      return 0;
    case BM_GETCHECK: return b->check;
    case BM_SETSTATE:
      b->setDown(wParam != 0);
      b->update();
      return 0;
    case BM_GETSTATE:
      return b->check | (b->isDown() ? BST_PUSHED : 0) | (GetFocus() == hwnd ? BST_FOCUS : 0);
    case BM_CLICK: b->click(); return 0;
    case BM_SETSTYLE: {
      const DWORD s = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
      SetWindowLongA(hwnd, GWL_STYLE, LONG_PTR((s & 0xFFFF0000u) | LOWORD(wParam)));
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_PAINT:
      if (!b->ownerDrawn() && !b->pushKind()) b->colors = askColors(hwnd, WM_CTLCOLORSTATIC);
      paintAndValidate(hwnd);
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
      b->update();
      return 0;
    default: return inputOrDefault(hwnd, msg, wParam, lParam);
  }
}

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  StaticWidget* s = widgetOf<StaticWidget>(hwnd);
  if (s == nullptr) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case STM_SETICON:
    case STM_SETIMAGE: {
      const bool icon = msg == STM_SETICON || wParam == IMAGE_ICON;
      const uintptr_t h = uintptr_t(msg == STM_SETICON ? wParam : WPARAM(lParam));
      const uintptr_t old = s->image;
      s->image = h;
      const QImage img = icon ? pictureOfIcon(reinterpret_cast<HICON>(h))
                              : pictureOfBitmap(reinterpret_cast<gdi::HBITMAP>(h));
      s->setPicture(img, (s->style() & SS_CENTERIMAGE) == 0);
      return LRESULT(old);
    }
    case STM_GETICON:
    case STM_GETIMAGE: return LRESULT(s->image);
    case WM_PAINT:
      s->colors = askColors(hwnd, WM_CTLCOLORSTATIC);
      paintAndValidate(hwnd);
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE: s->update(); return 0;
    case WM_NCHITTEST: return (s->style() & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    default: return inputOrDefault(hwnd, msg, wParam, lParam);
  }
}

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Wnd* w = Get(hwnd);
  if (w == nullptr) return 0;
  auto* line = dynamic_cast<LineEditWidget*>(w->native);
  auto* multi = dynamic_cast<TextEditWidget*>(w->native);
  switch (msg) {
    case EM_SETREADONLY: {
      const DWORD s = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
      SetWindowLongA(hwnd, GWL_STYLE, LONG_PTR(wParam ? (s | ES_READONLY) : (s & ~ES_READONLY)));
      return TRUE;
    }
    case EM_LIMITTEXT:
      if (line) line->setMaxLength(wParam == 0 ? 32767 : int(std::min<WPARAM>(wParam, 0x7FFFFFFF)));
      return 0;
    case EM_SETSEL:
      if (line) line->setSelection(int(wParam), int(lParam) - int(wParam));
      return 0;
    case WM_PAINT: {
      const bool staticColoured = (w->style & ES_READONLY) || !w->enabled;
      const Colors c = askColors(hwnd, staticColoured ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
      if (line) line->applyColors(c);
      if (multi) multi->applyColors(c);
      paintAndValidate(hwnd);
      return 0;
    }
    case WM_SETFOCUS:
      notifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      notifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    default: return inputOrDefault(hwnd, msg, wParam, lParam);
  }
}

LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* s = widgetOf<RangeWidget<QScrollBar>>(hwnd);
  if (s == nullptr) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case SBM_SETRANGE: s->setRange(int(wParam), int(lParam)); return 0;
    case SBM_SETPOS: {
      const int old = s->value();
      s->setValue(int(wParam));
      return old;
    }
    case SBM_GETPOS: return s->value();
    case WM_PAINT: paintAndValidate(hwnd); return 0;
    default: return inputOrDefault(hwnd, msg, wParam, lParam);
  }
}

LRESULT TrackBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* s = widgetOf<RangeWidget<QSlider>>(hwnd);
  if (s == nullptr) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case TBM_SETRANGE: s->setRange(int(LOWORD(uintptr_t(lParam))), int(HIWORD(uintptr_t(lParam)))); return 0;
    case TBM_SETPOS: s->setValue(int(lParam)); return 0;
    case TBM_GETPOS: return s->value();
    case WM_PAINT: paintAndValidate(hwnd); return 0;
    default: return inputOrDefault(hwnd, msg, wParam, lParam);
  }
}

LRESULT StatusBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* s = widgetOf<StatusBarWidget>(hwnd);
  if (s == nullptr) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case SB_SETPARTS: {
      const int n = std::clamp(int(wParam), 1, 256);
      const int* edges = reinterpret_cast<const int*>(lParam);
      s->rights.assign(edges ? edges : nullptr, edges ? edges + n : nullptr);
      if (s->rights.empty()) s->rights = {-1};
      s->texts.resize(s->rights.size());
      s->update();
      return TRUE;
    }
    case SB_SETTEXTA: {
      const std::size_t part = std::size_t(wParam & 0xFF);
      if (part >= s->texts.size()) return FALSE;
      s->texts[part] = lParam ? reinterpret_cast<const char*>(lParam) : "";
      s->update();
      return TRUE;
    }
    case SB_GETTEXTA: {
      const std::size_t part = std::size_t(wParam & 0xFF);
      if (part >= s->texts.size()) return 0;
      if (lParam) std::strcpy(reinterpret_cast<char*>(lParam), s->texts[part].c_str());
      return LRESULT(s->texts[part].size());
    }
    case WM_PAINT: paintAndValidate(hwnd); return 0;
    default: return inputOrDefault(hwnd, msg, wParam, lParam);
  }
}

LRESULT DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

NativeLink* MakeControlWidget(Wnd& w, QWidget* parent) {
  switch (w.cls->kind) {
    case Kind::BUTTON: return new ButtonWidget(w, parent);
    case Kind::STATIC: return new StaticWidget(w, parent);
    case Kind::EDIT:
      if (w.style & ES_MULTILINE) return new TextEditWidget(parent);
      return new LineEditWidget(parent);
    case Kind::SCROLLBAR: return new RangeWidget<QScrollBar>(parent);
    case Kind::TRACKBAR: return new RangeWidget<QSlider>(parent);
    case Kind::STATUSBAR: return new StatusBarWidget(parent);
    default: return new ImageWidget(parent);
  }
}

}  // namespace user::detail
