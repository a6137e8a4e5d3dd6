// The list box class: a column of texts, each carrying a value of the program's (item data), one
// of which may be selected. A selection or a double click by the user reaches the parent as
// LBN_SELCHANGE or LBN_DBLCLK when the list has LBS_NOTIFY; what the program itself selects is
// not reported, as on the platform the program was written for.
#include <QListWidget>
#include <QScrollBar>
#include <cstring>

#include "platform/user/controls.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

namespace user::detail {

namespace {

// The items live in the QListWidget, and each item's Qt::UserRole data holds the program's item
// data. _programmatic counts the Quiet scopes open, so that row changes caused by the program's
// own calls are told apart from the user's.
class ListBoxWidget : public NativeWidget<QListWidget> {
 public:
  explicit ListBoxWidget(QWidget* parent) : NativeWidget<QListWidget>(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // currentRowChanged fires for the user's clicks and keys, and also for the program's insert,
    // remove, clear and select. Only changes made while no Quiet scope is open reach the parent.
    QObject::connect(this, &QListWidget::currentRowChanged, [this](int) {
      if (_programmatic == 0) notify(LBN_SELCHANGE);
    });
    // A double click is reported without looking at the counter.
    QObject::connect(this, &QListWidget::itemDoubleClicked, [this](QListWidgetItem*) { notify(LBN_DBLCLK); });
  }
  bool showsImage() const override { return false; }
  void applyFont(const QFont& f) override { setFont(f); }
  void applyStyle() override {
    Wnd* w = Get(hwnd);
    if (w == nullptr) return;
    const bool scroll = (w->style & WS_VSCROLL) != 0;
    // Without WS_VSCROLL the bar never shows. With LBS_DISABLENOSCROLL as well, it stays shown
    // even when every row fits. Otherwise it appears only when needed.
    setVerticalScrollBarPolicy(!scroll ? Qt::ScrollBarAlwaysOff
                               : (w->style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy((w->style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // A frame is drawn when either WS_BORDER or WS_EX_CLIENTEDGE is set, and no frame otherwise.
    setFrameShape((w->style & WS_BORDER) || (w->exStyle & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel
                                                                             : QFrame::NoFrame);
  }
  // The text colour is always applied. The background is applied only when c.fill is set, so
  // otherwise the palette's previous Base colour stays.
  void applyColors(const Colors& c) {
    QPalette pal = palette();
    pal.setColor(QPalette::Text, c.text);
    if (c.fill) pal.setColor(QPalette::Base, c.background);
    setPalette(pal);
  }

  LRESULT insert(int index, const char* text) {
    // Any out-of-range index, -1 included, appends: with 3 items, index 7 or -1 becomes 3. The
    // caller gets back the position actually used.
    if (index < 0 || index > count()) index = count();
    auto* item = new QListWidgetItem(QString::fromUtf8(text ? text : ""));
    // A new item starts with item data 0 until LB_SETITEMDATA changes it.
    item->setData(Qt::UserRole, qlonglong(0));
    Quiet q(*this);
    insertItem(index, item);
    return index;
  }
  LRESULT remove(int index) {
    // On success it returns the number of items left, so deleting one of 3 gives 2.
    if (index < 0 || index >= count()) return LB_ERR;
    Quiet q(*this);
    delete takeItem(index);
    return count();
  }
  void removeAll() {
    Quiet q(*this);
    clear();
  }
  LRESULT select(int index) {
    Quiet q(*this);
    // Index -1 clears the selection and returns 0. Any other out-of-range index also clears it,
    // but returns LB_ERR.
    if (index < 0 || index >= count()) {
      clearSelection();
      setCurrentRow(-1);
      return index == -1 ? 0 : LB_ERR;
    }
    // ClearAndSelect drops the previous selection, so at most one row is selected, and the row is
    // then scrolled into view.
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(index));
    return index;
  }
  LRESULT selected() const {
    // This reads the selected items, not the current row, so a current row that is not selected
    // reports LB_ERR.
    const QList<QListWidgetItem*> s = selectedItems();
    return s.isEmpty() ? LB_ERR : row(s.front());
  }

 private:
  // Changes made by the program itself are not reported to the parent.
  struct Quiet {
    // It counts instead of setting a flag, so nested Quiet scopes leave the count at zero only
    // when the outermost one ends.
    explicit Quiet(ListBoxWidget& w) : w_(w) { ++w_._programmatic; }
    ~Quiet() { --w_._programmatic; }
    ListBoxWidget& w_;
  };
  void notify(UINT code) {
    Wnd* w = Get(hwnd);
    // The style is read at the time of the change, so setting or clearing LBS_NOTIFY later takes
    // effect at once.
    if (w != nullptr && (w->style & LBS_NOTIFY)) NotifyParent(hwnd, code);
  }
  int _programmatic = 0;
};

}  // namespace

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* l = WidgetOf<ListBoxWidget>(hwnd);
  // A handle that has no ListBoxWidget behind it is handled as a plain window.
  if (l == nullptr) return DefWindowProcA(hwnd, msg, wParam, lParam);
  // wParam is read as a signed int, so a WPARAM of -1 (as LB_ADDSTRING-style callers pass) arrives
  // as -1 and not as a huge row.
  const int index = int(intptr_t(wParam));
  switch (msg) {
    case LB_ADDSTRING: return l->insert(-1, reinterpret_cast<const char*>(lParam));
    case LB_INSERTSTRING: return l->insert(index, reinterpret_cast<const char*>(lParam));
    case LB_DELETESTRING: return l->remove(index);
    case LB_RESETCONTENT: l->removeAll(); return 0;
    case LB_SETCURSEL: return l->select(index);
    case LB_GETCURSEL: return l->selected();
    case LB_GETCOUNT: return l->count();
    // The length is in UTF-8 bytes, not in characters: "café" gives 5.
    case LB_GETTEXTLEN:
      if (index < 0 || index >= l->count()) return LB_ERR;
      return LRESULT(l->item(index)->text().toUtf8().size());
    case LB_GETTEXT: {
      // the caller's buffer holds LB_GETTEXTLEN + 1 bytes
      if (index < 0 || index >= l->count() || lParam == 0) return LB_ERR;
      const QByteArray t = l->item(index)->text().toUtf8();
      // The copy takes size()+1 bytes, so the zero that ends the QByteArray's data is copied too.
      // The return value leaves that zero out.
      std::memcpy(reinterpret_cast<char*>(lParam), t.constData(), size_t(t.size()) + 1);
      return LRESULT(t.size());
    }
    case LB_SETITEMDATA:
      if (index < 0 || index >= l->count()) return LB_ERR;
      // The value is stored as a qlonglong, so a full LPARAM comes back unchanged from
      // LB_GETITEMDATA.
      l->item(index)->setData(Qt::UserRole, qlonglong(lParam));
      return 0;
    case LB_GETITEMDATA:
      if (index < 0 || index >= l->count()) return LB_ERR;
      return LRESULT(l->item(index)->data(Qt::UserRole).toLongLong());
    case WM_PAINT:
      // Before each paint the colours are asked of the parent with WM_CTLCOLORLISTBOX, so a parent
      // can change them between paints.
      l->applyColors(AskColors(hwnd, WM_CTLCOLORLISTBOX));
      PaintAndValidate(hwnd);
      return 0;
    default: return InputOrDefault(hwnd, msg, wParam, lParam);
  }
}

NativeLink* MakeListBoxWidget(QWidget* parent) { return new ListBoxWidget(parent); }

}  // namespace user::detail
