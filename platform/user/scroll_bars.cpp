// Scroll bars and track bars (sliders): a range and a position the user drags.
#include <QScrollBar>
#include <QSlider>

#include "platform/user/controls.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

namespace user::detail {

namespace {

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

}  // namespace

LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* s = WidgetOf<RangeWidget<QScrollBar>>(hwnd);
  if (s == nullptr) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case SBM_SETRANGE: s->setRange(int(wParam), int(lParam)); return 0;
    case SBM_SETPOS: {
      const int old = s->value();
      s->setValue(int(wParam));
      return old;
    }
    case SBM_GETPOS: return s->value();
    case WM_PAINT: PaintAndValidate(hwnd); return 0;
    default: return InputOrDefault(hwnd, msg, wParam, lParam);
  }
}

LRESULT TrackBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* s = WidgetOf<RangeWidget<QSlider>>(hwnd);
  if (s == nullptr) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case TBM_SETRANGE: s->setRange(int(LOWORD(uintptr_t(lParam))), int(HIWORD(uintptr_t(lParam)))); return 0;
    case TBM_SETPOS: s->setValue(int(lParam)); return 0;
    case TBM_GETPOS: return s->value();
    case WM_PAINT: PaintAndValidate(hwnd); return 0;
    default: return InputOrDefault(hwnd, msg, wParam, lParam);
  }
}

NativeLink* MakeScrollBarWidget(QWidget* parent) { return new RangeWidget<QScrollBar>(parent); }

NativeLink* MakeTrackBarWidget(QWidget* parent) { return new RangeWidget<QSlider>(parent); }

}  // namespace user::detail
