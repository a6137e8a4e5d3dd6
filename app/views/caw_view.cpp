// The map-view frame: fields, control bar, read-out, profile, run, drawing frame, busy state,
// pump, cancel and the cell walk, shared by the three map views.
#include "app/views/caw_view.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "app/shell/fenster_gemeinsam.h"
#include "app/shell/dlg_msg.h"
#include "app/shell/globals.h"
#include "app/shell/resources.h"
#include "app/shell/win_shell_basis.h"
#include "app/shell/win_shell_fenster.h"
#include "app/toolform/dta_calc_tools.h"
#include "graphics/canvas/graphics.h"
#include "graphics/windows/g_trans_push_button.h"
#include "helpers/ini_file.h"
#include "helpers/men_extra.h"
#include "helpers/window.h"
#include "platform/gui/fixed_controls.h"
#include "platform/gui/status_bar.h"
#include "platform/gui/text_box.h"
#include "platform/help/help_display.h"
#include "platform/user/message.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "terrix/terrix.h"

namespace {

// The height of every bar control, and the bar height PAINT assumes when there are no controls.
constexpr int32_t kBarHeight = 20;

// Formats with a printf width and decimals, then drops the padding: (3.14159, 7, 2) gives "3.14".
std::string trimmedNumber(double v, int width, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, v);
  std::string s = buf;
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

// The leading number of a text (the count texts' numbers), 0 without one.
double leadingNumber(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// The engine's last error text, empty when it gives none.
std::string engineError() {
  char* t = nullptr;
  geterrorcode(&t);
  return t != nullptr ? std::string(t) : std::string();
}

// The global tool form, or null when there is none or it is not a DTACALCTOOLS.
DTACALCTOOLS* toolForm() { return dynamic_cast<DTACALCTOOLS*>(GOCALCTOOLS); }

OBJECT* colourObject(const std::shared_ptr<COLOR>& c) { return static_cast<OBJECT*>(c.get()); }

}  // namespace

// Registers the window under its kind's key, ticks its menu item and places it from the profile,
// then builds the bar. _ACONTROLS ends in a fixed order that other methods index by: 0 the close
// button, 1 the help button, 2 the coordinate read-out, 3 the grid count and 4 the cell count
// (cell views only).
CAWVIEW::CAWVIEW(OBJECT* oOwner, const VIEWKIND& oKind) : GCHILDAPPWINDOW(oOwner), _oKind(oKind) {
  REGISTERCHILD(this, _oKind.cKey, 1, _oKind.cName, 2);
  if (GOSHELL != nullptr)
    if (MENUEXTRA* m = GOSHELL->MENUE()) m->CHECKITEM(SYMBOL(_oKind.cMenu));
  ENABLEMAXBOX(false);
  SETICON(std::make_shared<ICOAPP_VO>());
  PROFILLADEN();

  const int32_t cw = CANVASAREA().WIDTH();
  const ::FONT oFont(0, 10, "Arial");
  // Buttons are anchored right: nDistance counts back from the canvas width, so the close button
  // starts 84 px and the help button 148 px left of the right edge.
  auto button = [&](int id, int width, int distance, const char* name) {
    auto* b = new GTRANSPUSHBUTTON(this, id, POINT(cw - distance, 2), DIMENSION(width, kBarHeight));
    b->SETHYPERLABEL(::HYPERLABEL(SYMBOL(name)));
    b->SETSHADOW(true);
    b->SETFONT(oFont);
    b->SHOW();
    _ACONTROLS.push_back({b, distance});
  };
  // Texts are anchored left at nDistance and sized to their template's width plus 4; the result is
  // the x of the next text, 4 px further on.
  auto text = [&](int id, int distance, const char* templ, const char* initial) {
    auto* t = new FIXEDTEXT(this, id, POINT(distance, 2), DIMENSION(100, kBarHeight));
    t->SETEXSTYLE(0x20);
    t->SETSTYLE(0x20D);
    t->SETFONT(oFont);
    const int32_t w = GETTEXTSIZE(t, templ).WIDTH + 4;
    t->SETSIZE(DIMENSION(w, kBarHeight));
    t->SETTEXTVALUE(initial);
    t->SHOW();
    _ACONTROLS.push_back({t, distance});
    return distance + w + 4;
  };
  button(123, 80, 84, "BUTBEENDEN");
  button(124, 60, 148, "BUTHILFE");
  int32_t x = text(125, 4, "-179.99 / -89.99", "0.00 / 0.00");
  x = text(126, x, "0000 Gitter", _oKind.lCells ? "0000" : "0");
  if (_oKind.lCells) text(127, x, "9999999 Maschen", "9999999");
}

// Each view's constructor calls this once its own part is built.
void CAWVIEW::FINISHINIT() {
  TOOLTIPNEU();
  SPRACHE();
}

// The qualified call runs this class's DESTROY; if DESTROY already ran, the null handle makes it
// return at once.
CAWVIEW::~CAWVIEW() {
  CAWVIEW::DESTROY();
  NICHTFREIGEBEN(this);
}

void CAWVIEW::DESTROY() {
  if (HANDLE() == nullptr) return;
  // The position is saved while the window still has its handle.
  PROFILSICHERN();
  for (CONTROLROW& r : _ACONTROLS) delete r.oControl;
  _ACONTROLS.clear();
  _ATEXTS = TEXTTABLE();
  REMOVECHILD(this);
  if (GOSHELL != nullptr)
    if (MENUEXTRA* m = GOSHELL->MENUE()) m->UNCHECKITEM(SYMBOL(_oKind.cMenu));
  GCHILDAPPWINDOW::DESTROY();
  FREIGEBENNACHSCHLIESSEN(this);
}

// ---- language, colours, tooltips, help

void CAWVIEW::SPRACHE() {
  // Reloads the texts: 1 is the caption, and 5 and 6 are the words after the grid and cell counts.
  // A count text keeps its number and takes the new word, so "12 Gitter" becomes 12 plus text 5;
  // an empty count text stays empty.
  _ATEXTS = GETSPRACHFILETEXT(*this);
  SETCAPTION(_ATEXTS[1]);
  SPRACHECONTROLS(*this, [](CONTROL& c, const std::string& cCaption) { c.SETTEXTVALUE(cCaption); });
  if (_ACONTROLS.size() >= 4 && !_ACONTROLS[3].oControl->TEXTVALUE().empty())
    _ACONTROLS[3].oControl->SETTEXTVALUE(
        trimmedNumber(leadingNumber(_ACONTROLS[3].oControl->TEXTVALUE()), 4, 0) + " " + _ATEXTS[5]);
  if (_ACONTROLS.size() >= 5 && !_ACONTROLS[4].oControl->TEXTVALUE().empty())
    _ACONTROLS[4].oControl->SETTEXTVALUE(
        trimmedNumber(leadingNumber(_ACONTROLS[4].oControl->TEXTVALUE()), 8, 0) + " " + _ATEXTS[6]);
}

void CAWVIEW::FARBENNEU() { PAINTNEW(); }

void CAWVIEW::TOOLTIPNEU() {
  TOOLTIPSSCHALTEN(CANVASHANDLE());
}

// Closing is refused while a run or a drawing is counted in _NLAEUFT, and when the window is
// already gone.
void CAWVIEW::BUTBEENDEN() {
  if (_NLAEUFT > 0 || HANDLE() == nullptr) return;
  ENDWINDOW();
}

// The same rule holds for a close that does not come through the close button.
bool CAWVIEW::QUERYCLOSE(EVENT& e) { return _NLAEUFT == 0 && GCHILDAPPWINDOW::QUERYCLOSE(e); }

void CAWVIEW::BUTHILFE() {
  if (GOSHELL != nullptr && GOSHELL->HELPDISPLAYOBJECT() != nullptr)
    GOSHELL->HELPDISPLAYOBJECT()->SHOW(_oKind.cHelp, SYMBOL("ALINK"));
}

// Shows the control's hyperlabel description in the shell's status bar; it does nothing without a
// control, a label or a shell.
void CAWVIEW::STATUSDESC(CONTROL* oControl) {
  if (oControl == nullptr || oControl->HYPERLABEL() == nullptr || GOSHELL == nullptr) return;
  if (auto* bar = dynamic_cast<STATUSBAR*>(GOSHELL->STATUSBAROBJECT()))
    bar->SETCONTROLTEXT(oControl->HYPERLABEL()->DESCRIPTION);
}

// ---- events

intptr_t CAWVIEW::DISPATCH(EVENT& e) {
  const intptr_t result = GCHILDAPPWINDOW::DISPATCH(e);
  // A notification for the same control id as the last one, in any window of this kind, changes
  // nothing.
  if (e.MESSAGE == user::WM_NOTIFY && uint32_t(e.WPARAM) != *_oKind.pLastNotify) {
    *_oKind.pLastNotify = uint32_t(e.WPARAM);
    // the bar's control under the cursor; where the window found there is none of them (the
    // offscreen desktop stacks the program's windows at one place, so the point can name a
    // control of another window), the bar's control that sent the notification
    user::POINT p{};
    const user::HWND h = user::GetCursorPos(&p) ? user::WindowFromPoint(p) : nullptr;
    CONTROL* under = h != nullptr ? dynamic_cast<CONTROL*>(GUIWINDOW::OBJECTOFHANDLE(h)) : nullptr;
    CONTROL* c = nullptr;
    // the control under the cursor counts only when it is one of this bar's
    for (const CONTROLROW& r : _ACONTROLS)
      if (r.oControl == under) c = under;
    for (const CONTROLROW& r : _ACONTROLS)
      if (c == nullptr && user::GetDlgCtrlID(r.oControl->HANDLE()) == int(e.WPARAM)) c = r.oControl;
    STATUSDESC(c);
  } else if (_oKind.lCells && e.MESSAGE == user::WM_TIMER && e.WPARAM == 1) {
    // Timer 1, which a run or a drawing sets at 333 ms for cell views only, blinks the form's icon
    // button. Phase 2 shows it and moves to 1; any other phase hides it and moves to 2, so a full
    // blink takes 666 ms.
    DTACALCTOOLS* form = toolForm();
    if (form == nullptr || form->OCCBUTICON == nullptr) return result;
    if (*_oKind.pBlink == 2) {
      form->OCCBUTICON->SHOW();
      *_oKind.pBlink = 1;
    } else {
      form->OCCBUTICON->HIDE();
      *_oKind.pBlink = 2;
    }
  }
  return result;
}

// The inverse of the world mapping that PAINT stores for its own graphics: with west at -10 and 20
// px per degree, x=100 reads -5.00. The text is empty until a drawing has set positive scales, and
// the results are clamped to the world.
std::string CAWVIEW::POSITIONTEXT(int32_t x, int32_t y) const {
  if (!(_FSCALEX > 0) || !(_FSCALEY > 0)) return {};
  const double lon = std::clamp(_FWEST + x / _FSCALEX, -180.0, 180.0);
  const double lat = std::clamp(_FSOUTH + (y - _NBOTTOMBAND) / _FSCALEY, -90.0, 90.0);
  return trimmedNumber(lon, 7, 2) + " / " + trimmedNumber(lat, 7, 2);
}

void CAWVIEW::MOUSEMOVE(MOUSEEVENT& e) {
  GCHILDAPPWINDOW::MOUSEMOVE(e);
  const POINT p = e.POSITION();
  const std::string t = POSITIONTEXT(p.X, p.Y);
  // The read-out changes only when the text does, and the last text is shared by every window of
  // the kind.
  if (t.empty() || t == *_oKind.pLastCoord || _ACONTROLS.size() < 3) return;
  *_oKind.pLastCoord = t;
  _ACONTROLS[2].oControl->SETTEXTVALUE(t);
}

void CAWVIEW::EXPOSE(EXPOSEEVENT* e) {
  GCHILDAPPWINDOW::EXPOSE(e);
  // Nothing is moved while _LSIZING is set.
  if (!ISVISIBLE() || _LSIZING) return;
  const int32_t cw = CANVASAREA().WIDTH();
  // the first two controls keep their distance from the right edge, the rest from the left
  for (std::size_t n = 0; n < _ACONTROLS.size(); ++n)
    _ACONTROLS[n].oControl->SETORIGIN(POINT(n < 2 ? cw - _ACONTROLS[n].nDistance : _ACONTROLS[n].nDistance, 2));
}

void CAWVIEW::RESIZE(RESIZEEVENT& e) {
  GCHILDAPPWINDOW::RESIZE(e);
  if (!ISVISIBLE()) return;
  DIMENSION s = SIZE();
  // A window lower than 300 px is set to 300 and, if its bottom would then pass the screen's,
  // moved up to end there; the width test is skipped this time.
  if (s.HEIGHT < 300) {
    SETSIZE(DIMENSION(s.WIDTH, 300));
    const int32_t screen = user::GetSystemMetrics(user::SM_CYSCREEN);
    const POINT o = ORIGIN();
    if (screen - o.Y - 300 < 0) SETORIGIN(POINT(o.X, screen - 300));
    return;
  }
  // The smallest width fits the frame (window width minus canvas width), every control and 4 px
  // around each.
  int32_t m = s.WIDTH - CANVASAREA().WIDTH() + 4;
  for (const CONTROLROW& r : _ACONTROLS) m += r.oControl->SIZE().WIDTH + 4;
  if (m > s.WIDTH) SETSIZE(DIMENSION(m, s.HEIGHT));
}

// ---- lock

void CAWVIEW::CONTROLSAUSSCHALTEN() {
  // Locks the form's controls, then unlocks only this kind's Stop button, so a running POLY or
  // SHIFT drawing can still be stopped. The view's caption close and the window itself are
  // disabled too.
  if (DTACALCTOOLS* form = toolForm()) {
    form->CONTROLSAUSSCHALTEN();
    const std::string k = _oKind.cKey;
    if (k == "POLY" && form->OCCBUTPOLYSTOP != nullptr) form->OCCBUTPOLYSTOP->ENABLE();
    if (k == "SHIFT" && form->OCCBUTSHIFTSTOP != nullptr) form->OCCBUTSHIFTSTOP->ENABLE();
  }
  DISABLECAPTIONEXIT(this);
  DISABLE();
}

void CAWVIEW::CONTROLSEINSCHALTEN() {
  // Undoes CONTROLSAUSSCHALTEN: the form, the caption close and the window are enabled again.
  if (DTACALCTOOLS* form = toolForm()) form->CONTROLSEINSCHALTEN();
  ENABLECAPTIONEXIT(this);
  ENABLE();
}

// ---- profile

std::string CAWVIEW::POSITIONSTRING(int32_t x, int32_t y, int32_t w, int32_t h) {
  std::string s;
  for (int32_t v : {x, y, w, h}) {
    // Each value becomes five characters, so only -9999..99999 fit: a negative as "-" and four
    // digits, any other as five digits. (50, -20, 500, 500) gives "00050-00200050000500".
    v = std::clamp(v, -9999, 99999);
    char buf[8];
    if (v < 0) std::snprintf(buf, sizeof buf, "-%04d", -v);
    else std::snprintf(buf, sizeof buf, "%05d", v);
    s += buf;
  }
  return s;
}

void CAWVIEW::PROFILLADEN() {
  // The profile string holds four five-character fields as POSITIONSTRING writes them; the
  // defaults 50, 50, 500, 500 apply only when it is empty.
  const std::string s = GETINISTRING(_oKind.cSection, "Ansicht", GCPFADUSER + "tesselmar.ini");
  int32_t v[4] = {50, 50, 500, 500};
  if (!s.empty()) {
    for (int n = 0; n < 4; ++n) {
      // a field past the end of a short string reads as 0, and each value is brought into the
      // 16-bit range
      const std::string f = std::size_t(n * 5) < s.size() ? s.substr(n * 5, 5) : std::string();
      v[n] = static_cast<int16_t>(std::clamp(std::strtol(f.c_str(), nullptr, 10), -32768L, 32767L));
    }
  }
  FENAUFFENPOSITIONIEREN(this, v[0], v[1], v[2], v[3]);
}

void CAWVIEW::PROFILSICHERN() {
  // A minimised window's position is not saved.
  if (ISICONIC()) return;
  const POINT o = ORIGIN();
  const DIMENSION s = SIZE();
  WRITEINISTRING(_oKind.cSection, "Ansicht", POSITIONSTRING(o.X, o.Y, s.WIDTH, s.HEIGHT), GCPFADUSER + "tesselmar.ini");
}

// ---- the run

namespace {
// Counts a run of the view for as long as it is under way.
struct RUN {
  // Raises the counter for the object's scope and lowers it on every way out, returns included; a
  // nonzero count blocks BUTBEENDEN and QUERYCLOSE.
  explicit RUN(int32_t& n) : n_(n) { ++n_; }
  ~RUN() { --n_; }
  RUN(const RUN&) = delete;
  RUN& operator=(const RUN&) = delete;
  int32_t& n_;
};
}  // namespace

void CAWVIEW::AKTUALISIEREN(const std::string& cFile) {
  // Nothing runs while any run or cell drawing holds the global busy flag.
  if (GLBUSY) return;
  // the question box and the engine's calls let messages through: the view stays until the end
  const RUN running(_NLAEUFT);
  // The same file again asks first. A cancelled drawing sets _CLASTFILE to "XXX", so the next
  // start with that file goes ahead without the question.
  if (cFile == _CLASTFILE &&
      TEXTBOX(nullptr, GCTITEL, _ATEXTS[_oKind.nQuestion], BOXYESNO | BOXICONQUESTION).SHOW() != BOXREPLYYES)
    return;
  _CLASTFILE = cFile;
  // An empty path reads nothing and redraws with the list already held.
  if (cFile.empty()) {
    _LCANCELLED = false;
    PAINTNEW();
    return;
  }
  const bool lCells = _oKind.lCells;
  GLBUSY = true;
  // the Stop buttons work from now on: a Stop pressed during the read ends the drawing that
  // follows, one pressed before this run does not
  if (lCells) GLABBRUCH = false;
  seteventloop(1);
  // the blink timer, for cell views only
  if (lCells) user::SetTimer(HANDLE(), 1, 333);
  CONTROLSAUSSCHALTEN();

  uint16_t nCount = 0;
  int32_t nForm = 0;
  // Form 0 is tried first. Only the grid view, which needs no cells, tries form 1 when that fails,
  // and the form that worked is used for the read.
  bool lOk = getntvgridcount(cFile.c_str(), 0, &nCount) != 0;
  if (!lOk && !lCells) {
    nForm = 1;
    lOk = getntvgridcount(cFile.c_str(), 1, &nCount) != 0;
  }
  std::string cError;
  if (!lOk) {
    cError = engineError();
  } else {
    // Six values per sub-grid and at least one row, so the buffer has storage even when the count
    // is 0.
    std::vector<double> aBuffer(std::size_t(std::max<uint16_t>(nCount, 1)) * 6, 0.0);
    double aExtent[4] = {0, 0, 0, 0};
    uint16_t nDelivered = 0;
    lOk = getntvgridarray(cFile.c_str(), nForm, 0, aBuffer.data(), aExtent, 0, nCount, &nDelivered) != 0;
    if (lOk) {
      // never more rows than the buffer holds
      nDelivered = std::min(nDelivered, nCount);
      std::vector<GRIDROW> aList;
      // Row 0 is the whole extent with no cell steps, and the sub-grids follow. Only cell views
      // keep their steps, so HASCELLS is false for every row of the grid view.
      aList.push_back({aExtent[0], aExtent[1], aExtent[2], aExtent[3], 0, 0});
      for (std::size_t j = 0; j < nDelivered; ++j) {
        const double* r = &aBuffer[j * 6];
        aList.push_back({r[0], r[1], r[2], r[3], lCells ? r[4] : 0.0, lCells ? r[5] : 0.0});
      }
      // the list and its file change together
      _AGRIDLIST = std::move(aList);
      _CFILE = cFile;
    } else {
      cError = engineError();
    }
  }
  if (!lOk && GOMSG != nullptr) GOMSG->MELDUNGFEHLER(cFile + ":\r\n" + cError);

  // Writes the two report lines to the form's protocol, with a blank line after, and shows the
  // file's line as a success.
  auto report = [&] {
    DTACALCTOOLS* form = toolForm();
    const std::string cLine = ERSETZEERSTES(_ATEXTS[3], cFile);
    if (form != nullptr) {
      form->SCHREIBEPROTO(_ATEXTS[2] + "\r\n");
      form->SCHREIBEPROTO(cLine + "\r\n\r\n");
    }
    if (GOMSG != nullptr) GOMSG->MELDUNGERFOLG(cLine);
  };
  // The grid view draws inside the run; on a failure, text 4 follows the error as a second error.
  if (!lCells) {
    if (lOk) {
      PAINTNEW();
      report();
    } else if (GOMSG != nullptr) {
      GOMSG->MELDUNGFEHLER(_ATEXTS[4], "SystemHand", false);
    }
    CONTROLSEINSCHALTEN();
    seteventloop(0);
    GLBUSY = false;
    return;
  }
  // Cell views unlock and clear the busy flag before drawing, because PAINT returns early while
  // busy and sets both again for its own walk. _LRUNDRAWING tells PAINT that this drawing belongs
  // to the run, so a Stop pressed during the read is kept.
  CONTROLSEINSCHALTEN();
  seteventloop(0);
  user::KillTimer(HANDLE(), 1);
  GLBUSY = false;
  if (!lOk) return;
  _LCANCELLED = false;
  _CDRAWERROR.reset();
  _LRUNDRAWING = true;
  PAINTNEW();
  _LRUNDRAWING = false;  // also when the window drew nothing
  // An error opening the file outranks a cancel, and a success is reported only when neither
  // happened.
  if (_CDRAWERROR) {
    if (GOMSG != nullptr) GOMSG->MELDUNGFEHLER(cFile + ":\r\n" + *_CDRAWERROR);
  } else if (!_LCANCELLED) {
    report();
  } else if (GOMSG != nullptr) {
    GOMSG->MELDUNGFEHLER(_ATEXTS[4], "SystemHand", false);
  }
}

// ---- the drawing frame

void CAWVIEW::PAINT(GRAPHICS* oGraphics) {
  const bool lCells = _oKind.lCells;
  // A cell view does not draw while busy, and that includes repaints that reach it through another
  // run's pumped events.
  if (lCells && GLBUSY) return;
  const RUN running(_NLAEUFT);  // a cell walk lets messages through
  if (lCells) {
    // a stop asked for before this drawing began is not for it, unless its run began before
    _LCANCELLED = false;
    if (!std::exchange(_LRUNDRAWING, false)) GLABBRUCH = false;
  }
  // Without a graphics argument the window's own is used; only that one stores the frame for the
  // read-out and writes the count texts.
  GRAPHICS& g = oGraphics != nullptr ? *oGraphics : *_OGRAPHICS;
  const bool lOwn = &g == _OGRAPHICS;
  const int32_t nTyp = g.GETDEVICETYPE();
  if (nTyp == 1) {
    g.SETBACKGROUNDCOLOR(15);
    if (PRINTERLINEWIDTH() > 0) g.SETLINEWIDTH(PRINTERLINEWIDTH());
    g.PAINTFRAMECANVAS();
  } else if (nTyp == 2) {
    g.SETBACKGROUNDCOLOR(colourObject(GAFARBEN[3]));
    g.PAINTERASECANVAS();
  } else {
    g.SETBACKGROUNDCOLOR(colourObject(GAFARBEN[3]));
    g.SETGRADIENTCOLOR(colourObject(GAFARBEN[4]));
    g.PAINTSPOTCANVAS(GNGRADIENT, GNGRADDIR);
  }
  // An invisible window gets only its background.
  if (!ISVISIBLE()) return;

  const bool lList = !_AGRIDLIST.empty();
  bool lOwnBusy = false;
  // A cell walk with a list takes the busy flag, the blink timer and the lock itself, and gives
  // them back at the end.
  if (lCells && lList) {
    GLBUSY = true;
    lOwnBusy = true;
    user::SetTimer(HANDLE(), 1, 333);
    CONTROLSAUSSCHALTEN();
  }
  // on a window the map goes into its backing picture, each shape once; the window shows the
  // columns drawn so far at every pass of the event loop, and the rest when the map is done
  std::optional<HELDDRAWING> held(std::in_place, g);

  MAPFRAME f;
  if (lList) {
    const GRIDROW& r = _AGRIDLIST.front();
    f.fSouth = r.fSouth, f.fNorth = r.fNorth, f.fEast = r.fEast, f.fWest = r.fWest;
    // The extent widens by 1.5% of its span on each side: south 40 and north 60 become 39.7 and
    // 60.3.
    double d = (f.fNorth - f.fSouth) * 0.015;
    f.fSouth -= d, f.fNorth += d;
    d = (f.fEast - f.fWest) * 0.015;
    f.fWest -= d, f.fEast += d;
    const double sx = f.fEast - f.fWest, sy = f.fNorth - f.fSouth;
    // an extent without area, or not finite, maps the whole world
    if (!std::isfinite(sx) || !std::isfinite(sy) || !(sx > 0) || !(sy > 0)) f = MAPFRAME();
  }
  f.nBar = _ACONTROLS.empty() ? kBarHeight : _ACONTROLS[0].oControl->SIZE().HEIGHT;
  _oFrame = f;
  // PAINTBAND reads nBar from _oFrame, so the frame is stored before the call; its result is the
  // band kept clear below the map.
  _oFrame.nBand = PAINTBAND(g, lList);
  f = _oFrame;
  // Pixels per degree are the full width over the longitude span and the height less the band over
  // the latitude span, so 600 px over 20.6° gives about 29.1. The origin puts the west edge at x 0
  // and the south edge at the band's top.
  f.fScaleX = g.GETDEVICEWIDTH() / (f.fEast - f.fWest);
  f.fScaleY = (g.GETDEVICEHEIGHT() - f.nBand) / (f.fNorth - f.fSouth);
  _oFrame = f;
  g.SETWORLDSYSTEM(f.fScaleX, f.fScaleY);
  g.SETWORLDORIGIN((0 - f.fWest) * f.fScaleX, (0 - f.fSouth) * f.fScaleY + f.nBand);
  if (lOwn) {
    _FWEST = f.fWest, _FEAST = f.fEast, _FSOUTH = f.fSouth, _FNORTH = f.fNorth;
    _FSCALEX = f.fScaleX, _FSCALEY = f.fScaleY;
    _NBOTTOMBAND = f.nBand;
  }

  // WALKCELLS adds one for each valid cell it draws.
  _NCELLS = 0;
  if (lList) {
    if (lCells) {
      _LINVALID = false;
      // The engine reads cells from the opened binary file during PAINTMAP and releases it
      // afterwards. A failed open leaves an error that AKTUALISIEREN shows, and no map is drawn.
      // Outlines are skipped after a Stop.
      _LFILEOPEN = setntvbinaryfile(_CFILE.c_str()) != 0;
      if (!_LFILEOPEN) _CDRAWERROR = engineError();
      setntvpolyvalid(1);
      if (_LFILEOPEN) PAINTMAP(g);
      setntvbinaryfile(nullptr);
      if (!GLABBRUCH) PAINTOUTLINES(g);
    } else {
      PAINTMAP(g);
    }
  }

  // Ending the held drawing shows the rest of the map before the counts and the unlock.
  held.reset();
  if (lOwn) SETCOUNTTEXTS(_NCELLS);
  if (lOwnBusy) {
    CONTROLSEINSCHALTEN();
    user::KillTimer(HANDLE(), 1);
  }
  if (lCells) {
    // A Stop is used up here: the view is marked cancelled, and _CLASTFILE is set so that the next
    // start with the same file asks nothing.
    if (GLABBRUCH) {
      GLABBRUCH = false;
      _LCANCELLED = true;
      _CLASTFILE = "XXX";
    }
    GLBUSY = false;
  }
}

void CAWVIEW::SETCOUNTTEXTS(int64_t nCells) {
  // The grid count leaves out row 0; non-cell views ignore nCells.
  const std::size_t n = _AGRIDLIST.empty() ? 0 : _AGRIDLIST.size() - 1;
  if (_ACONTROLS.size() >= 4) _ACONTROLS[3].oControl->SETTEXTVALUE(std::to_string(n) + " " + _ATEXTS[5]);
  if (_oKind.lCells && _ACONTROLS.size() >= 5)
    _ACONTROLS[4].oControl->SETTEXTVALUE(std::to_string(nCells) + " " + _ATEXTS[6]);
}

void CAWVIEW::PAINTOUTLINES(GRAPHICS& g) {
  // Every sub-grid's outline in line colour 4, with row 0 left out.
  g.SETLINECOLOR(4);
  for (std::size_t k = 1; k < _AGRIDLIST.size(); ++k) {
    const GRIDROW& r = _AGRIDLIST[k];
    g.PAINTRECTANGLEALIGNED(r.fWest, r.fSouth, r.fEast, r.fNorth, 0);
  }
}

// Cells exist only with positive finite steps and finite spans; NaN fails every comparison.
bool CAWVIEW::HASCELLS(const GRIDROW& r) {
  return std::isfinite(r.fDLat) && std::isfinite(r.fDLon) && r.fDLat > 0 && r.fDLon > 0 &&
         std::isfinite(r.fNorth - r.fSouth) && std::isfinite(r.fEast - r.fWest);
}

void CAWVIEW::WALKCELLS(GRAPHICS& g, const std::function<void(std::size_t, const GRIDROW&)>& fGrid,
                        const std::function<void(const GRIDROW&, double, double, double, double)>& fCell,
                        const std::function<void(const GRIDROW&)>& fNested) {
  bool lPumped = false;
  std::chrono::steady_clock::time_point tPump;
  // fGrid sees every sub-grid, also those without cells.
  for (std::size_t k = 1; k < _AGRIDLIST.size(); ++k) {
    const GRIDROW r = _AGRIDLIST[k];
    fGrid(k, r);
    if (!HASCELLS(r)) continue;
    bool lNested = false;
    // A sub-grid wholly inside an earlier one goes to fNested in one piece, but only while no cell
    // so far was invalid; after the first invalid cell, every later sub-grid is walked cell by
    // cell.
    for (std::size_t j = 1; j < k && !_LINVALID; ++j) {
      const GRIDROW& o = _AGRIDLIST[j];
      if (r.fSouth >= o.fSouth && r.fNorth <= o.fNorth && r.fWest >= o.fWest && r.fEast <= o.fEast) {
        lNested = true;
        break;
      }
    }
    if (lNested) {
      fNested(r);
      continue;
    }
    // Columns and rows count the span in steps, rounded: a span of 1° with steps of 0.25° gives 4,
    // and their centres lie 0.125, 0.375, 0.625 and 0.875 past the west or south edge.
    const int64_t nLon = static_cast<int64_t>(std::fabs(r.fEast - r.fWest) / r.fDLon + 0.5);
    const int64_t nLat = static_cast<int64_t>(std::fabs(r.fNorth - r.fSouth) / r.fDLat + 0.5);
    for (int64_t j = 1; j <= nLon; ++j) {
      // one pass of the event loop before a column: the Stop button, the blink and repaints of
      // other windows get through; a pass costs as much as drawing many columns, so passes come
      // at most every 25 ms (the cancel test still comes before every column)
      const auto now = std::chrono::steady_clock::now();
      if (!lPumped || now - tPump >= std::chrono::milliseconds(25)) {
        g.SHOWHELDDRAWING();
        user::PumpEvents();
        tPump = std::chrono::steady_clock::now();
        lPumped = true;
      }
      if (GLABBRUCH) break;
      const double lon = r.fWest + double(j) * r.fDLon - 0.5 * r.fDLon;
      for (int64_t i = 1; i <= nLat; ++i) {
        const double lat = r.fSouth + double(i) * r.fDLat - 0.5 * r.fDLat;
        double lonOut = 0, latOut = 0;
        // a nonzero result is a valid transformation, drawn and counted; a zero marks the list
        // invalid for the nesting test
        if (coordtrans4(lon, lat, 6, 208, &lonOut, &latOut, 6, 209, 0) != 0) {
          fCell(r, lon, lat, lonOut, latOut);
          ++_NCELLS;
        } else {
          _LINVALID = true;
        }
      }
    }
    // a Stop also ends the loop over sub-grids
    if (GLABBRUCH) break;
  }
}

uint32_t CAWVIEW::RAMPCOLOR(double s, double t0, double d) {
  auto rgb = [](int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); };
  // Below t0, and on NaN, the ramp is blue; without a positive finite d, and from three thirds up,
  // it is red. Within each third v runs 0..255: t0 0, d 1 and s 1.5 give third 1 and v 127, so (0,
  // 255, 128).
  if (!(s >= t0)) return rgb(0, 0, 255);
  if (!(d > 0) || !std::isfinite(d)) return rgb(255, 0, 0);
  const double x = (s - t0) / d;
  if (!(x < 3.0)) return rgb(255, 0, 0);
  const int third = static_cast<int>(x);
  const int v = std::clamp(static_cast<int>((x - third) * 255.0), 0, 255);
  if (third == 0) return rgb(0, v, 255);
  if (third == 1) return rgb(0, 255, 255 - v);
  return rgb(v, 255 - v, 0);
}

// ---- the creation table

#include "app/views/caw_views.h"

// Hands the three map-view keys and their makers to fSet; each maker creates its view with no
// owner.
void MAPVIEWCLASSES(const std::function<void(const std::string&, std::function<GUIWINDOW*()>)>& fSet) {
  fSet("GITTER", [] { return static_cast<GUIWINDOW*>(new CAWGITTER(nullptr)); });
  fSet("POLY", [] { return static_cast<GUIWINDOW*>(new CAWPOLY(nullptr)); });
  fSet("SHIFT", [] { return static_cast<GUIWINDOW*>(new CAWSHIFT(nullptr)); });
}
