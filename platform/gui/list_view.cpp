/*
 * LISTVIEW keeps LISTVIEWCOLUMN objects in _columns in the order of the control's columns, and
 * each column points back to its list. DESTROY and DELETEALLCOLUMNS clear these links before
 * dropping the columns. DATALISTVIEW builds its columns from a DATASERVER's fields in __AUTOLAYOUT
 * and one row per record in REFRESH; USE sets the server and runs both in that order. Rows and
 * columns count from 1 here and from 0 in the control.
 */
#include "platform/gui/list_view.h"

#include "platform/gdi/object.h"
#include "platform/user/user.h"

LISTVIEWCOLUMN::LISTVIEWCOLUMN(int width, const ::HYPERLABEL& label)
    : _width(width), _label(label), _caption(label.CAPTION) {}

void LISTVIEWCOLUMN::SETCAPTION(const std::string& caption) {
  using namespace user;
  _caption = caption;
  // Without a list or a window, only the stored caption changes; ADDCOLUMN shows it when the
  // column is added.
  if (_owner == nullptr || _owner->HANDLE() == nullptr) return;
  // the header shows the new caption: the column is made anew in its place with its width
  for (int i = 0; i < _owner->COLUMNCOUNT(); ++i) {
    // The column's index is found by comparing pointers with the owner's columns.
    if (_owner->_columns[size_t(i)].get() != this) continue;
    // The width is read before the delete, so the column comes back as wide as it was.
    const LRESULT pixels = SendMessageA(_owner->HANDLE(), LVM_GETCOLUMNWIDTH, WPARAM(i), 0);
    std::string text = caption;
    LVCOLUMNA c;
    c.mask = LVCF_TEXT | LVCF_WIDTH;
    c.pszText = text.data();
    c.cx = int(pixels);
    SendMessageA(_owner->HANDLE(), LVM_DELETECOLUMN, WPARAM(i), 0);
    SendMessageA(_owner->HANDLE(), LVM_INSERTCOLUMNA, WPARAM(i), reinterpret_cast<LPARAM>(&c));
  }
}

LISTVIEW::LISTVIEW(WINDOW* owner, CONTROLID id, std::optional<::POINT> origin,
                   std::optional<DIMENSION> size, uint32_t style)
    : CONTROL(owner, id, origin, size, "SysListView32",
              user::LVS_REPORT | user::WS_BORDER | user::WS_TABSTOP | user::WS_VISIBLE | style,
              user::WS_EX_CLIENTEDGE) {}

LISTVIEW::~LISTVIEW() { LISTVIEW::DESTROY(); }

void LISTVIEW::DESTROY() {
  for (auto& c : _columns) c->_owner = nullptr;
  _columns.clear();
  CONTROL::DESTROY();
}

int LISTVIEW::ADDCOLUMN(std::unique_ptr<LISTVIEWCOLUMN> column) {
  using namespace user;
  if (!column) return 0;
  std::string text = column->CAPTION();
  LVCOLUMNA c;
  c.mask = LVCF_TEXT | LVCF_WIDTH;
  c.pszText = text.data();
  // until the column is sized, a character counts as 8 pixels
  c.cx = column->WIDTH() * 8;
  if (_hwnd != nullptr)
    SendMessageA(_hwnd, LVM_INSERTCOLUMNA, WPARAM(_columns.size()), reinterpret_cast<LPARAM>(&c));
  column->_owner = this;
  _columns.push_back(std::move(column));
  return int(_columns.size());
}

void LISTVIEW::DELETEALLCOLUMNS() {
  // Columns are deleted from the last to the first. Each deletion shifts later columns down, so
  // counting backwards each index still names a column.
  if (_hwnd != nullptr)
    for (size_t i = _columns.size(); i > 0; --i)
      SendMessageA(_hwnd, user::LVM_DELETECOLUMN, user::WPARAM(i - 1), 0);
  for (auto& c : _columns) c->_owner = nullptr;
  _columns.clear();
}

LISTVIEWCOLUMN* LISTVIEW::GETCOLUMN(int n) const {
  return n >= 1 && size_t(n) <= _columns.size() ? _columns[size_t(n) - 1].get() : nullptr;
}

int LISTVIEW::COLUMNPIXELS(int n) const {
  // n counts from 1.
  return _hwnd ? int(SendMessageA(_hwnd, user::LVM_GETCOLUMNWIDTH, user::WPARAM(n - 1), 0)) : 0;
}

int LISTVIEW::ADDITEM(const std::vector<std::string>& texts) {
  using namespace user;
  if (_hwnd == nullptr) return 0;
  LVITEMA item;
  // The row is inserted after the last one, and the control returns the row it used.
  item.iItem = ITEMCOUNT();
  const LRESULT row = SendMessageA(_hwnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  if (row < 0) return 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    std::string text = texts[i];
    LVITEMA cell;
    cell.mask = LVIF_TEXT;
    // texts[i] goes to sub-item i, so the first text is the row's own label and the following
    // texts fill columns 2 onward.
    cell.iSubItem = int(i);
    cell.pszText = text.data();
    SendMessageA(_hwnd, LVM_SETITEMTEXTA, WPARAM(row), reinterpret_cast<LPARAM>(&cell));
  }
  return int(row) + 1;
}

void LISTVIEW::DELETEALL() {
  if (_hwnd != nullptr) SendMessageA(_hwnd, user::LVM_DELETEALLITEMS, 0, 0);
}

int LISTVIEW::ITEMCOUNT() const { return _hwnd ? int(SendMessageA(_hwnd, user::LVM_GETITEMCOUNT, 0, 0)) : 0; }

std::string LISTVIEW::GETITEMTEXT(int row, int column) const {
  using namespace user;
  if (_hwnd == nullptr) return {};
  // The buffer holds 4096 bytes, and the count the control returns is the length kept.
  std::string text(4096, '\0');
  LVITEMA cell;
  cell.iSubItem = column - 1;
  cell.pszText = text.data();
  cell.cchTextMax = int(text.size());
  const LRESULT n = SendMessageA(_hwnd, LVM_GETITEMTEXTA, WPARAM(row - 1), reinterpret_cast<LPARAM>(&cell));
  text.resize(size_t(n));
  return text;
}

void LISTVIEW::SUSPENDUPDATE() {
  if (_hwnd != nullptr) SendMessageA(_hwnd, user::WM_SETREDRAW, user::FALSE, 0);
}

void LISTVIEW::RESTOREUPDATE() {
  using namespace user;
  if (_hwnd == nullptr) return;
  SendMessageA(_hwnd, WM_SETREDRAW, TRUE, 0);
  // Turning redraw back on repaints nothing by itself, so the whole list is invalidated to show
  // what changed meanwhile.
  InvalidateRect(_hwnd, nullptr, TRUE);
}

void DATALISTVIEW::USE(DATASERVER* server) {
  _server = server;
  // The layout comes before the rows, so REFRESH fills one cell per new column. With a null
  // server, the old columns and rows stay.
  __AUTOLAYOUT();
  if (_server != nullptr) REFRESH();
}

void DATALISTVIEW::REFRESH() {
  DELETEALL();
  if (_server == nullptr) return;
  // Each record gives one row and each column one text: field i fills column i.
  for (int r = 1; r <= _server->RECCOUNT(); ++r) {
    std::vector<std::string> texts;
    for (int i = 1; i <= COLUMNCOUNT(); ++i) texts.push_back(_server->FIELDTEXT(r, i));
    ADDITEM(texts);
  }
}

void DATALISTVIEW::__AUTOLAYOUT() {
  if (_server == nullptr) return;
  SUSPENDUPDATE();
  // Rows are removed before the columns, all while redrawing is off.
  DELETEALL();
  DELETEALLCOLUMNS();
  for (int i = 1; i <= _server->FCOUNT(); ++i) {
    const ::DATAFIELD* field = _server->DATAFIELD(i);
    // A field number without a field adds no column.
    if (field == nullptr) continue;
    // The column's width in characters is the field's length, and its caption comes from the
    // field's hyperlabel.
    auto column = std::make_unique<LISTVIEWCOLUMN>(field->FIELDSPEC.LENGTH, field->HYPERLABEL);
    column->SETFIELDSPEC(field->FIELDSPEC);
    ADDCOLUMN(std::move(column));
  }
  RESTOREUPDATE();
  _columnCount = COLUMNCOUNT();
}

::FONT* DATALISTVIEW::FONT(const USUAL& font, bool rescale) {
  using namespace user;
  (void)rescale;  // the columns keep their sizes; nothing is rescaled
  // When the argument holds no font, the stock default GUI font is sent instead and the stored
  // object is null. The return value is that object or null.
  _fontObject = font.objectAs<::FONT>();
  if (_fontObject != nullptr) CONTROL::SETFONT(*_fontObject);
  else if (_hwnd != nullptr)
    SendMessageA(_hwnd, WM_SETFONT, WPARAM(gdi::GetStockObject(gdi::DEFAULT_GUI_FONT)), TRUE);
  return _fontObject;
}
