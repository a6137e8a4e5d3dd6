/*
 * Builds the colour dialog's form. DLGFARBENVORLAGE registers the dialog template "dlgFarben_vo"
 * once. The constructor makes sure the template is registered before the base window is built from
 * it. It then creates one control object per template item, matched by the numeric ids 100 to 116.
 * Each control gets a hyper-label name and a font. The button names are the keys under which
 * DLGFARBEN registers its click methods, so a name changed here must change there as well.
 */
#include "app/shell/dlg_farben_vo.h"

#include "app/shell/dlg_vorlage.h"
#include "app/shell/resources.h"
#include "platform/gui/color.h"
#include "platform/gui/hyper_label.h"
#include "platform/user/input.h"


// The static flag makes every form after the first skip the registration.
void DLGFARBENVORLAGE() {
  static bool done = false;
  if (done) return;
  done = true;
  using namespace user;
  DLGTEMPLATE t;
  t.name = "dlgFarben_vo";
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  // Position and size are in dialog units; the form is 233 by 209.
  t.x = 11;
  t.y = 24;
  t.cx = 233;
  t.cy = 209;
  t.caption = "Farben";
  // The colour fields are read-only: they show a colour as their background and are picked through
  // the palette dialog, not typed into.
  const DWORD field = ES_READONLY | ES_AUTOHSCROLL | WS_BORDER;
  // Each item gives class, style, x, y, width, height, id and optional text. The ids here must
  // match the RESOURCEIDs the constructor binds below; an id present only on one side leaves a
  // control unbound.
  t.items = {
      VORLAGENELEMENT("BUTTON", BS_GROUPBOX, 2, 0, 230, 209, 115),
      VORLAGENELEMENT("BUTTON", BS_GROUPBOX, 10, 7, 216, 194, 114),
      VORLAGENELEMENT("BUTTON", BS_GROUPBOX, 18, 14, 200, 22, 112),
      VORLAGENELEMENT("STATIC", SS_CENTER, 24, 22, 192, 11, 110, "Bitte in den gewünschten Bereich klicken"),
      VORLAGENELEMENT("EDIT", field, 18, 41, 200, 15, 100),
      VORLAGENELEMENT("EDIT", field, 18, 61, 200, 15, 101),
      VORLAGENELEMENT("EDIT", field, 18, 81, 200, 15, 102),
      VORLAGENELEMENT("STATIC", SS_LEFTNOWORDWRAP, 18, 103, 200, 10, 111, "Hintergrundfarbe und Farbverlauf"),
      VORLAGENELEMENT("BUTTON", BS_GROUPBOX, 18, 108, 200, 66, 113),
      VORLAGENELEMENT("EDIT", field, 24, 115, 189, 15, 103),
      VORLAGENELEMENT("EDIT", field, 24, 135, 189, 15, 104),
      VORLAGENELEMENT("msctls_trackbar32", TBS_AUTOTICKS | TBS_HORZ, 24, 155, 128, 14, 116),
      VORLAGENELEMENT("BUTTON", BS_PUSHBUTTON, 154, 155, 59, 14, 105, "Richtung"),
      VORLAGENELEMENT("BUTTON", BS_PUSHBUTTON, 18, 179, 48, 15, 106, "Standard"),
      VORLAGENELEMENT("BUTTON", BS_PUSHBUTTON, 69, 179, 37, 15, 107, "Hilfe"),
      VORLAGENELEMENT("BUTTON", BS_PUSHBUTTON, 109, 179, 48, 15, 108, "Abbrechen"),
      VORLAGENELEMENT("BUTTON", BS_PUSHBUTTON, 160, 179, 58, 15, 109, "Übernehmen"),
  };
  RegisterDialogTemplate(t);
}

namespace {

// Runs inside the base class's argument list because the base GDIALOGWINDOW is built before the
// constructor body runs; registering in the body would come too late for the template lookup.
OBJECT* farbenTemplateRegistered(OBJECT* oOwner) {
  DLGFARBENVORLAGE();
  return oOwner;
}

}  // namespace

DLGFARBEN_VO::DLGFARBEN_VO(OBJECT* oOwner)
    : GDIALOGWINDOW(farbenTemplateRegistered(oOwner), RESOURCEID("dlgFarben_vo"), true),
      _oFont10(ARIALFONT(10, true)),
      _oFont8(ARIALFONT(8, true)) {
  // The hyper-label's symbol is the control's name; buttons use it to find the method of the same
  // name.
  auto label = [](const char* cName, const char* cCaption = "") { return HYPERLABEL(SYMBOL(cName), cCaption); };
  auto edit = [&](int nId, const char* cName) {
    auto e = std::make_unique<SINGLELINEEDIT>(this, RESOURCEID(nId));
    e->SETHYPERLABEL(label(cName));
    e->SETFONT(_oFont10);
    return e;
  };
  auto button = [&](int nId, const char* cName, const char* cCaption) {
    auto b = std::make_unique<PUSHBUTTON>(this, RESOURCEID(nId));
    b->SETHYPERLABEL(label(cName, cCaption));
    b->SETFONT(_oFont8);
    return b;
  };
  // lFont is false only for the outermost frame, id 115, which keeps the dialog's default font.
  auto frame = [&](int nId, const char* cName, bool lFont) {
    auto g = std::make_unique<GROUPBOX>(this, RESOURCEID(nId));
    g->SETHYPERLABEL(label(cName));
    if (lFont) g->SETFONT(_oFont10);
    return g;
  };
  auto text = [&](int nId, const char* cName, const char* cCaption) {
    auto f = std::make_unique<FIXEDTEXT>(this, RESOURCEID(nId));
    f->SETHYPERLABEL(label(cName, cCaption));
    f->SETFONT(_oFont10);
    f->SETTEXTCOLOR(COLOR::PREDEFINED(1));
    return f;
  };
  OCCFARBFELD1 = edit(100, "FARBFELD1");
  OCCFARBFELD2 = edit(101, "FARBFELD2");
  OCCFARBFELD3 = edit(102, "FARBFELD3");
  OCCFARBFELD4 = edit(103, "FARBFELD4");
  OCCFARBFELD5 = edit(104, "FARBFELD5");
  OCCFARBRICHTUNG = button(105, "FARBRICHTUNG", "Richtung");
  OCCFARBSTANDARD = button(106, "FARBSTANDARD", "Standard");
  OCCFARBHILFE = button(107, "FARBHILFE", "Hilfe");
  // Called after the help button exists, because it needs the button's handle.
  user::SetHelpButton(OCCFARBHILFE->HANDLE());
  OCCFARBABBRECHEN = button(108, "FARBABBRECHEN", "Abbrechen");
  OCCFARBWEITER = button(109, "FARBWEITER", "Übernehmen");
  OCCFESTERTEXT1 = text(110, "FESTERTEXT1", "Bitte in den gewünschten Bereich klicken");
  OCCFESTERTEXT2 = text(111, "FESTERTEXT2", "Hintergrundfarbe und Farbverlauf");
  OCCGRUPPENFELD1 = frame(112, "GRUPPENFELD1", true);
  OCCGRUPPENFELD2 = frame(113, "GRUPPENFELD2", true);
  OCCGRUPPENFELD3 = frame(114, "GRUPPENFELD3", true);
  OCCGRUPPENFELD4 = frame(115, "GRUPPENFELD4", false);
  OCCGRADIENTSLIDER = std::make_unique<HORIZONTALSLIDER>(this, RESOURCEID(116));
  OCCGRADIENTSLIDER->SETHYPERLABEL(label("GRADIENTSLIDER"));
  // The range 0 to 20 bounds the gradient intensity; DLGFARBEN starts at the global value and
  // resets to 15.
  OCCGRADIENTSLIDER->SETRANGE(0, 20);
  SETCAPTION("Farben");
  SETICON(std::make_shared<ICOAPP_VO>());
  // Called last, after every control object has been created and bound.
  POSTINIT();
}

DLGFARBEN_VO::~DLGFARBEN_VO() = default;
