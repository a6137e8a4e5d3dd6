// The list view class in its report view: columns with a header, rows of texts, one text per
// column. Column widths are in pixels; LVM_GETSTRINGWIDTHA measures a text in the control's font
// as GDI measures it (the stock default GUI font while none is set).
#include <QHeaderView>
#include <QTreeWidget>
#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/object.h"
#include "platform/gdi/text.h"
#include "platform/user/controls.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace user::detail {

namespace {

// A report view on a QTreeWidget that uses only top-level items. Column 0 holds each row's item
// text, and column i holds subitem i.
class ListViewWidget : public NativeWidget<QTreeWidget> {
 public:
  explicit ListViewWidget(QWidget* parent) : NativeWidget<QTreeWidget>(parent) {
    // Without root decoration the rows show no tree branches and look like a flat list.
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The widget starts with no columns, and insertRow sets a row's text only once at least one
    // column exists.
    setColumnCount(0);
    // With the last section not stretched and Interactive sizing, each column keeps the pixel
    // width the program gives it.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
  }
  bool showsImage() const override { return false; }
  void applyFont(const QFont& f) override { setFont(f); }

  // setColumnCount only adds or drops columns at the end, so the labels and widths are rebuilt
  // with the new column spliced in. With columns A,B (n=2) and index 1, the labels become A,"",B
  // (or the given text) and the widths become wA, cx (or 0 without LVCF_WIDTH), wB. An
  // out-of-range index appends.
  LRESULT insertColumn(int index, const LVCOLUMNA* c) {
    if (c == nullptr) return -1;
    const int n = columnCount();
    if (index < 0 || index > n) index = n;
    QStringList labels;
    for (int i = 0; i < n; ++i) labels << headerItem()->text(i);
    labels.insert(index, (c->mask & LVCF_TEXT) && c->pszText ? QString::fromUtf8(c->pszText) : QString());
    std::vector<int> widths;
    for (int i = 0; i < n; ++i) widths.push_back(columnWidth(i));
    widths.insert(widths.begin() + index, (c->mask & LVCF_WIDTH) ? c->cx : 0);
    setColumnCount(n + 1);
    setHeaderLabels(labels);
    // the rows' texts move one column on from the new one
    for (int r = 0; r < topLevelItemCount(); ++r) {
      QTreeWidgetItem* item = topLevelItem(r);
      // The shift runs from right to left, so each text is read before it is overwritten.
      for (int i = n; i > index; --i) item->setText(i, item->text(i - 1));
      item->setText(index, QString());
    }
    // Every column's width, the new one included, is set again from the list saved before the
    // change.
    for (int i = 0; i <= n; ++i) setColumnWidth(i, widths[size_t(i)]);
    return index;
  }
  // Returns FALSE for an out-of-range index. Texts and labels to the right move one column left,
  // and then setColumnCount drops the last column: deleting column 0 of A,B,C leaves B,C.
  LRESULT deleteColumn(int index) {
    const int n = columnCount();
    if (index < 0 || index >= n) return FALSE;
    QStringList labels;
    std::vector<int> widths;
    for (int i = 0; i < n; ++i) {
      if (i == index) continue;
      labels << headerItem()->text(i);
      widths.push_back(columnWidth(i));
    }
    for (int r = 0; r < topLevelItemCount(); ++r) {
      QTreeWidgetItem* item = topLevelItem(r);
      // The shift runs from left to right, so each source text is read before it is overwritten.
      for (int i = index; i + 1 < n; ++i) item->setText(i, item->text(i + 1));
    }
    setColumnCount(n - 1);
    setHeaderLabels(labels);
    for (int i = 0; i + 1 < n; ++i) setColumnWidth(i, widths[size_t(i)]);
    return TRUE;
  }
  // An iItem that is out of range appends, and the position used is returned. Only the item text
  // in column 0 is taken, so subitems are set later with LVM_SETITEMTEXTA.
  LRESULT insertRow(const LVITEMA* it) {
    if (it == nullptr) return -1;
    int index = it->iItem;
    if (index < 0 || index > topLevelItemCount()) index = topLevelItemCount();
    auto* item = new QTreeWidgetItem();
    if ((it->mask & LVIF_TEXT) && it->pszText && columnCount() > 0)
      item->setText(0, QString::fromUtf8(it->pszText));
    insertTopLevelItem(index, item);
    return index;
  }
  // The row comes from wParam and the column from iSubItem. A null pszText empties the cell.
  LRESULT setText(int row, const LVITEMA* it) {
    if (it == nullptr || row < 0 || row >= topLevelItemCount()) return FALSE;
    if (it->iSubItem < 0 || it->iSubItem >= columnCount()) return FALSE;
    topLevelItem(row)->setText(it->iSubItem, QString::fromUtf8(it->pszText ? it->pszText : ""));
    return TRUE;
  }
  // Copies the text into the caller's buffer (cut to it); returns the bytes copied.
  LRESULT getText(int row, LVITEMA* it) const {
    // With no buffer or no room, nothing is written and 0 is returned.
    if (it == nullptr || it->pszText == nullptr || it->cchTextMax <= 0) return 0;
    QByteArray t;
    // An out-of-range row or column leaves t empty, so the caller gets an empty string and 0.
    if (row >= 0 && row < topLevelItemCount() && it->iSubItem >= 0 && it->iSubItem < columnCount())
      t = topLevelItem(row)->text(it->iSubItem).toUtf8();
    // One byte is kept for the ending zero: with cchTextMax 4 and the text "hello", "hel" is
    // copied and 3 is returned.
    const std::size_t n = std::min<std::size_t>(std::size_t(t.size()), std::size_t(it->cchTextMax - 1));
    std::memcpy(it->pszText, t.constData(), n);
    it->pszText[n] = '\0';
    return LRESULT(n);
  }
};

// The width of a text in the window's font, measured by GDI.
LRESULT stringWidth(HWND hwnd, const char* text) {
  // A null text measures 0. The text is measured in a memory DC compatible with the screen, with
  // the window's font selected into it.
  if (text == nullptr) return 0;
  Wnd* w = Get(hwnd);
  // A window that has no font set is measured with the stock DEFAULT_GUI_FONT.
  gdi::HFONT font = w && w->font ? w->font : gdi::HFONT(gdi::GetStockObject(gdi::DEFAULT_GUI_FONT));
  const gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  const gdi::HFONT old = gdi::SelectObject(dc, font);
  gdi::SIZE size{};
  gdi::GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &size);
  // The previous font is selected back before the DC is deleted, so the window's font is not left
  // selected in it.
  gdi::SelectObject(dc, old);
  gdi::DeleteDC(dc);
  return size.cx;
}

}  // namespace

LRESULT ListViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* l = WidgetOf<ListViewWidget>(hwnd);
  if (l == nullptr) return DefWindowProcA(hwnd, msg, wParam, lParam);
  const int index = int(intptr_t(wParam));
  switch (msg) {
    case LVM_GETITEMCOUNT: return l->topLevelItemCount();
    case LVM_INSERTITEMA: return l->insertRow(reinterpret_cast<const LVITEMA*>(lParam));
    // Clearing removes every row but keeps the columns, their labels and their widths.
    case LVM_DELETEALLITEMS: l->clear(); return TRUE;
    case LVM_GETSTRINGWIDTHA: return stringWidth(hwnd, reinterpret_cast<const char*>(lParam));
    case LVM_INSERTCOLUMNA: return l->insertColumn(index, reinterpret_cast<const LVCOLUMNA*>(lParam));
    case LVM_DELETECOLUMN: return l->deleteColumn(index);
    case LVM_GETCOLUMNWIDTH:
      // An out-of-range column reports width 0.
      return index >= 0 && index < l->columnCount() ? l->columnWidth(index) : 0;
    case LVM_SETCOLUMNWIDTH:
      if (index < 0 || index >= l->columnCount()) return FALSE;
      // The low word is read as a signed 16-bit value, so 0xFFFF arrives as -1. The high word is
      // ignored.
      l->setColumnWidth(index, int(int16_t(LOWORD(uintptr_t(lParam)))));
      return TRUE;
    case LVM_GETITEMTEXTA: return l->getText(index, reinterpret_cast<LVITEMA*>(lParam));
    case LVM_SETITEMTEXTA: return l->setText(index, reinterpret_cast<const LVITEMA*>(lParam));
    case WM_SETREDRAW:
      // wParam 0 stops the widget's updates until a later WM_SETREDRAW with a nonzero wParam turns
      // them on again.
      l->setUpdatesEnabled(wParam != 0);
      return 0;
    case WM_PAINT:
      PaintAndValidate(hwnd);
      return 0;
    default: return InputOrDefault(hwnd, msg, wParam, lParam);
  }
}

NativeLink* MakeListViewWidget(QWidget* parent) { return new ListViewWidget(parent); }

}  // namespace user::detail
