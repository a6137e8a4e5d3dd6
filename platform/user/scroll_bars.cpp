// Scroll bars and track bars (sliders): a range and a position the user drags.
//
// A scroll bar tells its parent SB_LINEUP / SB_LINEDOWN for its arrows, SB_PAGEUP / SB_PAGEDOWN
// for clicks beside the thumb, SB_TOP / SB_BOTTOM, SB_THUMBTRACK while the thumb is dragged, and
// SB_THUMBPOSITION followed by SB_ENDSCROLL when the thumb is let go; each with the thumb's
// position in the high word.
//
// A track bar tells its parent what the user did as the platform's track bars do: TB_LINEUP /
// TB_LINEDOWN, TB_PAGEUP / TB_PAGEDOWN, TB_TOP / TB_BOTTOM for keys and clicks beside the thumb,
// TB_THUMBTRACK while the thumb is dragged, TB_THUMBPOSITION when it is let go, and TB_ENDTRACK
// after each of these. Its position (TBM_GETPOS) is the thumb's position, already during the
// notification. Tick marks are the program's own: with TBS_AUTOTICKS one at every value of the
// range until TBM_CLEARTICS, single ones added with TBM_SETTIC; the first and last value always
// have one.
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionSlider>
#include <set>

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
    QObject::connect(this, &QAbstractSlider::actionTriggered, [this](int action) {
      switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: report(SB_LINEDOWN); break;
        case QAbstractSlider::SliderSingleStepSub: report(SB_LINEUP); break;
        case QAbstractSlider::SliderPageStepAdd: report(SB_PAGEDOWN); break;
        case QAbstractSlider::SliderPageStepSub: report(SB_PAGEUP); break;
        case QAbstractSlider::SliderToMinimum: report(SB_TOP); break;
        case QAbstractSlider::SliderToMaximum: report(SB_BOTTOM); break;
        default: report(SB_THUMBTRACK); break;
      }
    });
    // letting the thumb go ends the scroll action
    QObject::connect(this, &QAbstractSlider::sliderReleased, [this]() {
      report(SB_THUMBPOSITION);
      report(SB_ENDSCROLL);
    });
  }
  bool showsImage() const override { return false; }
  void applyStyle() override {
    Wnd* w = Get(this->hwnd);
    if (w == nullptr) return;
    const bool vertical = w->cls->kind == Kind::TRACKBAR ? (w->style & TBS_VERT) != 0 : (w->style & 1) != 0;
    this->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
  }

 private:
  void report(int code) {
    Wnd* w = Get(this->hwnd);
    if (w == nullptr || w->parent == nullptr) return;
    const UINT msg = this->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
    SendMessageA(w->parent, msg, MAKEWPARAM(code, this->sliderPosition()),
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

namespace {

class TrackBarWidget : public NativeWidget<QSlider> {
 public:
  explicit TrackBarWidget(QWidget* parent) : NativeWidget<QSlider>(parent) {
    setTickPosition(QSlider::NoTicks);
    QObject::connect(this, &QAbstractSlider::actionTriggered, [this](int action) { onAction(action); });
    QObject::connect(this, &QAbstractSlider::sliderReleased, [this]() {
      report(TB_THUMBPOSITION);
      report(TB_ENDTRACK);
    });
  }
  bool showsImage() const override { return false; }
  void applyStyle() override {
    Wnd* w = Get(hwnd);
    if (w == nullptr) return;
    setOrientation((w->style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal);
  }

  void setTrackRange(int minimum, int maximum) {
    setRange(minimum, maximum);
    _ticks.clear();
    if (autoTicks())
      for (int v = minimum + 1; v < maximum; ++v) _ticks.insert(v);
    update();
  }
  bool addTick(int value) {
    if (value < minimum() || value > maximum()) return false;
    _ticks.insert(value);
    update();
    return true;
  }
  void clearTicks() {
    _ticks.clear();
    update();
  }
  // The marks between the first and the last value, in order.
  std::vector<int> innerTicks() const {
    std::vector<int> inner;
    for (int t : _ticks)
      if (t > minimum() && t < maximum()) inner.push_back(t);
    return inner;
  }
  LRESULT tickCount() const {
    if (!hasTicks()) return 0;
    return LRESULT(innerTicks().size()) + 2;
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    NativeWidget<QSlider>::paintEvent(e);
    if (!hasTicks() || orientation() != Qt::Horizontal) return;
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    const int span = groove.width() - handle.width();
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const int bottom = height() - 1, top = std::max(handle.bottom() + 1, bottom - 3);
    std::vector<int> marks = innerTicks();
    marks.push_back(minimum());
    marks.push_back(maximum());
    for (int t : marks) {
      const int x = groove.x() + handle.width() / 2 +
                    QStyle::sliderPositionFromValue(minimum(), maximum(), t, std::max(0, span));
      p.drawLine(x, top, x, bottom);
    }
  }

 private:
  bool autoTicks() const {
    Wnd* w = Get(hwnd);
    return w != nullptr && (w->style & TBS_AUTOTICKS) != 0;
  }
  bool hasTicks() const {
    Wnd* w = Get(hwnd);
    return w != nullptr && (w->style & TBS_NOTICKS) == 0;
  }
  void onAction(int action) {
    switch (action) {
      case SliderSingleStepAdd: report(TB_LINEDOWN), report(TB_ENDTRACK); break;
      case SliderSingleStepSub: report(TB_LINEUP), report(TB_ENDTRACK); break;
      case SliderPageStepAdd: report(TB_PAGEDOWN), report(TB_ENDTRACK); break;
      case SliderPageStepSub: report(TB_PAGEUP), report(TB_ENDTRACK); break;
      case SliderToMinimum: report(TB_TOP), report(TB_ENDTRACK); break;
      case SliderToMaximum: report(TB_BOTTOM), report(TB_ENDTRACK); break;
      case SliderMove: report(TB_THUMBTRACK); break;
      default: break;
    }
  }
  void report(int code) {
    Wnd* w = Get(hwnd);
    if (w == nullptr || w->parent == nullptr) return;
    const UINT msg = orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
    const int position = code == TB_THUMBTRACK || code == TB_THUMBPOSITION ? sliderPosition() : 0;
    SendMessageA(w->parent, msg, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(hwnd));
  }

  std::set<int> _ticks;
};

}  // namespace

LRESULT TrackBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* s = WidgetOf<TrackBarWidget>(hwnd);
  if (s == nullptr) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case TBM_SETRANGE:
      s->setTrackRange(int(int16_t(LOWORD(uintptr_t(lParam)))), int(int16_t(HIWORD(uintptr_t(lParam)))));
      return 0;
    case TBM_GETRANGEMIN: return s->minimum();
    case TBM_GETRANGEMAX: return s->maximum();
    case TBM_SETPOS: s->setValue(int(lParam)); return 0;
    // the thumb's position, also while the user moves it
    case TBM_GETPOS: return s->sliderPosition();
    case TBM_SETPAGESIZE: {
      const int old = s->pageStep();
      s->setPageStep(std::max(1, int(lParam)));
      return old;
    }
    case TBM_GETPAGESIZE: return s->pageStep();
    case TBM_SETTIC: return s->addTick(int(lParam)) ? TRUE : FALSE;
    case TBM_CLEARTICS: s->clearTicks(); return 0;
    case TBM_GETNUMTICS: return s->tickCount();
    case TBM_GETTIC: {
      const std::vector<int> inner = s->innerTicks();
      const auto i = size_t(wParam);
      return i < inner.size() ? inner[i] : -1;
    }
    case WM_KEYDOWN: {
      // the keys move the thumb as on the platform's track bars: Up and Left towards the
      // minimum, Page Down towards the maximum
      QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
      switch (wParam) {
        case VK_LEFT:
        case VK_UP: action = QAbstractSlider::SliderSingleStepSub; break;
        case VK_RIGHT:
        case VK_DOWN: action = QAbstractSlider::SliderSingleStepAdd; break;
        case VK_PRIOR: action = QAbstractSlider::SliderPageStepSub; break;
        case VK_NEXT: action = QAbstractSlider::SliderPageStepAdd; break;
        case VK_HOME: action = QAbstractSlider::SliderToMinimum; break;
        case VK_END: action = QAbstractSlider::SliderToMaximum; break;
        default: return InputOrDefault(hwnd, msg, wParam, lParam);
      }
      s->triggerAction(action);
      return 0;
    }
    case WM_PAINT: PaintAndValidate(hwnd); return 0;
    default: return InputOrDefault(hwnd, msg, wParam, lParam);
  }
}

NativeLink* MakeScrollBarWidget(QWidget* parent) { return new RangeWidget<QScrollBar>(parent); }

NativeLink* MakeTrackBarWidget(QWidget* parent) { return new TrackBarWidget(parent); }

}  // namespace user::detail
