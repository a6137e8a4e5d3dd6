// The static class: texts, icons and bitmaps.
#include <QPainter>

#include "platform/user/controls.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

namespace user::detail {

namespace {

// Paints its own text or picture; the style and extended style are read from the window's record
// at each paint, so a style change shows on the next repaint.
class StaticWidget : public NativeWidget<QWidget> {
 public:
  StaticWidget(Wnd& w, QWidget* parent) : NativeWidget<QWidget>(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Without SS_NOTIFY, clicks pass through to whatever lies beneath; applyStyle re-evaluates
    // this whenever the style changes.
    if ((w.style & SS_NOTIFY) == 0) setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // Returns 0 once the handle names no window any more.
  DWORD style() const {
    Wnd* w = Get(hwnd);
    return w ? w->style : 0;
  }
  DWORD exStyle() const {
    Wnd* w = Get(hwnd);
    return w ? w->exStyle : 0;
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
  // With resize set and a picture present, the widget takes the picture's size; a null picture
  // leaves the size alone and only clears what is drawn.
  void setPicture(const QImage& img, bool resize) {
    picture_ = img;
    if (resize && !img.isNull()) {
      // a picture static takes the size of its picture
      ProgrammaticChange change(hwnd);
      this->resize(img.size());
    }
    update();
  }

  // Refilled from AskColors on every WM_PAINT, just before the paint runs.
  Colors colors;
  // The handle last given by STM_SETICON or STM_SETIMAGE, handed back as it is by STM_GETICON and
  // STM_GETIMAGE.
  uintptr_t image = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    const DWORD kind = style() & SS_TYPEMASK;
    const bool hasPicture = (kind == SS_ICON || kind == SS_BITMAP) && !picture_.isNull();
    // a static that shows nothing covers nothing (the decoration controls draw on their parent)
    if (!hasPicture && text_.isEmpty()) return;
    QPainter p(this);
    // a transparent static leaves its parent's background under its text
    if (colors.fill && (exStyle() & WS_EX_TRANSPARENT) == 0) p.fillRect(rect(), colors.background);
    if (kind == SS_ICON || kind == SS_BITMAP) {
      if (hasPicture) {
        // A 40x20 static with a 16x16 picture draws it at (12, 2).
        const QPoint at = (style() & SS_CENTERIMAGE)
                              ? QPoint((width() - picture_.width()) / 2, (height() - picture_.height()) / 2)
                              : QPoint(0, 0);
        p.drawImage(at, picture_);
      }
      return;
    }
    // the layer draws the text of an owner-drawn static itself: one line, centred across;
    // SS_CENTERIMAGE puts a text's one line in the middle of the height
    const bool oneLine = kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP || kind == SS_OWNERDRAW ||
                         (style() & SS_CENTERIMAGE) != 0;
    int flags = (style() & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
    if (kind == SS_CENTER || kind == SS_OWNERDRAW) flags |= Qt::AlignHCenter;
    else if (kind == SS_RIGHT) flags |= Qt::AlignRight;
    else flags |= Qt::AlignLeft;
    if (!oneLine) flags |= Qt::TextWordWrap;
    // Without SS_NOPREFIX, "&x" underlines x and "&&" shows "&".
    flags |= (style() & SS_NOPREFIX) ? 0 : Qt::TextShowMnemonic;
    p.setFont(font());
    p.setPen(isEnabled() ? colors.text : QtColor(GetSysColor(COLOR_GRAYTEXT)));
    p.drawText(rect(), flags, text_);
  }

 private:
  QString text_;
  QImage picture_;
};

}  // namespace

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  StaticWidget* s = WidgetOf<StaticWidget>(hwnd);
  if (s == nullptr) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case STM_SETICON:
    case STM_SETIMAGE: {
      // STM_SETICON always carries an icon in wParam; STM_SETIMAGE names the type in wParam and
      // the handle in lParam. The earlier handle is returned.
      const bool icon = msg == STM_SETICON || wParam == IMAGE_ICON;
      const uintptr_t h = uintptr_t(msg == STM_SETICON ? wParam : WPARAM(lParam));
      const uintptr_t old = s->image;
      s->image = h;
      const QImage img = icon ? PictureOfIcon(reinterpret_cast<HICON>(h))
                              : PictureOfBitmap(reinterpret_cast<gdi::HBITMAP>(h));
      // SS_CENTERIMAGE keeps the static's own size and centres the picture in it; otherwise the
      // static shrinks or grows to the picture.
      s->setPicture(img, (s->style() & SS_CENTERIMAGE) == 0);
      return LRESULT(old);
    }
    case STM_GETICON:
    case STM_GETIMAGE: return LRESULT(s->image);
    case WM_PAINT:
      s->colors = AskColors(hwnd, WM_CTLCOLORSTATIC);
      PaintAndValidate(hwnd);
      return 0;
    // Reported as erased, because paintEvent fills the background itself when it has to.
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE: s->update(); return 0;
    // Without SS_NOTIFY, the point belongs to the window underneath.
    case WM_NCHITTEST: return (s->style() & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    default: return InputOrDefault(hwnd, msg, wParam, lParam);
  }
}

NativeLink* MakeStaticWidget(Wnd& w, QWidget* parent) { return new StaticWidget(w, parent); }

}  // namespace user::detail
