/*
 * Declares the tool form's layout as a table of 72 items with ids 100 to 171, turns that table
 * into a dialog template that is registered once, and then builds the form's controls from the
 * same table. The constructor registers the template while its base class is being built. It then
 * calls MAKE once per id, in rising order. MAKE looks the item up by id, adds the picture, font,
 * colour or input limit the item asks for, and records the control in the owning list and in the
 * plain list that CONTROLS returns. Because itemOf indexes the table by id minus 100, the table
 * must stay in id order with no gaps.
 */
#include "app/toolform/dta_calc_tools_vo.h"

#include "app/shell/resources.h"
#include "platform/gui/color.h"
#include "platform/gui/hyper_label.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"

// The table is built on the first call and shared by every later caller. Each row gives the id,
// class, name, German default caption, form font (0 for none), position and size in dialog units,
// and the kind letter that picks the window class and style in templateItem.
const std::vector<TOOLFORMITEM>& TOOLFORMITEMS() {
  static const std::vector<TOOLFORMITEM> items = {
      {100, "GTRANSGROUPBOX", "GBOXANALYSE", "NTv2-Datei analysieren", 1, 5, 4, 251, 47, 'F'},
      {101, "PUSHBUTTON", "BUTANALYSEOPEN", "NTv2-Datei aktivieren", 2, 10, 17, 83, 15, 'B'},
      {102, "GFORMPUSHBUTTON", "BUTINFO", "i", 3, 490, 347, 22, 17, 'C'},
      {103, "PUSHBUTTON", "BUTEDITPROTODATEI", "Protokolldatei ansehen", 2, 5, 349, 96, 15, 'B'},
      {104, "PUSHBUTTON", "BUTSPEICHERG", "Ergebnisse speichern", 2, 389, 327, 117, 15, 'B'},
      {105, "PUSHBUTTON", "BUTDRUCKERG", "Ergebnisse drucken", 2, 266, 327, 118, 15, 'B'},
      {106, "PUSHBUTTON", "BUTSTANDARD", "Standardwerte", 2, 106, 349, 70, 15, 'B'},
      {107, "PUSHBUTTON", "BUTHILFE", "Hilfe", 2, 290, 349, 43, 15, 'B'},
      {108, "PUSHBUTTON", "BUTONLINEINFO", "Online-Info", 2, 338, 349, 56, 15, 'B'},
      {109, "PUSHBUTTON", "BUTBEENDEN", "Programm beenden", 2, 400, 349, 85, 15, 'B'},
      {110, "SINGLELINEEDIT", "SLEANALYSEDATEI", "", 4, 96, 17, 154, 15, 'E'},
      {111, "GTRANSGROUPBOX", "GBOXPOLY", "NTv2-Wirkungsbereiche (normal oder polygonal) darstellen", 1, 5, 108, 251, 47, 'F'},
      {112, "SINGLELINEEDIT", "SLEPOLYDATEI", "", 4, 96, 120, 154, 15, 'E'},
      {113, "GTRANSGROUPBOX", "GBOXAKTION", "Einstellungen und Aktionen", 1, 261, 285, 251, 59, 'F'},
      {114, "PUSHBUTTON", "BUTICON", "", 0, 266, 297, 30, 25, 'I'},
      {115, "FIXEDTEXT", "FTXTDAUER",
       "Die Berechnung kann in Abh\u00e4ngigkeit von den verwendeten NTv2--Dateien lange dauern. Bitte brechen ...", 4,
       301, 297, 205, 27, 'L'},
      {116, "PUSHBUTTON", "BUTANALYSESTART", "Analyse starten", 2, 10, 34, 83, 15, 'B'},
      {117, "GTRANSGROUPBOX", "GBOXGITTER", "NTv2-Gitter darstellen", 1, 5, 56, 251, 47, 'F'},
      {118, "SINGLELINEEDIT", "SLEGITTERDATEI", "", 4, 96, 68, 154, 15, 'E'},
      {119, "PUSHBUTTON", "BUTGITTERSTART", "NTv2-Gitter darstellen", 2, 10, 86, 83, 14, 'B'},
      {120, "PUSHBUTTON", "BUTGITTEROPEN", "NTv2-Datei aktivieren", 2, 10, 68, 83, 15, 'B'},
      {121, "PUSHBUTTON", "BUTPOLYOPEN", "NTv2-Datei aktivieren", 2, 10, 120, 83, 15, 'B'},
      {122, "PUSHBUTTON", "BUTPOLYSTART", "Bereiche darstellen", 2, 10, 137, 83, 15, 'B'},
      {123, "PUSHBUTTON", "BUTPOLYSTOP", "Bearbeitung abbrechen", 2, 96, 137, 82, 15, 'B'},
      {124, "GTRANSGROUPBOX", "GBOXASCII", "NTv2-ASCII-Datei nach NTv2-Binardatei konvertieren", 1, 5, 211, 251, 64, 'F'},
      {125, "PUSHBUTTON", "BUTASCIIOPEN", "ASCII-Datei aktivieren", 2, 10, 224, 83, 14, 'B'},
      {126, "SINGLELINEEDIT", "SLEASCIIASCDATEI", "", 4, 96, 224, 154, 14, 'E'},
      {127, "PUSHBUTTON", "BUTASCIICREATE", "Bin\u00e4rdatei erzeugen", 2, 10, 241, 83, 15, 'B'},
      {128, "SINGLELINEEDIT", "SLEASCIIBINDATEI", "", 4, 96, 241, 154, 15, 'E'},
      {129, "PUSHBUTTON", "BUTASCIISTART", "Konvertierung starten ", 2, 10, 258, 83, 15, 'B'},
      {130, "PUSHBUTTON", "BUTBINARYSTART", "Konvertierung starten ", 2, 10, 327, 83, 15, 'B'},
      {131, "PUSHBUTTON", "BUTBINARYCREATE", "ASCII-Datei erzeugen", 2, 10, 310, 83, 14, 'B'},
      {132, "PUSHBUTTON", "BUTBINARYOPEN", "Bin\u00e4rdatei aktivieren", 2, 10, 292, 83, 15, 'B'},
      {133, "GTRANSGROUPBOX", "GBOXBINARY", "NTv2-Bin\u00e4rdatei nach NTv2-ASCII-Datei konvertieren", 1, 5, 280, 251, 64, 'F'},
      {134, "SINGLELINEEDIT", "SLEBINARYASCDATEI", "", 4, 96, 310, 154, 14, 'E'},
      {135, "SINGLELINEEDIT", "SLEBINARYBINDATEI", "", 4, 96, 292, 154, 15, 'E'},
      {136, "PUSHBUTTON", "BUTDOWNLOAD", "Download NTv2-Dateien", 2, 181, 349, 104, 15, 'B'},
      {137, "GTRANSGROUPBOX", "GBOXEXTRACT", "Geographischen Bereich aus einer NTv2-Datei extrahieren", 1, 261, 4, 251, 94, 'F'},
      {138, "PUSHBUTTON", "BUTEXTRACTOPEN", "NTv2-Datei aktivieren", 2, 266, 17, 83, 15, 'B'},
      {139, "PUSHBUTTON", "BUTEXTRACTCREATE", "Neue Datei erzeugen", 2, 266, 34, 83, 15, 'B'},
      {140, "PUSHBUTTON", "BUTEXTRACTSTART", "Extrktion starten ", 2, 266, 81, 83, 15, 'B'},
      {141, "SINGLELINEEDIT", "SLEEXTRACTAKTDATEI", "", 4, 352, 17, 154, 15, 'E'},
      {142, "SINGLELINEEDIT", "SLEEXTRACTNEWDATEI", "", 4, 352, 34, 154, 15, 'E'},
      {143, "SINGLELINEEDIT", "SLEEXTRACTWEST", "Westen", 4, 381, 66, 40, 15, 'W'},
      {144, "SINGLELINEEDIT", "SLEEXTRACTEAST", "Osten", 4, 466, 66, 40, 15, 'W'},
      {145, "SINGLELINEEDIT", "SLEEXTRACTNORTH", "Norden", 4, 424, 51, 40, 15, 'W'},
      {146, "SINGLELINEEDIT", "SLEEXTRACTSOUTH", "S\u00fcden", 4, 424, 81, 40, 15, 'W'},
      {147, "FIXEDTEXT", "FTXTEXTRACTBEREICH", "Zu extrahierender Bereich mit seinen Begrenzungen in Dezimalgrad", 4,
       269, 51, 107, 30, 'L'},
      {148, "PUSHBUTTON", "BUTMERCATOR", "Mercator", 4, 261, 241, 80, 39, 'P'},
      {149, "GTRANSGROUPBOX", "GBOXSHIFT", "NTv2-Shiftweiten und Shiftrichtungen darstellen", 1, 5, 160, 251, 46, 'F'},
      {150, "PUSHBUTTON", "BUTSHIFTOPEN", "NTv2-Datei aktivieren", 2, 10, 172, 83, 15, 'B'},
      {151, "SINGLELINEEDIT", "SLESHIFTDATEI", "", 4, 96, 172, 154, 15, 'E'},
      {152, "PUSHBUTTON", "BUTSHIFTSTART", "Shiftweiten darstellen", 2, 10, 189, 83, 15, 'B'},
      {153, "PUSHBUTTON", "BUTSHIFTSTOP", "Bearbeitung abbrechen", 2, 96, 189, 82, 15, 'B'},
      {154, "GTRANSGROUPBOX", "GBOXEXPORT", "Ein NTv2-Gitter aus einer NTv2-Quelldatei exportieren", 1, 261, 103, 251, 64, 'F'},
      {155, "PUSHBUTTON", "BUTEXPORTOPENQUELL", "Quelldatei aktivieren", 2, 266, 115, 83, 15, 'B'},
      {156, "PUSHBUTTON", "BUTEXPORTCREATEZIEL", "Zieldatei erzeugen", 2, 266, 132, 83, 15, 'B'},
      {157, "SINGLELINEEDIT", "SLEEXPORTQUELLDATEI", "", 4, 352, 115, 154, 15, 'E'},
      {158, "SINGLELINEEDIT", "SLEEXPORTZIELDATEI", "", 4, 352, 132, 154, 15, 'E'},
      {159, "PUSHBUTTON", "BUTEXPORTSTART", "Export starten ", 2, 266, 150, 83, 14, 'B'},
      {160, "FIXEDTEXT", "FTXTEXPORTNUMMER", "Nummer des Export-Gitters", 4, 352, 152, 125, 10, 'R'},
      {161, "SINGLELINEEDIT", "SLEEXPORTGITTER", "", 4, 482, 150, 24, 14, 'G'},
      {162, "GTRANSGROUPBOX", "GBOXIMPORT", "Ein NTv2-Gitter in eine NTv2-Zieldatei importieren", 1, 261, 172, 251, 64, 'F'},
      {163, "PUSHBUTTON", "BUTIMPORTOPENZIEL", "Zieldatei aktivieren", 2, 266, 184, 83, 15, 'B'},
      {164, "PUSHBUTTON", "BUTIMPORTOPENQUELL", "Quelldatei aktivieren", 2, 266, 201, 83, 15, 'B'},
      {165, "SINGLELINEEDIT", "SLEIMPORTZIELDATEI", "", 4, 352, 184, 154, 15, 'E'},
      {166, "SINGLELINEEDIT", "SLEIMPORTQUELLDATEI", "", 4, 352, 201, 154, 15, 'E'},
      {167, "PUSHBUTTON", "BUTIMPORTSTART", "Import starten ", 2, 266, 219, 83, 14, 'B'},
      {168, "FIXEDTEXT", "FTXTIMPORTNUMMER", "Nummer des Export-Gitters", 4, 352, 221, 125, 10, 'R'},
      {169, "PUSHBUTTON", "BUTGAUSS", "Gauss", 4, 346, 241, 80, 39, 'P'},
      {170, "PUSHBUTTON", "BUTHELMERT", "Helmert", 4, 432, 241, 80, 39, 'P'},
      {171, "SINGLELINEEDIT", "SLEIMPORTGITTER", "", 4, 482, 219, 24, 14, 'G'},
  };
  return items;
}

namespace {

// Indexes by id minus 100, so the id must lie between 100 and 171. For example, id 143 gives index
// 43, the row SLEEXTRACTWEST.
const TOOLFORMITEM& itemOf(int nId) { return TOOLFORMITEMS()[std::size_t(nId - 100)]; }

// Maps the kind letter to a window class and style. E edits are read-only path fields, W edits are
// centred and free to type in (grenzen.cpp filters them), and G edits accept digits only
// (ES_NUMBER). Frames start a new group with WS_GROUP, and every item gets WS_CHILD and WS_VISIBLE
// added at the end.
user::DLGITEMTEMPLATE templateItem(const TOOLFORMITEM& it) {
  using namespace user;
  DLGITEMTEMPLATE t;
  const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  switch (it.cKind) {
    case 'F': t.className = "BUTTON", t.style = BS_GROUPBOX | WS_GROUP; break;
    case 'B': t.className = "BUTTON", t.style = BS_PUSHBUTTON | WS_TABSTOP; break;
    case 'C': t.className = "BUTTON", t.style = BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | WS_TABSTOP; break;
    case 'P': t.className = "BUTTON", t.style = BS_PUSHBUTTON | BS_BITMAP | BS_CENTER | BS_VCENTER | WS_TABSTOP; break;
    case 'I': t.className = "BUTTON", t.style = BS_PUSHBUTTON | BS_ICON | WS_TABSTOP; break;
    case 'E': t.className = "EDIT", t.style = ES_READONLY | edit, t.exStyle = WS_EX_CLIENTEDGE; break;
    case 'W': t.className = "EDIT", t.style = ES_CENTER | edit, t.exStyle = WS_EX_CLIENTEDGE; break;
    case 'G': t.className = "EDIT", t.style = ES_NUMBER | ES_CENTER | edit, t.exStyle = WS_EX_CLIENTEDGE; break;
    case 'L': t.className = "STATIC", t.style = SS_LEFT; break;
    case 'R': t.className = "STATIC", t.style = SS_RIGHT; break;
    default: break;
  }
  t.style |= WS_CHILD | WS_VISIBLE;
  t.x = it.x;
  t.y = it.y;
  t.cx = it.cx;
  t.cy = it.cy;
  t.id = it.nId;
  t.text = it.cCaption;
  return t;
}

::FONT formFont(int nPoints, const char* cFace, bool lBold) {
  ::FONT f(0, nPoints, cFace);
  // BOLD and NORMAL are always set as opposites, so each font is exactly one of the two weights.
  f.BOLD = lBold;
  f.NORMAL = !lBold;
  return f;
}

// Runs inside the constructor's base initializer, so the template is registered before the
// GDATAWINDOW base is built. It returns the owner unchanged so it can stand in the argument list.
OBJECT* calcToolsTemplateRegistered(OBJECT* oOwner) {
  DTACALCTOOLSVORLAGE();
  return oOwner;
}

}  // namespace

// The static flag makes every call after the first return at once. The flag is set before
// RegisterDialogTemplate runs, so registration is attempted only once per program run.
void DTACALCTOOLSVORLAGE() {
  static bool done = false;
  if (done) return;
  done = true;
  user::DLGTEMPLATE t;
  t.name = "DTACALCTOOLS_VO";
  // DS_SETFONT makes the dialog use fontFace and pointSize below, MS Shell Dlg at 8 points. That
  // font is what the form's dialog units, 515 x 367, are measured in.
  t.style = user::WS_CHILD | user::WS_BORDER | user::DS_SETFONT;
  t.x = 19;
  t.y = 13;
  t.cx = 515;
  t.cy = 367;
  t.fontFace = "MS Shell Dlg";
  t.pointSize = 8;
  t.weight = 0;
  t.italic = false;
  // Items are added in table order. That order is the id order and therefore also the tab order of
  // the form.
  for (const TOOLFORMITEM& it : TOOLFORMITEMS()) t.items.push_back(templateItem(it));
  user::RegisterDialogTemplate(t);
}

// Creates one control of type T for the resource id and applies the per-item settings. Ownership
// goes to _aControls; the returned pointer, the control variables and _aControlList only borrow it
// and stay valid while the form lives.
template <class T>
T* DTACALCTOOLS_VO::MAKE(int nId) {
  const TOOLFORMITEM& it = itemOf(nId);
  auto control = std::make_unique<T>(this, RESOURCEID(nId));
  T* c = control.get();
  // The cast yields null for anything that is not a button, so the picture steps below skip edits,
  // texts and frames.
  auto* button = dynamic_cast<BUTTON*>(static_cast<CONTROL*>(c));
  // the busy indicator carries the application icon and keeps the template's font
  if (it.cKind == 'I' && button != nullptr) button->SETIMAGE(std::make_shared<ICOAPP_VO>());
  // The hyperlabel carries the item's name and German caption with empty description and help
  // texts. Per the header, the name doubles as a button's method name.
  c->SETHYPERLABEL(::HYPERLABEL(SYMBOL(it.cName), it.cCaption, "", ""));
  // Frames take predefined colour 1 for their captions.
  if (it.cKind == 'F') c->SETTEXTCOLOR(COLOR::PREDEFINED(1));
  if (it.cKind == 'P' && button != nullptr) {
    const std::string name = it.cName;
    // Only the three P rows (ids 148, 169 and 170) reach this branch. Any P name other than the
    // first two gets the Helmert bitmap.
    if (name == "BUTMERCATOR") button->SETIMAGE(std::make_shared<BMPMERCATOR>());
    else if (name == "BUTGAUSS") button->SETIMAGE(std::make_shared<BMPGAUSS>());
    else button->SETIMAGE(std::make_shared<BMPHELMERT>());
  }
  // Form font n is _aFonts[n - 1]; for example, font 2 is _aFonts[1], Arial 8 regular. Items with
  // font 0, such as the icon button 114, keep the template's MS Shell Dlg.
  if (it.nFont > 0) c->SETFONT(_aFonts[std::size_t(it.nFont - 1)], false);
  // Applied after the font, so the duration notice FTXTDAUER keeps its red text whatever font row
  // it has.
  if (std::string(it.cName) == "FTXTDAUER") c->SETTEXTCOLOR(COLOR(255, 0, 0));
  // Together with the template's ES_NUMBER style, the three-character limit restricts the
  // grid-number edits to whole numbers from 0 to 999.
  if (it.cKind == 'G') {
    if (auto* e = dynamic_cast<EDIT*>(static_cast<CONTROL*>(c))) e->SETTEXTLIMIT(3);
  }
  // Controls are pushed in the order the constructor calls MAKE. That call order is id 100 to 171,
  // so CONTROLS() lists them in id order.
  _aControlList.push_back(c);
  _aControls.push_back(std::move(control));
  return c;
}

// The four fonts are initialised before any MAKE call reads them. Form font 1 is Arial 9 bold, 2
// is Arial 8, 3 is Courier New 16 bold and 4 is Arial 8 bold.
DTACALCTOOLS_VO::DTACALCTOOLS_VO(OBJECT* oOwner, int nId, OBJECT* oServer)
    : GDATAWINDOW(calcToolsTemplateRegistered(oOwner), RESOURCEID("dtaCalcTools_vo"), nId),
      _aFonts{formFont(9, "Arial", true), formFont(8, "Arial", false), formFont(16, "Courier New", true),
              formFont(8, "Arial", true)} {
  // PREINIT runs before the first control is made and POSTINIT after all controls exist and the
  // view is chosen; inserted steps must keep within that bracket.
  PREINIT();
  ODCGBOXANALYSE = MAKE<GTRANSGROUPBOX>(100);
  OCCBUTANALYSEOPEN = MAKE<PUSHBUTTON>(101);
  OCCBUTINFO = MAKE<GFORMPUSHBUTTON>(102);
  OCCBUTEDITPROTODATEI = MAKE<PUSHBUTTON>(103);
  OCCBUTSPEICHERG = MAKE<PUSHBUTTON>(104);
  OCCBUTDRUCKERG = MAKE<PUSHBUTTON>(105);
  OCCBUTSTANDARD = MAKE<PUSHBUTTON>(106);
  OCCBUTHILFE = MAKE<PUSHBUTTON>(107);
  // The help button needs its window handle here, so it can only be marked once MAKE(107) has
  // created it.
  user::SetHelpButton(OCCBUTHILFE->HANDLE());
  OCCBUTONLINEINFO = MAKE<PUSHBUTTON>(108);
  OCCBUTBEENDEN = MAKE<PUSHBUTTON>(109);
  ODCSLEANALYSEDATEI = MAKE<SINGLELINEEDIT>(110);
  ODCGBOXPOLY = MAKE<GTRANSGROUPBOX>(111);
  ODCSLEPOLYDATEI = MAKE<SINGLELINEEDIT>(112);
  ODCGBOXAKTION = MAKE<GTRANSGROUPBOX>(113);
  OCCBUTICON = MAKE<PUSHBUTTON>(114);
  ODCFTXTDAUER = MAKE<FIXEDTEXT>(115);
  OCCBUTANALYSESTART = MAKE<PUSHBUTTON>(116);
  ODCGBOXGITTER = MAKE<GTRANSGROUPBOX>(117);
  ODCSLEGITTERDATEI = MAKE<SINGLELINEEDIT>(118);
  OCCBUTGITTERSTART = MAKE<PUSHBUTTON>(119);
  OCCBUTGITTEROPEN = MAKE<PUSHBUTTON>(120);
  OCCBUTPOLYOPEN = MAKE<PUSHBUTTON>(121);
  OCCBUTPOLYSTART = MAKE<PUSHBUTTON>(122);
  OCCBUTPOLYSTOP = MAKE<PUSHBUTTON>(123);
  ODCGBOXASCII = MAKE<GTRANSGROUPBOX>(124);
  OCCBUTASCIIOPEN = MAKE<PUSHBUTTON>(125);
  ODCSLEASCIIASCDATEI = MAKE<SINGLELINEEDIT>(126);
  OCCBUTASCIICREATE = MAKE<PUSHBUTTON>(127);
  ODCSLEASCIIBINDATEI = MAKE<SINGLELINEEDIT>(128);
  OCCBUTASCIISTART = MAKE<PUSHBUTTON>(129);
  OCCBUTBINARYSTART = MAKE<PUSHBUTTON>(130);
  OCCBUTBINARYCREATE = MAKE<PUSHBUTTON>(131);
  OCCBUTBINARYOPEN = MAKE<PUSHBUTTON>(132);
  ODCGBOXBINARY = MAKE<GTRANSGROUPBOX>(133);
  ODCSLEBINARYASCDATEI = MAKE<SINGLELINEEDIT>(134);
  ODCSLEBINARYBINDATEI = MAKE<SINGLELINEEDIT>(135);
  OCCBUTDOWNLOAD = MAKE<PUSHBUTTON>(136);
  ODCGBOXEXTRACT = MAKE<GTRANSGROUPBOX>(137);
  OCCBUTEXTRACTOPEN = MAKE<PUSHBUTTON>(138);
  OCCBUTEXTRACTCREATE = MAKE<PUSHBUTTON>(139);
  OCCBUTEXTRACTSTART = MAKE<PUSHBUTTON>(140);
  ODCSLEEXTRACTAKTDATEI = MAKE<SINGLELINEEDIT>(141);
  ODCSLEEXTRACTNEWDATEI = MAKE<SINGLELINEEDIT>(142);
  ODCSLEEXTRACTWEST = MAKE<SINGLELINEEDIT>(143);
  ODCSLEEXTRACTEAST = MAKE<SINGLELINEEDIT>(144);
  ODCSLEEXTRACTNORTH = MAKE<SINGLELINEEDIT>(145);
  ODCSLEEXTRACTSOUTH = MAKE<SINGLELINEEDIT>(146);
  ODCFTXTEXTRACTBEREICH = MAKE<FIXEDTEXT>(147);
  OCCBUTMERCATOR = MAKE<PUSHBUTTON>(148);
  ODCGBOXSHIFT = MAKE<GTRANSGROUPBOX>(149);
  OCCBUTSHIFTOPEN = MAKE<PUSHBUTTON>(150);
  ODCSLESHIFTDATEI = MAKE<SINGLELINEEDIT>(151);
  OCCBUTSHIFTSTART = MAKE<PUSHBUTTON>(152);
  OCCBUTSHIFTSTOP = MAKE<PUSHBUTTON>(153);
  ODCGBOXEXPORT = MAKE<GTRANSGROUPBOX>(154);
  OCCBUTEXPORTOPENQUELL = MAKE<PUSHBUTTON>(155);
  OCCBUTEXPORTCREATEZIEL = MAKE<PUSHBUTTON>(156);
  ODCSLEEXPORTQUELLDATEI = MAKE<SINGLELINEEDIT>(157);
  ODCSLEEXPORTZIELDATEI = MAKE<SINGLELINEEDIT>(158);
  OCCBUTEXPORTSTART = MAKE<PUSHBUTTON>(159);
  ODCFTXTEXPORTNUMMER = MAKE<FIXEDTEXT>(160);
  ODCSLEEXPORTGITTER = MAKE<SINGLELINEEDIT>(161);
  ODCGBOXIMPORT = MAKE<GTRANSGROUPBOX>(162);
  OCCBUTIMPORTOPENZIEL = MAKE<PUSHBUTTON>(163);
  OCCBUTIMPORTOPENQUELL = MAKE<PUSHBUTTON>(164);
  ODCSLEIMPORTZIELDATEI = MAKE<SINGLELINEEDIT>(165);
  ODCSLEIMPORTQUELLDATEI = MAKE<SINGLELINEEDIT>(166);
  OCCBUTIMPORTSTART = MAKE<PUSHBUTTON>(167);
  ODCFTXTIMPORTNUMMER = MAKE<FIXEDTEXT>(168);
  OCCBUTGAUSS = MAKE<PUSHBUTTON>(169);
  OCCBUTHELMERT = MAKE<PUSHBUTTON>(170);
  ODCSLEIMPORTGITTER = MAKE<SINGLELINEEDIT>(171);
  // The form shows no caption of its own, carries the hyperlabel DTACALCTOOLS_VO and has no status
  // bar of its own.
  SETCAPTION("");
  _oHyperLabel = ::HYPERLABEL(SYMBOL("DTACALCTOOLS_VO"));
  ENABLESTATUSBAR(false);
  // A data server, when one is given, is attached before VIEWAS picks the form view. With a null
  // server the form keeps none.
  if (oServer != nullptr) USE(oServer);
  VIEWAS(SYMBOL("FORMVIEW"));
  POSTINIT();
}

// The controls are owned through _aControls, so the default destructor releases them together with
// the form.
DTACALCTOOLS_VO::~DTACALCTOOLS_VO() = default;
