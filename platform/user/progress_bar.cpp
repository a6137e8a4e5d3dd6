// The progress bar control: a range, a position held within it, a step, and the colours of the
// bar and its background.
#include <QPalette>
#include <QProgressBar>
#include <algorithm>

#include "platform/user/controls.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace user::detail {

namespace {

// Marks a colour slot as unset; newColour then puts the palette's default colour for the role back
// instead of converting this value.
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

class ProgressWidget : public NativeWidget<QProgressBar> {
 public:
  explicit ProgressWidget(QWidget* parent) : NativeWidget<QProgressBar>(parent) {
    setTextVisible(false);
    setRange(0, 100);
    setValue(0);
  }
  bool showsImage() const override { return false; }
  // Added to the position by PBM_STEPIT and replaced by PBM_SETSTEP; a new bar steps by 10.
  int step = 10;
  COLORREF bar = CLR_DEFAULT, back = CLR_DEFAULT;

  // A new position, held within the range; the old one is the answer.
  LRESULT moveTo(long long position) {
    const int old = value();
    // The clamp runs in long long, so a position far outside int, such as a sum from PBM_DELTAPOS,
    // is held within the range before it is narrowed.
    setValue(int(std::clamp<long long>(position, minimum(), maximum())));
    return old;
  }
  LRESULT newRange(int low, int high) {
    // The old range is packed before any change, with the minimum in the low word and the maximum
    // in the high word.
    const LRESULT old = LRESULT(MAKEWPARAM(minimum(), maximum()));
    // Reversed limits are swapped, so (100, 0) gives the range 0..100.
    if (high < low) std::swap(low, high);
    const int pos = value();
    setRange(low, high);
    // The current position is held within the new range: 80 becomes 50 when the range shrinks to
    // 0..50.
    setValue(std::clamp(pos, low, high));
    return old;
  }
  COLORREF newColour(COLORREF& slot, QPalette::ColorRole role, COLORREF colour) {
    const COLORREF old = slot;
    slot = colour;
    QPalette p = palette();
    p.setColor(role, colour == CLR_DEFAULT ? QPalette().color(role) : QtColor(colour));
    setPalette(p);
    return old;
  }
};

}  // namespace

LRESULT ProgressBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* p = WidgetOf<ProgressWidget>(hwnd);
  if (p == nullptr) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    // This form carries both limits in 16-bit halves of lParam, so neither can be negative or
    // above 65535.
    case PBM_SETRANGE: return p->newRange(int(LOWORD(uintptr_t(lParam))), int(HIWORD(uintptr_t(lParam))));
    case PBM_SETRANGE32: return p->newRange(int(wParam), int(lParam));
    case PBM_GETRANGE: {
      if (auto* r = reinterpret_cast<PBRANGE*>(lParam)) {
        r->iLow = p->minimum();
        r->iHigh = p->maximum();
      }
      // A non-zero wParam asks for the low limit, zero for the high one.
      return wParam != 0 ? p->minimum() : p->maximum();
    }
    case PBM_SETPOS: return p->moveTo(int(wParam));
    // The sum is formed in long long so that a large delta cannot overflow int before moveTo
    // clamps it.
    case PBM_DELTAPOS: return p->moveTo(static_cast<long long>(p->value()) + int(wParam));
    case PBM_SETSTEP: {
      const int old = p->step;
      p->step = int(wParam);
      return old;
    }
    case PBM_STEPIT: {
      // past the end the bar starts again from the beginning of its range
      long long next = static_cast<long long>(p->value()) + p->step;
      // In the range 0..100 at 95 with step 10, next is 105, which wraps to 0 + 5 - 1 = 4.
      if (next > p->maximum()) next = p->minimum() + (next - p->maximum()) - 1;
      return p->moveTo(next);
    }
    case PBM_GETPOS: return p->value();
    case PBM_SETBARCOLOR: return LRESULT(p->newColour(p->bar, QPalette::Highlight, COLORREF(lParam)));
    case PBM_SETBKCOLOR: return LRESULT(p->newColour(p->back, QPalette::Base, COLORREF(lParam)));
    case WM_PAINT: PaintAndValidate(hwnd); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

NativeLink* MakeProgressBarWidget(QWidget* parent) { return new ProgressWidget(parent); }

}  // namespace user::detail
