// The status bar class: parts with their right edges and texts. It takes texts and does not hand
// them out: the platform copies a part's text into a caller's buffer of unknown size, and the
// program keeps its status texts itself (STATUSBAR), so no message reads them back.
#include <QPainter>
#include <algorithm>

#include "platform/user/controls.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

namespace user::detail {

namespace {

// Draws each part as a sunken box with its text, from left to right.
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
  // Each part's right edge in pixels; -1 reaches the widget's right edge. The bar starts with one
  // full-width part whose text is empty, and SB_SETPARTS keeps texts the same length as rights.
  std::vector<int> rights{-1};
  std::vector<std::string> texts{std::string()};

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QtColor(GetSysColor(COLOR_BTNFACE)));
    p.setFont(font());
    int left = 0;
    for (std::size_t i = 0; i < rights.size(); ++i) {
      // Edges past the width are cut to it. At width 300 with rights {100, -1}, the boxes start at
      // x 2 and 102 and are 96 and 196 wide.
      const int right = rights[i] < 0 ? width() : std::min(rights[i], width());
      const QRect part(left + 2, 2, std::max(0, right - left - 4), height() - 4);
      // Dark top and left edges with light bottom and right edges make each part look sunken.
      p.setPen(QtColor(GetSysColor(COLOR_BTNSHADOW)));
      p.drawLine(part.topLeft(), part.topRight());
      p.drawLine(part.topLeft(), part.bottomLeft());
      p.setPen(QtColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
      p.drawLine(part.bottomLeft(), part.bottomRight());
      p.drawLine(part.topRight(), part.bottomRight());
      p.setPen(QtColor(GetSysColor(COLOR_BTNTEXT)));
      const QString t = i < texts.size() ? QString::fromStdString(texts[i]) : QString();
      p.drawText(part.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, t);
      left = right;
    }
  }
};

}  // namespace

LRESULT StatusBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* s = WidgetOf<StatusBarWidget>(hwnd);
  if (s == nullptr) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case SB_SETPARTS: {
      // The count is held to 1..256. A null edge array gives no edges, and so one full-width part;
      // resizing texts keeps the texts of parts that remain.
      const int n = std::clamp(int(wParam), 1, 256);
      const int* edges = reinterpret_cast<const int*>(lParam);
      s->rights.assign(edges ? edges : nullptr, edges ? edges + n : nullptr);
      if (s->rights.empty()) s->rights = {-1};
      s->texts.resize(s->rights.size());
      s->update();
      return TRUE;
    }
    case SB_SETTEXTA: {
      // Only the low byte chooses the part. A part that doesn't exist is refused, and a null text
      // clears the part.
      const std::size_t part = std::size_t(wParam & 0xFF);
      if (part >= s->texts.size()) return FALSE;
      s->texts[part] = lParam ? reinterpret_cast<const char*>(lParam) : "";
      s->update();
      return TRUE;
    }
    case WM_PAINT: PaintAndValidate(hwnd); return 0;
    default: return InputOrDefault(hwnd, msg, wParam, lParam);
  }
}

NativeLink* MakeStatusBarWidget(QWidget* parent) { return new StatusBarWidget(parent); }

}  // namespace user::detail
