#pragma once
// DATALISTVIEW2: a data-bound list view whose columns are as wide as their fields need in the
// control's current font: __AUTOLAYOUT captions each field's column in proper case and sizes it
// with LISTVIEWCOLUMN:CALCULATENEWWIDTH; a new font lays the columns out anew.
//
// The width rule (defined in data_list_view2.cpp): a column gets its field's length in average
// characters, held to 4 .. 50. For a character or memo field an average character weighs lower-case
// letters five times as much as capitals and digits (samples "A..Z_", "a..z " and "1234567890",
// 27 + 5 x 27 + 10 = 172 characters); for other fields it is a digit. A caption wider than the
// content gets 15 pixels more than the caption, otherwise the content gets 20 pixels more.
#include <string>

#include "platform/gui/list_view.h"

class DATALISTVIEW2 : public DATALISTVIEW {
 public:
  using DATALISTVIEW::DATALISTVIEW;
  const char* CLASSNAME() const override { return "DATALISTVIEW2"; }

  void __AUTOLAYOUT() override;
  ::FONT* FONT(const USUAL& font, bool rescale = false) override;
  using DATALISTVIEW::FONT;
};

// The text with the first letter of every word a capital and the other letters small.
std::string PROPERCASE(const std::string& text);
