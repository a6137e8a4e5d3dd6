/*
 * Sizes data-bound list-view columns from measured sample text and gives their captions proper
 * case. __AUTOLAYOUT rebuilds every column from the attached server's fields and has each column
 * measure itself through CALCULATENEWWIDTH. Those measurements share the process-wide samples set
 * up on the first call. FONT lays the columns out again only when the font object changes.
 */
#include "helpers/data_list_view2.h"

#include <algorithm>
#include <memory>

#include "helpers/fast_string.h"
#include "platform/gdi/object.h"
#include "platform/user/user.h"

namespace {

// Set up on the first measurement and kept for the life of the process.
struct SAMPLES {
  uint16_t lowerWeight = 0;  // 0 until set up
  std::string upper, lower, digits;
  uint16_t digitCount = 0;
  uint16_t weightedLength = 0;
};
SAMPLES samples;

void setUpSamples() {
  // lowerWeight doubles as the set-up flag, since set-up makes it 5.
  if (samples.lowerWeight != 0) return;
  samples.upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_";
  samples.lower = "abcdefghijklmnopqrstuvwxyz ";
  samples.digits = "1234567890";
  samples.lowerWeight = 5;
  samples.digitCount = uint16_t(samples.digits.size());
  samples.weightedLength = uint16_t(samples.upper.size() + samples.lowerWeight * samples.lower.size() +
                                    samples.digitCount);
}

// The width of a text in the list view's font (the platform's list-view string-width message).
int64_t textWidth(user::HWND control, const std::string& text) {
  return int64_t(user::SendMessageA(control, user::LVM_GETSTRINGWIDTHA, 0,
                                    reinterpret_cast<user::LPARAM>(text.c_str())));
}

// The length in bytes of the UTF-8 character that starts with byte b.
size_t charLength(unsigned char b) {
  return b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
}

}  // namespace

std::string PROPERCASE(const std::string& text) {
  constexpr uint32_t letters = FAS_UPPER | FAS_LOWER | FAS_UPPERACCENT | FAS_LOWERACCENT;
  constexpr uint32_t anyClass = 0x1FFF;
  std::string out;
  bool wordStart = true;
  for (size_t i = 0; i < text.size();) {
    // Bytes 0x80..0xBF count as one-byte characters; min keeps a cut-off last character inside the
    // text.
    const size_t n = std::min(charLength(static_cast<unsigned char>(text[i])), text.size() - i);
    const std::string ch = text.substr(i, n);
    const bool letter = !FASTANSISELECT(ch, letters).empty();
    const bool digit = !FASTANSISELECT(ch, FAS_DIGIT).empty();
    if (letter) {
      const std::string changed = FASTANSISELECT(ch, anyClass | (wordStart ? FAS_TOUPPER : FAS_TOLOWER));
      out += changed.empty() ? ch : changed;
    } else {
      out += ch;
    }
    // Digits neither start nor end a word: "o'neil 3rd" becomes "O'Neil 3rd", since the "r"
    // follows a digit and is made small.
    wordStart = !(letter || digit);
    i += n;
  }
  return out;
}

int LISTVIEWCOLUMN::CALCULATENEWWIDTH(int position, LISTVIEW* control) {
  if (control == nullptr || control->HANDLE() == nullptr) {
    _width = 0;
    return 0;
  }
  setUpSamples();
  const user::HWND h = control->HANDLE();
  // A field length of 0 gives 4 characters and one of 80 gives 50; _width keeps this character
  // count, not pixels.
  const int64_t n = std::clamp(WIDTH(), 4, 50);
  const char type = FIELDSPEC() ? FIELDSPEC()->VALTYPE : 'C';
  const int64_t d = textWidth(h, samples.digits);
  int64_t pixels;
  if (type == 'C' || type == 'M' || type == 'c' || type == 'm') {
    const int64_t u = textWidth(h, samples.upper), l = textWidth(h, samples.lower);
    // Example: capitals 200, small letters 150, digits 60 pixels and n 10 give (200 + 750 + 60) x
    // 10 / 172 = 58 pixels after integer division.
    pixels = (u + samples.lowerWeight * l + d) * n / samples.weightedLength;
  } else {
    pixels = d * n / samples.digitCount;
  }
  const int64_t caption = textWidth(h, CAPTION());
  // With that 58, a caption of 80 pixels gives 95 and one of 40 gives 78.
  pixels = caption > pixels ? caption + 15 : pixels + 20;
  // position is 1-based while the control counts columns from 0.
  user::SendMessageA(h, user::LVM_SETCOLUMNWIDTH, user::WPARAM(position - 1),
                     user::LPARAM(user::MAKELPARAM(uint16_t(pixels), 0)));
  _width = int(n);
  return _width;
}

void DATALISTVIEW2::__AUTOLAYOUT() {
  DATASERVER* server = SERVER();
  if (server == nullptr) return;
  SUSPENDUPDATE();
  DELETEALL();
  DELETEALLCOLUMNS();
  _columnCount = server->FCOUNT();
  for (int i = 1; i <= server->FCOUNT(); ++i) {
    const ::DATAFIELD* field = server->DATAFIELD(i);
    if (field == nullptr) continue;
    auto column = std::make_unique<LISTVIEWCOLUMN>(field->FIELDSPEC.LENGTH, field->HYPERLABEL);
    column->SETFIELDSPEC(field->FIELDSPEC);
    column->SETCAPTION(PROPERCASE(field->FIELDSPEC.HYPERLABEL.CAPTION));
    LISTVIEWCOLUMN* added = column.get();
    // sized at its own position among the columns the control holds, which is the field's
    // position only while no field before it was missing
    added->CALCULATENEWWIDTH(ADDCOLUMN(std::move(column)), this);
  }
  RESTOREUPDATE();
  // COLUMNCOUNT can be less than the FCOUNT set above when a field was missing.
  _columnCount = COLUMNCOUNT();
}

::FONT* DATALISTVIEW2::FONT(const USUAL& font, bool rescale) {
  ::FONT* f = font.objectAs<::FONT>();
  // The same font object again skips the relayout, which would otherwise drop every row.
  if (f != nullptr && f == _fontObject) return f;
  DATALISTVIEW::FONT(font, rescale);
  __AUTOLAYOUT();
  // __AUTOLAYOUT has deleted every row, so REFRESH follows when a server is attached.
  if (SERVER() != nullptr) REFRESH();
  return _fontObject;
}
