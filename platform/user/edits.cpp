// The edit class: single-line and multi-line edits.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/user/controls.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

namespace user::detail {

namespace {

// Single-line edit: the user's typing is copied into the Wnd's text and told to the parent as
// EN_CHANGE.
class LineEditWidget : public NativeWidget<QLineEdit> {
 public:
  explicit LineEditWidget(QWidget* parent) : NativeWidget<QLineEdit>(parent) {
    // The Wnd is looked up through hwnd at each change, so a window already gone from the table is
    // left alone.
    QObject::connect(this, &QLineEdit::textChanged, [this](const QString& t) {
      if (Wnd* w = Get(hwnd)) {
        w->text = t.toStdString();
        NotifyParent(hwnd, EN_CHANGE);
      }
    });
  }
  bool showsImage() const override { return false; }
  void applyText(const std::string& text) override {
    const QString t = QString::fromStdString(text);
    // An unchanged text sends no EN_CHANGE and leaves the caret where it is.
    if (t == QLineEdit::text()) return;
    {
      // a text the program writes leaves the caret at the start, and the change is told once
      // the caret stands there
      const QSignalBlocker quiet(this);
      setText(t);
      setCursorPosition(0);
    }
    // textChanged was blocked, so this is the only EN_CHANGE for a text the program sets.
    NotifyParent(hwnd, EN_CHANGE);
  }
  void applyFont(const QFont& f) override { setFont(f); }
  void applyStyle() override {
    Wnd* w = Get(hwnd);
    if (w == nullptr) return;
    setReadOnly(w->style & ES_READONLY);
    // The low two style bits choose the alignment (ES_CENTER 1, ES_RIGHT 2, otherwise left).
    const DWORD a = w->style & 3;
    setAlignment((a == ES_CENTER ? Qt::AlignHCenter : a == ES_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
                 Qt::AlignVCenter);
    setEchoMode((w->style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
    // The digits-only validator is made once, parented to the widget, and unset when ES_NUMBER
    // goes.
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
    // The base colour is set only where the colour answer asks for a fill; the text colour is set
    // always.
    if (c.fill) pal.setColor(QPalette::Base, c.background);
    setPalette(pal);
  }
};

class TextEditWidget : public NativeWidget<QPlainTextEdit> {
 public:
  explicit TextEditWidget(QWidget* parent) : NativeWidget<QPlainTextEdit>(parent) {
    QObject::connect(this, &QPlainTextEdit::textChanged, [this]() {
      if (Wnd* w = Get(hwnd)) {
        // the lines of a multi-line edit's text end with CR LF, as the program gave them
        w->text = toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
        NotifyParent(hwnd, EN_CHANGE);
      }
    });
  }
  bool showsImage() const override { return false; }
  void applyText(const std::string& text) override {
    // The program's CR LF become LF for Qt; setPlainText runs only on a real change, and its
    // textChanged then writes the Wnd's text back with CR LF and sends EN_CHANGE.
    const QString t = QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (t != toPlainText()) setPlainText(t);
  }
  void applyFont(const QFont& f) override { setFont(f); }
  void applyStyle() override {
    Wnd* w = Get(hwnd);
    if (w == nullptr) return;
    setReadOnly(w->style & ES_READONLY);
    // Lines wrap at the widget's width unless the style has ES_AUTOHSCROLL or WS_HSCROLL.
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

}  // namespace

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Wnd* w = Get(hwnd);
  if (w == nullptr) return 0;
  // At most one of line and multi is non-null; a message that needs a single-line edit does
  // nothing on a multi-line one.
  auto* line = dynamic_cast<LineEditWidget*>(w->native);
  auto* multi = dynamic_cast<TextEditWidget*>(w->native);
  switch (msg) {
    case EM_SETREADONLY: {
      const DWORD s = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
      SetWindowLongA(hwnd, GWL_STYLE, LONG_PTR(wParam ? (s | ES_READONLY) : (s & ~ES_READONLY)));
      return TRUE;
    }
    case EM_LIMITTEXT:
      // A limit of 0 means 32767; larger values are clamped to the int range.
      if (line) line->setMaxLength(wParam == 0 ? 32767 : int(std::min<WPARAM>(wParam, 0x7FFFFFFF)));
      return 0;
    case EM_SETSEL:
      if (line) {
        const int length = int(line->text().size());
        // Both ends are clamped to the text; equal ends place the caret, and from > to gives a
        // negative length, which selects backwards: (5, 2) calls setSelection(5, -3).
        const int from = std::clamp(int(wParam), 0, length), to = std::clamp(int(lParam), 0, length);
        if (from == to) line->setCursorPosition(from);
        else line->setSelection(from, to - from);
      }
      return 0;
    case EM_GETSEL: {
      int from = 0, to = 0;
      if (line) {
        from = line->hasSelectedText() ? int(line->selectionStart()) : line->cursorPosition();
        to = line->hasSelectedText() ? from + int(line->selectedText().size()) : from;
      }
      if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = DWORD(from);
      if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = DWORD(to);
      // The return value packs both positions into 16-bit words, while the pointers get them
      // whole; a multi-line edit reports (0, 0).
      return LRESULT(MAKELPARAM(from, to));
    }
    case WM_PAINT: {
      // A read-only or disabled edit asks for the static colours (WM_CTLCOLORSTATIC), otherwise
      // for the edit ones.
      const bool staticColoured = (w->style & ES_READONLY) || !w->enabled;
      const Colors c = AskColors(hwnd, staticColoured ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
      if (line) line->applyColors(c);
      if (multi) multi->applyColors(c);
      PaintAndValidate(hwnd);
      return 0;
    }
    case WM_SETFOCUS:
      NotifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      NotifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    default: return InputOrDefault(hwnd, msg, wParam, lParam);
  }
}

NativeLink* MakeEditWidget(Wnd& w, QWidget* parent) {
  if (w.style & ES_MULTILINE) return new TextEditWidget(parent);
  return new LineEditWidget(parent);
}

}  // namespace user::detail
