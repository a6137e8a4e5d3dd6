#pragma once
// The tool form's layout DTACALCTOOLS_VO: the data window built from the template
// "DTACALCTOOLS_VO" (515 x 367 dialog units) with its 72 controls, in id order 100 to 171 (also
// the tab order): ten task and action boxes, 38 push buttons (the round "i" button among them),
// 20 single-line edits and four fixed texts. Each control gets its name, its German default
// caption, its font and, where the layout says so, its colour, picture or input limit. The class
// has no behaviour of its own; DTACALCTOOLS adds it.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "graphics/windows/g_data_window.h"
#include "graphics/windows/g_form_push_button.h"
#include "graphics/windows/g_trans_group_box.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edits.h"
#include "platform/gui/fixed_controls.h"
#include "platform/gui/font.h"
#include "platform/gui/hyper_label.h"

// One item of the form's template as the layout gives it.
struct TOOLFORMITEM {
  int nId;
  const char* cClass;    // "GTRANSGROUPBOX", "PUSHBUTTON", "GFORMPUSHBUTTON", "SINGLELINEEDIT", "FIXEDTEXT"
  const char* cName;     // the control's name (its hyperlabel; a button's method)
  const char* cCaption;  // the German default caption, "" for none
  int nFont;             // form font 1 to 4, 0 none
  int x, y, cx, cy;      // dialog units
  char cKind;            // F frame, B button, C centred button, P picture, I icon, E path edit,
                         // W bound edit, G grid-number edit, L text left, R text right
};
// The 72 items in id order.
const std::vector<TOOLFORMITEM>& TOOLFORMITEMS();

// Registers the template "DTACALCTOOLS_VO" (done once, by the first form made).
void DTACALCTOOLSVORLAGE();

class DTACALCTOOLS_VO : public GDATAWINDOW {
 public:
  // The owner alone is what the program passes; a control id, a data server and an extra value
  // may follow (a data server is attached before the form view is chosen).
  explicit DTACALCTOOLS_VO(OBJECT* oOwner, int nId = 0, OBJECT* oServer = nullptr);
  ~DTACALCTOOLS_VO() override;
  const char* CLASSNAME() const override { return "DTACALCTOOLS_VO"; }

  // Attaches a data server to the form, in place of the one it had (null: none).
  void USE(OBJECT* oServer) { _oServer = oServer; }
  // The form's data server (null: none).
  OBJECT* SERVER() const { return _oServer; }
  // The form's hyperlabel: named DTACALCTOOLS_VO, with empty texts.
  const ::HYPERLABEL& HYPERLABEL() const { return _oHyperLabel; }
  // The 72 controls in id order.
  const std::vector<CONTROL*>& CONTROLS() const { return _aControlList; }
  // The four form fonts (1 to 4).
  const ::FONT& FORMFONT(int n) const { return _aFonts[std::size_t(n - 1)]; }

  // Field accessors, one pair per edit: the read gives the edit's text (the data window's field
  // read), the write passes the value to the field write and keeps it in the field slot.
#define TSM_TOOLFORM_FIELD(NAME)                                  \
  USUAL NAME() const { return FIELDGET(SYMBOL(#NAME)); }          \
  USUAL SET##NAME(const USUAL& uValue) {                          \
    FIELDPUT(SYMBOL(#NAME), uValue);                              \
    _FIELD_##NAME = uValue;                                       \
    return uValue;                                                \
  }                                                               \
  const USUAL& SLOT##NAME() const { return _FIELD_##NAME; }
  TSM_TOOLFORM_FIELD(SLEANALYSEDATEI)
  TSM_TOOLFORM_FIELD(SLEPOLYDATEI)
  TSM_TOOLFORM_FIELD(SLEGITTERDATEI)
  TSM_TOOLFORM_FIELD(SLEASCIIASCDATEI)
  TSM_TOOLFORM_FIELD(SLEASCIIBINDATEI)
  TSM_TOOLFORM_FIELD(SLEBINARYASCDATEI)
  TSM_TOOLFORM_FIELD(SLEBINARYBINDATEI)
  TSM_TOOLFORM_FIELD(SLEEXTRACTAKTDATEI)
  TSM_TOOLFORM_FIELD(SLEEXTRACTNEWDATEI)
  TSM_TOOLFORM_FIELD(SLEEXTRACTWEST)
  TSM_TOOLFORM_FIELD(SLEEXTRACTEAST)
  TSM_TOOLFORM_FIELD(SLEEXTRACTNORTH)
  TSM_TOOLFORM_FIELD(SLEEXTRACTSOUTH)
  TSM_TOOLFORM_FIELD(SLESHIFTDATEI)
  TSM_TOOLFORM_FIELD(SLEEXPORTQUELLDATEI)
  TSM_TOOLFORM_FIELD(SLEEXPORTZIELDATEI)
  TSM_TOOLFORM_FIELD(SLEEXPORTGITTER)
  TSM_TOOLFORM_FIELD(SLEIMPORTZIELDATEI)
  TSM_TOOLFORM_FIELD(SLEIMPORTQUELLDATEI)
  TSM_TOOLFORM_FIELD(SLEIMPORTGITTER)
#undef TSM_TOOLFORM_FIELD

  // The control variables, in id order.
  GTRANSGROUPBOX* ODCGBOXANALYSE = nullptr;
  PUSHBUTTON* OCCBUTANALYSEOPEN = nullptr;
  GFORMPUSHBUTTON* OCCBUTINFO = nullptr;
  PUSHBUTTON* OCCBUTEDITPROTODATEI = nullptr;
  PUSHBUTTON* OCCBUTSPEICHERG = nullptr;
  PUSHBUTTON* OCCBUTDRUCKERG = nullptr;
  PUSHBUTTON* OCCBUTSTANDARD = nullptr;
  PUSHBUTTON* OCCBUTHILFE = nullptr;
  PUSHBUTTON* OCCBUTONLINEINFO = nullptr;
  PUSHBUTTON* OCCBUTBEENDEN = nullptr;
  SINGLELINEEDIT* ODCSLEANALYSEDATEI = nullptr;
  GTRANSGROUPBOX* ODCGBOXPOLY = nullptr;
  SINGLELINEEDIT* ODCSLEPOLYDATEI = nullptr;
  GTRANSGROUPBOX* ODCGBOXAKTION = nullptr;
  PUSHBUTTON* OCCBUTICON = nullptr;
  FIXEDTEXT* ODCFTXTDAUER = nullptr;
  PUSHBUTTON* OCCBUTANALYSESTART = nullptr;
  GTRANSGROUPBOX* ODCGBOXGITTER = nullptr;
  SINGLELINEEDIT* ODCSLEGITTERDATEI = nullptr;
  PUSHBUTTON* OCCBUTGITTERSTART = nullptr;
  PUSHBUTTON* OCCBUTGITTEROPEN = nullptr;
  PUSHBUTTON* OCCBUTPOLYOPEN = nullptr;
  PUSHBUTTON* OCCBUTPOLYSTART = nullptr;
  PUSHBUTTON* OCCBUTPOLYSTOP = nullptr;
  GTRANSGROUPBOX* ODCGBOXASCII = nullptr;
  PUSHBUTTON* OCCBUTASCIIOPEN = nullptr;
  SINGLELINEEDIT* ODCSLEASCIIASCDATEI = nullptr;
  PUSHBUTTON* OCCBUTASCIICREATE = nullptr;
  SINGLELINEEDIT* ODCSLEASCIIBINDATEI = nullptr;
  PUSHBUTTON* OCCBUTASCIISTART = nullptr;
  PUSHBUTTON* OCCBUTBINARYSTART = nullptr;
  PUSHBUTTON* OCCBUTBINARYCREATE = nullptr;
  PUSHBUTTON* OCCBUTBINARYOPEN = nullptr;
  GTRANSGROUPBOX* ODCGBOXBINARY = nullptr;
  SINGLELINEEDIT* ODCSLEBINARYASCDATEI = nullptr;
  SINGLELINEEDIT* ODCSLEBINARYBINDATEI = nullptr;
  PUSHBUTTON* OCCBUTDOWNLOAD = nullptr;
  GTRANSGROUPBOX* ODCGBOXEXTRACT = nullptr;
  PUSHBUTTON* OCCBUTEXTRACTOPEN = nullptr;
  PUSHBUTTON* OCCBUTEXTRACTCREATE = nullptr;
  PUSHBUTTON* OCCBUTEXTRACTSTART = nullptr;
  SINGLELINEEDIT* ODCSLEEXTRACTAKTDATEI = nullptr;
  SINGLELINEEDIT* ODCSLEEXTRACTNEWDATEI = nullptr;
  SINGLELINEEDIT* ODCSLEEXTRACTWEST = nullptr;
  SINGLELINEEDIT* ODCSLEEXTRACTEAST = nullptr;
  SINGLELINEEDIT* ODCSLEEXTRACTNORTH = nullptr;
  SINGLELINEEDIT* ODCSLEEXTRACTSOUTH = nullptr;
  FIXEDTEXT* ODCFTXTEXTRACTBEREICH = nullptr;
  PUSHBUTTON* OCCBUTMERCATOR = nullptr;
  GTRANSGROUPBOX* ODCGBOXSHIFT = nullptr;
  PUSHBUTTON* OCCBUTSHIFTOPEN = nullptr;
  SINGLELINEEDIT* ODCSLESHIFTDATEI = nullptr;
  PUSHBUTTON* OCCBUTSHIFTSTART = nullptr;
  PUSHBUTTON* OCCBUTSHIFTSTOP = nullptr;
  GTRANSGROUPBOX* ODCGBOXEXPORT = nullptr;
  PUSHBUTTON* OCCBUTEXPORTOPENQUELL = nullptr;
  PUSHBUTTON* OCCBUTEXPORTCREATEZIEL = nullptr;
  SINGLELINEEDIT* ODCSLEEXPORTQUELLDATEI = nullptr;
  SINGLELINEEDIT* ODCSLEEXPORTZIELDATEI = nullptr;
  PUSHBUTTON* OCCBUTEXPORTSTART = nullptr;
  FIXEDTEXT* ODCFTXTEXPORTNUMMER = nullptr;
  SINGLELINEEDIT* ODCSLEEXPORTGITTER = nullptr;
  GTRANSGROUPBOX* ODCGBOXIMPORT = nullptr;
  PUSHBUTTON* OCCBUTIMPORTOPENZIEL = nullptr;
  PUSHBUTTON* OCCBUTIMPORTOPENQUELL = nullptr;
  SINGLELINEEDIT* ODCSLEIMPORTZIELDATEI = nullptr;
  SINGLELINEEDIT* ODCSLEIMPORTQUELLDATEI = nullptr;
  PUSHBUTTON* OCCBUTIMPORTSTART = nullptr;
  FIXEDTEXT* ODCFTXTIMPORTNUMMER = nullptr;
  PUSHBUTTON* OCCBUTGAUSS = nullptr;
  PUSHBUTTON* OCCBUTHELMERT = nullptr;
  SINGLELINEEDIT* ODCSLEIMPORTGITTER = nullptr;

 private:
  template <class T>
  T* MAKE(int nId);

  std::array<::FONT, 4> _aFonts;
  std::vector<std::unique_ptr<CONTROL>> _aControls;
  std::vector<CONTROL*> _aControlList;
  OBJECT* _oServer = nullptr;
  ::HYPERLABEL _oHyperLabel;
  USUAL _FIELD_SLEANALYSEDATEI, _FIELD_SLEPOLYDATEI, _FIELD_SLEGITTERDATEI, _FIELD_SLEASCIIASCDATEI,
      _FIELD_SLEASCIIBINDATEI, _FIELD_SLEBINARYASCDATEI, _FIELD_SLEBINARYBINDATEI, _FIELD_SLEEXTRACTAKTDATEI,
      _FIELD_SLEEXTRACTNEWDATEI, _FIELD_SLEEXTRACTWEST, _FIELD_SLEEXTRACTEAST, _FIELD_SLEEXTRACTNORTH,
      _FIELD_SLEEXTRACTSOUTH, _FIELD_SLESHIFTDATEI, _FIELD_SLEEXPORTQUELLDATEI, _FIELD_SLEEXPORTZIELDATEI,
      _FIELD_SLEEXPORTGITTER, _FIELD_SLEIMPORTZIELDATEI, _FIELD_SLEIMPORTQUELLDATEI, _FIELD_SLEIMPORTGITTER;
};
