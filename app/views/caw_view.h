#pragma once
// CAWVIEW: the one frame of the three map views (CAWGITTER, CAWPOLY, CAWSHIFT). It holds the
// view's fields, builds the control bar, shows the longitude/latitude under the mouse, saves and
// restores the window position, runs a file (AKTUALISIEREN: reads the Grid list through the
// engine, repaints, reports) and gives the drawings their frame: background by surface, extent
// with margins, bottom band, scale, world system, count texts, and, for the cell maps, the busy
// state, the one-pass pump per column, the cancel test and the cell walk. A view adds only its
// picture (PAINTMAP) and its row of constants (VIEWKIND).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/sprache.h"
#include "graphics/windows/g_child_app_window.h"

class GRAPHICS;
class FIXEDTEXT;
class GTRANSPUSHBUTTON;
class CONTROL;

// What tells one view from the others.
struct VIEWKIND {
  const char* cKey;        // registry key "GITTER", ...
  const char* cName;       // window name "tsm_Grids", ...
  const char* cMenu;       // Windows-menu item
  const char* cSection;    // INI section of the position
  const char* cHelp;       // help A-keyword
  bool lCells;             // validity and shift map: cell count, busy blink, own busy state
  int nQuestion;           // text number of the repeat question
  // Per class: the last WM_NOTIFY wParam, the last coordinate text, the blink state.
  uint32_t* pLastNotify;
  std::string* pLastCoord;
  uint8_t* pBlink;
};

// One sub-grid (or the extent row) of the Grid list, degrees.
struct GRIDROW {
  double fSouth = 0, fNorth = 0, fEast = 0, fWest = 0, fDLat = 0, fDLon = 0;
};

// What one drawing computed for its canvas: the mapped extent (the whole world by default), the
// control bar's height, the bottom band and the factors.
struct MAPFRAME {
  double fSouth = -90.0, fNorth = 90.0, fEast = 180.0, fWest = -180.0;
  int32_t nBar = 0, nBand = 0;
  double fScaleX = 0, fScaleY = 0;
};

class CAWVIEW : public GCHILDAPPWINDOW {
 public:
  CAWVIEW(OBJECT* oOwner, const VIEWKIND& oKind);
  ~CAWVIEW() override;
  const char* CLASSNAME() const override { return "CAWVIEW"; }

  // ---- fields
  TEXTTABLE _ATEXTS;
  struct CONTROLROW {
    CONTROL* oControl = nullptr;
    int32_t nDistance = 0;
  };
  std::vector<CONTROLROW> _ACONTROLS;
  // Row 0 the extent, rows 1.. the sub-grids; empty before the first successful read.
  std::vector<GRIDROW> _AGRIDLIST;
  std::string _CFILE;      // the file of _AGRIDLIST
  std::string _CLASTFILE;  // the file of the last run, for the repeat question
  double _FWEST = 0, _FEAST = 0, _FSOUTH = 0, _FNORTH = 0, _FSCALEX = 0, _FSCALEY = 0;
  bool _LCANCELLED = false;
  int32_t _NBOTTOMBAND = 0;

  // ---- operations
  // The end of the construction, which the view classes call last (the language sections are
  // named after the view's own class).
  void FINISHINIT();
  void AKTUALISIEREN(const std::string& cFile);
  // Draws the whole map on the canvas (the window's own when null).
  void PAINT(GRAPHICS* oGraphics);
  void PAINT() override { PAINT(nullptr); }
  void SPRACHE();
  void FARBENNEU();
  void TOOLTIPNEU();
  // Closes the view, unless it is running (reading its file or drawing its cells): a window is
  // destroyed only after its run has returned.
  void BUTBEENDEN();
  bool QUERYCLOSE(EVENT& e) override;
  void BUTHILFE();
  bool ISPAINTED() const { return !_AGRIDLIST.empty(); }
  void STATUSDESC(CONTROL* oControl);
  void CONTROLSAUSSCHALTEN();
  void CONTROLSEINSCHALTEN();
  void PROFILLADEN();
  void PROFILSICHERN();
  intptr_t DISPATCH(EVENT& e) override;
  void MOUSEMOVE(MOUSEEVENT& e) override;
  void EXPOSE(EXPOSEEVENT* e) override;
  void RESIZE(RESIZEEVENT& e) override;
  void DESTROY() override;

  const VIEWKIND& KIND() const { return _oKind; }
  // The coordinate text of a canvas position under the fields as they stand ("" before the
  // first drawing).
  std::string POSITIONTEXT(int32_t x, int32_t y) const;

  // The ramp colour (0x00RRGGBB) of a value in [t0, t3] split into three thirds of length d.
  static uint32_t RAMPCOLOR(double s, double t0, double d);
  // The five-characters-per-value position string of the INI file.
  static std::string POSITIONSTRING(int32_t x, int32_t y, int32_t w, int32_t h);

 protected:
  // The picture of the view on a canvas whose world system is the map's; runs only for a
  // non-empty Grid list (for the cell maps with the engine's file selected).
  virtual void PAINTMAP(GRAPHICS& g) = 0;
  // The bottom band of this drawing (_oFrame.nBar by default); the shift map draws its legend here.
  virtual int32_t PAINTBAND(GRAPHICS& g, bool lList) { (void)g; (void)lList; return _oFrame.nBar; }
  // The pen width of everything drawn on a printer page (0: the canvas's own).
  virtual int32_t PRINTERLINEWIDTH() const { return 0; }
  // The cell walk of a cell map on the canvas g: fGrid(k, grid) for every sub-grid k in list
  // order; a sub-grid with cells inside an earlier one (while no cell was invalid) goes to
  // fNested; the others are walked column by column from the west (a cancel test before each
  // column, after a pump pass when 25 ms have passed since the last; the window shows the columns
  // drawn so far before each pass), each column from the south, and fCell(grid, lon, lat, lonOut,
  // latOut) gets every cell centre the engine transforms validly (counted in _NCELLS).
  void WALKCELLS(GRAPHICS& g, const std::function<void(std::size_t, const GRIDROW&)>& fGrid,
                 const std::function<void(const GRIDROW&, double, double, double, double)>& fCell,
                 const std::function<void(const GRIDROW&)>& fNested);
  // Whether a sub-grid's increments and spans allow cells.
  static bool HASCELLS(const GRIDROW& r);
  // The outlines of every sub-grid in colour 4.
  void PAINTOUTLINES(GRAPHICS& g);

  MAPFRAME _oFrame;         // the current drawing's frame
  int32_t _NLAEUFT = 0;     // runs under way (a drawing may run inside a read)
  bool _LRUNDRAWING = false;  // the next drawing is the one of a run: it keeps the run's Stop
  int64_t _NCELLS = 0;      // cells drawn by the current drawing
  bool _LINVALID = false;   // the current drawing met an invalid cell
  bool _LFILEOPEN = true;   // the engine took the current drawing's file
  // The engine's text when a drawing of the run could not select the file.
  std::optional<std::string> _CDRAWERROR;

 private:
  void SETCOUNTTEXTS(int64_t nCells);
  const VIEWKIND& _oKind;
};

// The entries of the three map views for the tool form's creation table.
void MAPVIEWCLASSES(const std::function<void(const std::string&, std::function<GUIWINDOW*()>)>& fSet);
