#pragma once
// LISTVIEW: the report view of the platform's list view control (class "SysListView32"), with
// columns (LISTVIEWCOLUMN) and rows of texts. DATALISTVIEW binds one to a data server: one column
// per field, one row per record.
//
// A data server here is the least a data-bound list needs: its fields (each a DATAFIELD with a
// label and a FIELDSPEC: type letter, length, decimals) and the display texts of its records.
//
// The helper library adds the width rule LISTVIEWCOLUMN:CALCULATENEWWIDTH and the subclass
// DATALISTVIEW2 (helpers/data_list_view2.*), which replaces __AUTOLAYOUT and FONT.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/control.h"
#include "platform/gui/font.h"

class LISTVIEW;

// The description of a field: its label, its type letter (C character, M memo, N numeric, D date,
// L logical) and its length and decimals in characters.
class FIELDSPEC {
 public:
  FIELDSPEC() = default;
  FIELDSPEC(::HYPERLABEL label, char type, int length, int decimals = 0)
      : HYPERLABEL(std::move(label)), VALTYPE(type), LENGTH(length), DECIMALS(decimals) {}
  ::HYPERLABEL HYPERLABEL;
  char VALTYPE = 'C';
  int LENGTH = 10;
  int DECIMALS = 0;
};

// A field of a data server: its own label and its description (FIELDSPEC).
class DATAFIELD {
 public:
  DATAFIELD() = default;
  DATAFIELD(::HYPERLABEL label, ::FIELDSPEC field) : HYPERLABEL(std::move(label)), FIELDSPEC(std::move(field)) {}
  ::HYPERLABEL HYPERLABEL;
  ::FIELDSPEC FIELDSPEC;
};

class DATASERVER : public OBJECT {
 public:
  const char* CLASSNAME() const override { return "DATASERVER"; }
  virtual int FCOUNT() const = 0;
  // Field i (1-based); null where the server has none.
  virtual const ::DATAFIELD* DATAFIELD(int i) const = 0;
  virtual int RECCOUNT() const = 0;
  // The display text of field i of record r (both 1-based).
  virtual std::string FIELDTEXT(int r, int i) const = 0;
};

class LISTVIEWCOLUMN : public OBJECT {
 public:
  // A column `width` characters wide, named by its label (whose caption it shows).
  explicit LISTVIEWCOLUMN(int width = 16, const ::HYPERLABEL& label = ::HYPERLABEL());
  const char* CLASSNAME() const override { return "LISTVIEWCOLUMN"; }

  // The width in characters.
  int WIDTH() const { return _width; }
  void SETWIDTH(int characters) { _width = characters; }
  const ::FIELDSPEC* FIELDSPEC() const { return _field ? &*_field : nullptr; }
  void SETFIELDSPEC(const ::FIELDSPEC& field) { _field = field; }
  const std::string& CAPTION() const { return _caption; }
  void SETCAPTION(const std::string& caption);
  const ::HYPERLABEL& HYPERLABEL() const { return _label; }

  // The helper library's width rule: sizes column `position` (1-based) of `control` in the
  // control's font and answers the width in characters (helpers/data_list_view2.cpp).
  int CALCULATENEWWIDTH(int position, LISTVIEW* control);

 private:
  friend class LISTVIEW;
  int _width;
  ::HYPERLABEL _label;
  std::optional<::FIELDSPEC> _field;
  std::string _caption;
  LISTVIEW* _owner = nullptr;
};

class LISTVIEW : public CONTROL {
 public:
  // A new list view in its report view, with a border.
  LISTVIEW(WINDOW* owner, CONTROLID id, std::optional<POINT> origin = {},
           std::optional<DIMENSION> size = {}, uint32_t style = 0);
  ~LISTVIEW() override;
  const char* CLASSNAME() const override { return "LISTVIEW"; }

  // Adds the column at the right end; the list view takes it over. Answers its position.
  int ADDCOLUMN(std::unique_ptr<LISTVIEWCOLUMN> column);
  void DELETEALLCOLUMNS();
  int COLUMNCOUNT() const { return int(_columns.size()); }
  // Column n (1-based), null outside.
  LISTVIEWCOLUMN* GETCOLUMN(int n) const;
  // The width of column n (1-based) in pixels, as the control shows it.
  int COLUMNPIXELS(int n) const;

  // Rows: a row of texts, one per column.
  int ADDITEM(const std::vector<std::string>& texts);
  void DELETEALL();
  int ITEMCOUNT() const;
  std::string GETITEMTEXT(int row, int column) const;

  // Redrawing held back and let go again.
  void SUSPENDUPDATE();
  void RESTOREUPDATE();

  void DESTROY() override;

 protected:
  bool CAPTIONFROMLABEL() const override { return false; }

 private:
  friend class LISTVIEWCOLUMN;
  std::vector<std::unique_ptr<LISTVIEWCOLUMN>> _columns;
};

class DATALISTVIEW : public LISTVIEW {
 public:
  using LISTVIEW::LISTVIEW;
  const char* CLASSNAME() const override { return "DATALISTVIEW"; }

  // Attaches the server (the caller keeps it) and lays the columns out for it; null detaches.
  void USE(DATASERVER* server);
  DATASERVER* SERVER() const { return _server; }
  // Fills the rows anew from the server's records.
  void REFRESH();

  // One column per field of the server (see DATALISTVIEW2 for the helper library's layout).
  virtual void __AUTOLAYOUT();
  // Sets the font (any value that is not a FONT counts as none: the stock default GUI font) and
  // answers the font object now set (null when none). The caller keeps the font object alive
  // while it is set.
  virtual ::FONT* FONT(const USUAL& font, bool rescale = false);
  ::FONT* FONT() const { return _fontObject; }
  // Assigning a font: FONT with the rescale flag FALSE.
  void SETFONT(const ::FONT& font) override { FONT(USUAL(const_cast<::FONT*>(&font)), false); }

 protected:
  ::FONT* _fontObject = nullptr;
  int _columnCount = 0;

 private:
  DATASERVER* _server = nullptr;
};
