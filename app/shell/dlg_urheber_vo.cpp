#include "app/shell/dlg_urheber_vo.h"

#include <algorithm>

#include "app/shell/addresses.h"
#include "app/shell/dlg_vorlage.h"
#include "app/shell/resources.h"
#include "platform/gdi/shapes.h"
#include "platform/gui/color.h"
#include "platform/gui/hyper_label.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

void DLGURHEBERVORLAGE() {
  static bool done = false;
  if (done) return;
  done = true;
  using namespace user;
  DLGTEMPLATE t;
  t.name = "dlgUrheber_vo";
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.x = 12;
  t.y = 25;
  t.cx = 201;
  t.cy = 275;
  DLGITEMTEMPLATE info = VORLAGENELEMENT("EDIT", ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL,
                                         2, 36, 198, 124, 110);
  info.exStyle = WS_EX_STATICEDGE;
  const DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
  t.items = {
      VORLAGENELEMENT("STATIC", SS_CENTER, 2, 0, 196, 19, 104, "PROGRAMM"),
      VORLAGENELEMENT("STATIC", SS_CENTER, 2, 19, 198, 15, 105, "Version"),
      info,
      VORLAGENELEMENT("BUTTON", BS_GROUPBOX, 2, 162, 152, 64, 106, "Urheber"),
      VORLAGENELEMENT("STATIC", SS_LEFT, 10, 172, 139, 52, 108, "Anschrift"),
      VORLAGENELEMENT("STATIC", SS_ICON, 165, 184, 28, 25, 107),
      VORLAGENELEMENT("STATIC", SS_CENTER, 2, 231, 196, 27, 109, "Hinweis"),
      VORLAGENELEMENT("BUTTON", button, 2, 260, 72, 14, 100, ADRHOMEPAGETEXT.c_str()),
      VORLAGENELEMENT("BUTTON", button, 130, 260, 27, 14, 102, "Email"),
      VORLAGENELEMENT("BUTTON", button, 160, 260, 40, 14, 103, "Weiter"),
  };
  RegisterDialogTemplate(t);
}

namespace {

OBJECT* urheberTemplateRegistered(OBJECT* oOwner) {
  DLGURHEBERVORLAGE();
  return oOwner;
}

// The application icon stands in a raised frame of two pixels, as the desktop draws the raised
// border of a control: the frame takes the control's place, the icon lies inside it.
constexpr int kRahmen = 2;

// The rectangle of a child window in its parent's client area.
user::RECT imEltern(user::HWND child, user::HWND parent) {
  user::RECT r{};
  user::GetWindowRect(child, &r);
  user::POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  user::MapWindowPoints(nullptr, parent, corners, 2);
  return user::RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// A raised edge along the inside of r: an outer ring light above and left, darkest below and
// right, and an inner ring white above and left, shadowed below and right.
void erhabenerRand(gdi::HDC dc, user::RECT r) {
  const int rings[2][2] = {{user::COLOR_3DLIGHT, user::COLOR_3DDKSHADOW},
                           {user::COLOR_3DHIGHLIGHT, user::COLOR_3DSHADOW}};
  for (const auto& ring : rings) {
    const gdi::HBRUSH light = user::GetSysColorBrush(ring[0]), dark = user::GetSysColorBrush(ring[1]);
    const user::RECT top{r.left, r.top, r.right - 1, r.top + 1}, left{r.left, r.top, r.left + 1, r.bottom - 1};
    const user::RECT bottom{r.left, r.bottom - 1, r.right, r.bottom}, right{r.right - 1, r.top, r.right, r.bottom};
    gdi::FillRect(dc, &top, light);
    gdi::FillRect(dc, &left, light);
    gdi::FillRect(dc, &bottom, dark);
    gdi::FillRect(dc, &right, dark);
    r = user::RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
}

// A push button whose caption is wider than the button grows to the right, up to a small gap
// before the next button: the web address is longer than the button the dialog gives it in the
// fonts of most desktops, and a cut address is no address.
void wieDieAufschrift(PUSHBUTTON& button, user::HWND next, user::HWND parent) {
  constexpr int kRand = 6, kAbstand = 4;  // the caption's margin on each side; the gap
  const user::RECT r = imEltern(button.HANDLE(), parent), n = imEltern(next, parent);
  const int needed = button.SIZETEXT(user::GetWindowText(button.HANDLE())).WIDTH + 2 * kRand;
  const int width = std::min(needed, int(n.left - kAbstand - r.left));
  if (width > r.right - r.left)
    user::MoveWindow(button.HANDLE(), r.left, r.top, width, r.bottom - r.top, user::TRUE);
}

}  // namespace

DLGURHEBER_VO::DLGURHEBER_VO(OBJECT* oOwner)
    : DIALOGWINDOW(urheberTemplateRegistered(oOwner), RESOURCEID("dlgUrheber_vo"), true),
      _oFont8BoldUnderlined(ARIALFONT(8, true, true)),
      _oFont8Bold(ARIALFONT(8, true)),
      _oFont24Bold(ARIALFONT(24, true)),
      _oFont12Bold(ARIALFONT(12, true)),
      _oFont8(ARIALFONT(8, false)) {
  auto button = [&](int nId, const char* cName, const std::string& cCaption, const ::FONT& oFont) {
    auto b = std::make_unique<PUSHBUTTON>(this, RESOURCEID(nId));
    b->SETHYPERLABEL(HYPERLABEL(SYMBOL(cName), cCaption));
    b->SETFONT(oFont);
    return b;
  };
  auto text = [&](int nId, const char* cName, const char* cCaption, const ::FONT& oFont) {
    auto f = std::make_unique<FIXEDTEXT>(this, RESOURCEID(nId));
    f->SETHYPERLABEL(HYPERLABEL(SYMBOL(cName), cCaption));
    f->SETFONT(oFont);
    return f;
  };
  OCCURHEBERINTERNET = button(100, "URHEBERINTERNET", ADRHOMEPAGETEXT, _oFont8BoldUnderlined);
  OCCURHEBEREMAIL = button(102, "URHEBEREMAIL", "Email", _oFont8BoldUnderlined);
  OCCURHEBEROK = button(103, "URHEBEROK", "Weiter", _oFont8Bold);
  wieDieAufschrift(*OCCURHEBERINTERNET, OCCURHEBEREMAIL->HANDLE(), HANDLE());
  OCCTEXT1 = text(104, "TEXT1", "PROGRAMM", _oFont24Bold);
  OCCTEXT2 = text(105, "TEXT2", "Version", _oFont12Bold);
  OCCGROUPBOX1 = std::make_unique<GROUPBOX>(this, RESOURCEID(106));
  OCCGROUPBOX1->SETHYPERLABEL(HYPERLABEL(SYMBOL("GROUPBOX1"), "Urheber"));
  OCCGROUPBOX1->SETFONT(_oFont8Bold);
  OCCGROUPBOX1->SETTEXTCOLOR(COLOR::PREDEFINED(1));
  OCCFIXEDICON1 = std::make_unique<FIXEDICON>(this, RESOURCEID(107), std::nullopt, std::make_shared<ICOAPP_VO>());
  OCCFIXEDICON1->SETHYPERLABEL(HYPERLABEL(SYMBOL("FIXEDICON1")));
  const user::RECT icon = imEltern(OCCFIXEDICON1->HANDLE(), HANDLE());
  user::MoveWindow(OCCFIXEDICON1->HANDLE(), icon.left + kRahmen, icon.top + kRahmen, icon.right - icon.left,
                   icon.bottom - icon.top, user::TRUE);
  OCCTEXT5 = text(108, "TEXT5", "Anschrift", _oFont8Bold);
  OCCTEXT4 = text(109, "TEXT4", "Hinweis", _oFont8Bold);
  OCCTEXT4->SETTEXTCOLOR(COLOR::PREDEFINED(4));
  OCCMULTILINEEDIT = std::make_unique<MULTILINEEDIT>(this, RESOURCEID(110));
  OCCMULTILINEEDIT->SETHYPERLABEL(HYPERLABEL(SYMBOL("MULTILINEEDIT")));
  OCCMULTILINEEDIT->SETFONT(_oFont8);
  SETCAPTION("");
  SETICON(std::make_shared<ICOAPP_VO>());
}

DLGURHEBER_VO::~DLGURHEBER_VO() = default;

void DLGURHEBER_VO::EXPOSE(EXPOSEEVENT* e) {
  DIALOGWINDOW::EXPOSE(e);
  if (!OCCFIXEDICON1 || OCCFIXEDICON1->HANDLE() == nullptr || HANDLE() == nullptr) return;
  const user::RECT icon = imEltern(OCCFIXEDICON1->HANDLE(), HANDLE());
  gdi::HDC dc = user::GetDC(HANDLE());
  if (dc == nullptr) return;
  erhabenerRand(dc, user::RECT{icon.left - kRahmen, icon.top - kRahmen, icon.right + kRahmen, icon.bottom + kRahmen});
  user::ReleaseDC(HANDLE(), dc);
}
