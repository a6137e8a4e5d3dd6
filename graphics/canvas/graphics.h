#pragma once
// GRAPHICS: the drawing canvas of one surface. Its drawing state (colours, pen, fill, font,
// marker, world transform, clip rectangle, the backing bitmap of a screen window that every drawing
// is mirrored into) is its base CANVASSTATE (graphics/canvas/canvas_state.h), which is all the
// drawing objects see of it. Every painting call builds a drawing object that the surface draws
// (graphics/canvas/object_shape.h).
//
// This header is the table of contents of the canvas: one section per module, each defined in a
// source file of its own (named at the section):
//   graphics.cpp            construction, drawing area, backing bitmap, device values
//   graphics_colors.cpp     colour conversions
//   graphics_anchor.cpp     anchor points
//   graphics_world.cpp      world coordinates and device queries
//   graphics_state.cpp      the setters and the font builder
//   graphics_images.cpp     picture files and pictures
//   graphics_text.cpp, graphics_marks.cpp, graphics_gradients.cpp, graphics_areas.cpp,
//   graphics_control.cpp    painting: texts, markers, splines, gradients, control pictures
//   graphics_shapes.cpp     painting: shapes, lines, points, Bezier curves
// The chart and fractal methods get a section of their own here with their sources in
// graphics/charts/, the shapefile methods one with their sources in graphics/shapefile/; their
// drawing objects include canvas_state.h like the canvas's own, not this header.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/surface.h"
#include "platform/gdi/types.h"
#include "platform/gui/color.h"
#include "platform/gui/point.h"
#include "platform/sys/usual.h"

class GUIWINDOW;

// What the canvas knows of its shapefile registry (SHAPEHANDLE of the shapefile maps): the
// canvas owns it and destroys it with itself.
class SHAPEREGISTRY : public OBJECT {
 public:
  virtual void DESTROY() = 0;
};

// The run-time level (20, 25, 26, 27 or 28), set once by INITFUNCTION.
extern uint16_t GWRUNTIMEVERSION;
// The start-up hook of the graphics library.
void INITFUNCTION();
// The run-time level from the run-time's version text; also stored in GWRUNTIMEVERSION.
uint16_t GETVOVERSION();
// The level a version text names: the first of "2.0", "2.5", "2.6", "2.7", "2.8" it contains,
// 27 when it contains none.
uint16_t RUNTIMELEVELOF(const std::string& versionText);
// The version number of the graphics library, 12.05.
double GETGRAPHICSVERSION();

class GRAPHICS : public CANVASSTATE {
 public:
  GRAPHICS() = default;
  // The construction forms, told by the number of arguments.
  explicit GRAPHICS(SURFACE* surface) { INIT(surface); }
  GRAPHICS(SURFACE* surface, USUAL width, USUAL height) { INIT(surface, width, height); }
  GRAPHICS(SURFACE* surface, USUAL x, USUAL y, USUAL width, USUAL height) {
    INIT(surface, x, y, width, height);
  }
  ~GRAPHICS() override { DESTROY(); }
  GRAPHICS(const GRAPHICS&) = delete;
  GRAPHICS& operator=(const GRAPHICS&) = delete;
  const char* CLASSNAME() const override { return "GRAPHICS"; }

  // ---- construction, drawing area, backing bitmap (graphics.cpp)
  GRAPHICS& INIT(SURFACE* surface);
  GRAPHICS& INIT(SURFACE* surface, USUAL a);
  GRAPHICS& INIT(SURFACE* surface, USUAL width, USUAL height);
  GRAPHICS& INIT(SURFACE* surface, USUAL a, USUAL b, USUAL c);
  GRAPHICS& INIT(SURFACE* surface, USUAL x, USUAL y, USUAL width, USUAL height);
  GRAPHICS& DESTROY();
  GRAPHICS& INTERNSETDEVPAR();
  GRAPHICS& INTERNREFRESH(const BOUNDINGBOX& box);
  GRAPHICS& INTERNGENREFRESHBMP();
  GRAPHICS& INTERNGETDEVVALUES();
  GRAPHICS& INTERNFREEREFRESHBMP();
  GRAPHICS& INTERNFREESAVEDBMP();

  // ---- held drawing (graphics.cpp)
  // A long drawing on a window draws each shape twice, on the window and into its backing bitmap.
  // While a hold is open, the shapes that can tell exactly which pixels they draw (rectangles of
  // the copy pen) are drawn into the backing bitmap only, and those boxes are copied to the window
  // later, through the window's clip: by SHOWHELDDRAWING (the drawing calls it where it lets the
  // application run, so the picture is shown as it grows), before anything else is drawn on the
  // window or copied to it, before the backing bitmap is freed, and when the last hold ends. The
  // window then shows the same pixels as if every shape had been drawn on it. Holds nest; on other
  // surfaces, and on a window without a backing bitmap, a hold changes nothing.
  GRAPHICS& BEGINHELDDRAWING();
  GRAPHICS& SHOWHELDDRAWING();
  GRAPHICS& ENDHELDDRAWING();

  // ---- colours (graphics_colors.cpp)
  int32_t SETCOLORCODE(int red, int green, int blue);
  GRAPHICS& SETBLACKANDWHITE(USUAL on = NIL);
  uint32_t CHANGENUM2RGB(int64_t number) const;
  uint32_t CHANGENUM2BGR(int64_t number) const;
  uint32_t CHANGECOLOR2RGB(const COLOR& colour) const;
  uint32_t CHANGECOLOR2BGR(const COLOR& colour) const;
  COLOR CHANGERGB2COLOR(uint32_t value) const;
  uint32_t CHANGERGB2INVERT(uint32_t value) const;
  uint32_t CHANGERGB2GRAY(uint32_t value) const;
  uint16_t CHANGERGB2NUM(uint32_t value) const;

  // ---- anchor points (graphics_anchor.cpp; the conversions themselves are the state's)
  GRAPHICS& GETORIGINPOINT(double& x, double& y, double width, double height, int64_t anchor) {
    CANVASSTATE::GETORIGINPOINT(x, y, width, height, anchor);
    return *this;
  }
  GRAPHICS& GETORIGINPOINT(int32_t& x, int32_t& y, double width, double height, int64_t anchor) {
    CANVASSTATE::GETORIGINPOINT(x, y, width, height, anchor);
    return *this;
  }
  GRAPHICS& GETORIGINPOINTANGLE(double& x, double& y, double width, double height,
                                int64_t anchor) {
    CANVASSTATE::GETORIGINPOINTANGLE(x, y, width, height, anchor);
    return *this;
  }
  GRAPHICS& GETORIGINPOINTANGLE(int32_t& x, int32_t& y, double width, double height,
                                int64_t anchor) {
    CANVASSTATE::GETORIGINPOINTANGLE(x, y, width, height, anchor);
    return *this;
  }

  // ---- world coordinates and device queries (graphics_world.cpp)
  GRAPHICS& SETWORLDORIGIN(double x, double y);
  GRAPHICS& SETWORLDSYSTEM(double factorX, double factorY);
  GRAPHICS& SETWORLDSYSNORM(USUAL centre = NIL);
  double GETPHYSCOORDX(double x) const;
  double GETPHYSCOORDY(double y) const;
  double GETWORLDCOORDX(double p) const;
  double GETWORLDCOORDY(double p) const;
  double GETWORLDPOINTX(double points) const;
  double GETWORLDPOINTY(double points) const;
  double GETSTRINGWIDTH(const std::string& text);
  double GETSTRINGHEIGHT(const std::string& text);
  uint32_t GETPOINTCOLOR(double x, double y);

  // ---- drawing state (graphics_state.cpp)
  GRAPHICS& SETFILLCOLOR(USUAL colour);
  GRAPHICS& SETGRADIENTCOLOR(USUAL colour);
  GRAPHICS& SETBACKGROUNDCOLOR(USUAL colour = NIL);
  GRAPHICS& SETLINECOLOR(USUAL colour);
  GRAPHICS& SETSTRINGCOLOR(USUAL colour);
  GRAPHICS& SETFILLHATCHCOLOR(USUAL colour);
  GRAPHICS& SETFILLPATTERN(const ARRAY& rows);
  GRAPHICS& SETFILLHATCH(USUAL code);
  GRAPHICS& SETLINEPATTERN(USUAL style);
  GRAPHICS& SETLINEWIDTH(USUAL width);
  GRAPHICS& SETLINECAP(USUAL code);
  GRAPHICS& SETRASTERMODE(USUAL rop2);
  GRAPHICS& SETMARKERSIZE(USUAL points);
  GRAPHICS& SETMARKERSURFACE(USUAL kind);
  GRAPHICS& SETMARKERLINEWIDTH(USUAL width);
  GRAPHICS& SETSTRINGSHADOW(USUAL size, USUAL colour, USUAL direction);
  GRAPHICS& SETSTRINGFONT(USUAL face = NIL, USUAL width = NIL, USUAL height = NIL,
                          USUAL design = NIL, USUAL respond = NIL, USUAL angle = NIL,
                          USUAL quality = NIL);
  GRAPHICS& SETCLIPREGION();
  GRAPHICS& SETCLIPREGION(USUAL x, USUAL y, USUAL width, USUAL height, USUAL mode = NIL,
                          USUAL anchor = NIL);
  GRAPHICS& INTERNGENSTRINGFONT();

  // ---- picture files and pictures (graphics_images.cpp)
  // Whether the last of the SET...TOFILE methods wrote its file completely.
  bool _LFILESAVED = false;
  GRAPHICS& SETGIFCANVASTOFILE(const std::string& file);
  GRAPHICS& SETGIFAREATOFILE(double x, double y, double width, double height,
                             const std::string& file, USUAL anchor = NIL);
  GRAPHICS& SETBMPCANVASTOFILE(const std::string& file);
  GRAPHICS& SETBMPAREATOFILE(double x, double y, double width, double height,
                             const std::string& file, USUAL anchor = NIL);
  GRAPHICS& SETIMGCANVASTOFILE(const std::string& file);
  GRAPHICS& SETIMGAREATOFILE(double x, double y, double width, double height,
                             const std::string& file, USUAL anchor = NIL);
  GRAPHICS& PAINTBMPCANVAS(USUAL source, USUAL transparent = NIL, USUAL colour = NIL,
                           USUAL orientation = NIL);
  GRAPHICS& PAINTBMPREPEAT(USUAL source, USUAL transparent = NIL, USUAL colour = NIL,
                           USUAL orientation = NIL);
  GRAPHICS& PAINTBMPRESTORE(USUAL source, USUAL transparent = NIL, USUAL colour = NIL,
                            USUAL orientation = NIL);
  GRAPHICS& PAINTBMPORIGINAL(double x, double y, USUAL source, USUAL anchor = NIL,
                             USUAL transparent = NIL, USUAL colour = NIL, USUAL orientation = NIL);
  GRAPHICS& PAINTBMPSTRETCHED(double x, double y, double width, double height, USUAL source,
                              USUAL anchor = NIL, USUAL transparent = NIL, USUAL colour = NIL,
                              USUAL orientation = NIL);
  GRAPHICS& PAINTBMPDIRECT(USUAL x, USUAL y, USUAL width, USUAL height, const std::string& file,
                           USUAL anchor = NIL);
  GRAPHICS& PAINTENHMETAAREA(USUAL x, USUAL y, USUAL width, USUAL height,
                             const std::string& file, USUAL anchor = NIL);
  GRAPHICS& PAINTENHMETACANVAS(const std::string& file);

  // ==== painting: texts, markers, splines, gradients and control pictures ====================
  // (graphics_text.cpp, graphics_marks.cpp, graphics_gradients.cpp, graphics_areas.cpp,
  // graphics_control.cpp). Each builds its drawing object from its arguments, lets the surface
  // draw it, destroys it and returns the canvas.
  // texts (graphics_text.cpp): anchor codes of GETORIGINPOINT, background mode 10 transparent
  GRAPHICS& PAINTSTRING(double x, double y, const std::string& text, USUAL anchor = NIL,
                        USUAL backMode = NIL);
  GRAPHICS& PAINTSTRINGRING(double x, double y, double radius, double angle, USUAL alignment,
                            USUAL side, const std::string& text, USUAL anchor = NIL);
  GRAPHICS& PAINTSTRINGSHADOW(double x, double y, const std::string& text, USUAL anchor = NIL);
  GRAPHICS& PAINTSTRING3D(double x, double y, const std::string& text, USUAL anchor = NIL);
  // markers and splines (graphics_marks.cpp)
  GRAPHICS& PAINTMARKER(double x, double y);
  GRAPHICS& PAINTMARKERGROUP(const ARRAY& points, USUAL shiftX = NIL, USUAL shiftY = NIL);
  GRAPHICS& PAINTSPLINE(const ARRAY& points, USUAL smoothing = NIL);
  // gradients and the spot background (graphics_gradients.cpp): from the background colour to
  // the gradient colour; intensity 0 to 20 (default 6.0), direction 0 to 7. In black-and-white
  // mode they run from white at intensity 5.
  GRAPHICS& PAINTGRADIENTCANVAS(USUAL intensity = NIL, USUAL direction = NIL);
  GRAPHICS& PAINTSPOTCANVAS(USUAL intensity = NIL, USUAL direction = NIL);
  GRAPHICS& PAINTGRADIENTAREA(double x, double y, double width, double height,
                              USUAL intensity = NIL, USUAL anchor = NIL, USUAL direction = NIL);
  // The spot background of the whole area, seen only inside the rectangle (world values); the
  // clip is put back as it was afterwards.
  GRAPHICS& PAINTSPOTAREA(double x, double y, double width, double height,
                          USUAL intensity = NIL, USUAL anchor = NIL, USUAL direction = NIL);
  // whole areas (graphics_areas.cpp): erasing in the background colour, the frame of the
  // drawing area, and a rectangle of a window's backing bitmap kept aside and painted back
  GRAPHICS& PAINTERASECANVAS();
  GRAPHICS& PAINTERASEAREA(double x, double y, double width, double height, USUAL anchor = NIL);
  GRAPHICS& PAINTFRAMECANVAS();
  GRAPHICS& SETSAVEAREA(double x, double y, double width, double height, USUAL anchor = NIL);
  GRAPHICS& PAINTSAVEDAREA(double x, double y, double width, double height, USUAL anchor = NIL);
  // control pictures (graphics_control.cpp): a rounded rectangle (0), an ellipse (1), a circle
  // (2) or a star of 6 (3) or 12 points (4) around a control, in pixels of a window's canvas;
  // fill 1 fills it by the fill code. Only on a screen window.
  GRAPHICS& PAINTCONTROL(const GUIWINDOW& control, USUAL shape, USUAL fill = NIL);
  // ==== end of the painting section for texts, markers, splines, gradients ===================

  // ==== painting: shapes, lines, points, Bezier curves =======================================
  // (graphics_shapes.cpp) Each builds its drawing object from its arguments, lets the surface draw
  // it, destroys it and returns the canvas. Positions and sizes are world values; a fill flag of 1
  // fills the figure by the fill code, any other value draws the outline; an anchor code says
  // which point of the figure's box the given point is (GETORIGINPOINT). A point list holds
  // {x, y} lists; the shifts of the groups are world values, non-numeric ones count as 0.0.
  GRAPHICS& PAINTLINE(double x1, double y1, double x2, double y2);
  GRAPHICS& PAINTLINEGROUP(const ARRAY& points, USUAL shiftX = NIL, USUAL shiftY = NIL);
  GRAPHICS& PAINTPOINT(double x, double y);
  // points {x, y} or {x, y, colour}: a colour paints its point and the later ones
  GRAPHICS& PAINTPOINTGROUP(const ARRAY& points, USUAL shiftX = NIL, USUAL shiftY = NIL);
  GRAPHICS& PAINTRECTANGLE(double x, double y, double width, double height, USUAL fill = NIL,
                           USUAL anchor = NIL);
  // two opposite corners in any order
  GRAPHICS& PAINTRECTANGLEALIGNED(double x1, double y1, double x2, double y2, USUAL fill = NIL,
                                  USUAL anchor = NIL);
  GRAPHICS& PAINTRECTANGLEROUNDED(double x, double y, double width, double height,
                                  double cornerWidth, double cornerHeight, USUAL fill = NIL,
                                  USUAL anchor = NIL);
  // the ellipses take the centre by default (anchor 10); angles in degrees, clockwise from the
  // top, drawn clockwise from start to end
  GRAPHICS& PAINTELLIPSE(double x, double y, double radiusX, double radiusY, USUAL fill = NIL,
                         USUAL anchor = NIL);
  GRAPHICS& PAINTELLIPSECURVE(double x, double y, double radiusX, double radiusY,
                              double startAngle, double endAngle, USUAL anchor = NIL);
  GRAPHICS& PAINTELLIPSESEGMENT(double x, double y, double radiusX, double radiusY,
                                double startAngle, double endAngle, USUAL fill = NIL,
                                USUAL anchor = NIL);
  GRAPHICS& PAINTELLIPSESECTOR(double x, double y, double radiusX, double radiusY,
                               double startAngle, double endAngle, USUAL fill = NIL,
                               USUAL anchor = NIL);
  GRAPHICS& PAINTPOLYGON(const ARRAY& points, USUAL fill = NIL);
  // fills the area of the seed's colour; nothing on a printer or a metafile
  GRAPHICS& PAINTFLOODFILL(double x, double y);
  // 3k + 1 points; smooth: a logical, TRUE makes the joints smooth
  GRAPHICS& PAINTBEZIER(const ARRAY& points, USUAL smooth = NIL, USUAL fill = NIL);
  // ==== end of the painting section for shapes, lines, points, Bezier curves =================

  // ==== fractals (graphics/charts/graphics_fractals.cpp, graphics/charts/object_fractal.h) ====
  // An escape-time fractal drawn pixel by pixel into the rectangle of width x height (world
  // units) whose anchor point (GETORIGINPOINT; 0: the top-left pixel) is (x, y). fractal: the
  // 22-slot parameter array (graphics/charts/fractal_parameters.h), completed in place; NIL for
  // all defaults. interactive TRUE on a screen window: the application's messages are handled
  // at every pixel, and a newer interactive fractal on the window stops this one.
  GRAPHICS& PAINTFRACTAL(double x, double y, double width, double height, USUAL anchor = NIL,
                         USUAL fractal = NIL, USUAL interactive = NIL);
  // ==== end of the fractal section ==========================================================

  // ==== shapefile maps ========================================================================
  // (graphics/shapefile/graphics_shapefile.cpp) Each takes the name under which the canvas keeps
  // an open shapefile and passes the call on through the canvas's registry (_OSHAPEHANDLE); the
  // query results come back through the reference arguments.
  GRAPHICS& SETSHAPEFILEOBJECT(const std::string& name, const std::string& file);
  // Opens the file under its own path, colours it randomly (random TRUE) or draws outlines only,
  // and paints it.
  GRAPHICS& PAINTSHAPECANVAS(const std::string& file, bool random);
  GRAPHICS& PAINTSHAPEFIGURES(const std::string& name);
  GRAPHICS& SETSHAPEFILECLOSE(const std::string& name);
  GRAPHICS& SETSHAPESELECTBOX(const std::string& name, double xmin, double ymin, double xmax,
                              double ymax);
  GRAPHICS& SETSHAPEUNSELECTBOX(const std::string& name);
  GRAPHICS& SETSHAPESELECTAREA(const std::string& name, double x, double y, double width,
                               double height);
  GRAPHICS& SETSHAPEUNSELECTAREA(const std::string& name);
  GRAPHICS& SETSHAPECOLORNORMAL(const std::string& name);
  GRAPHICS& SETSHAPECOLORRANDOM(const std::string& name);
  GRAPHICS& SETSHAPECOLORTRANS(const std::string& name);
  GRAPHICS& SETSHAPECOLORARRAY(const std::string& name, USUAL colours);
  GRAPHICS& SETSHAPEEXTRACTREC(const std::string& name, USUAL records, USUAL invert = NIL);
  GRAPHICS& SETSHAPEUNEXTRACTREC(const std::string& name);
  GRAPHICS& GETSHAPEFIGCOORDREC(const std::string& name, USUAL position, USUAL& recNo,
                                USUAL& type, USUAL& coord);
  GRAPHICS& GETSHAPEFIGCOORDID(const std::string& name, USUAL recNo, USUAL& position, USUAL& type,
                               USUAL& coord);
  GRAPHICS& GETSHAPEFIGBOXREC(const std::string& name, USUAL position, USUAL& recNo, USUAL& type,
                              USUAL& box, USUAL& parts);
  GRAPHICS& GETSHAPEFIGBOXID(const std::string& name, USUAL recNo, USUAL& position, USUAL& type,
                             USUAL& box, USUAL& parts);
  GRAPHICS& GETSHAPEFILEBOX(const std::string& name, USUAL& records, USUAL& box);
  // The last painting's result (PAINTSHAPEFIGURES, PAINTSHAPECANVAS): FALSE when the file was not
  // registered or its scan or redraw failed.
  bool _LSHAPEPAINTED = false;
  // ==== end of the shapefile section ==========================================================

  // ==== charts ===============================================================================
  // (graphics/charts/: chart_parameters.cpp, chart_frame.cpp, chart_scale.cpp, chart_bars.cpp,
  // chart_pie.cpp, chart_lines.cpp, chart_areas.cpp, chart_legend.cpp, chart_function.cpp)
  // A chart is drawn around a chart origin (x, y) from a chart parameter array of 59 slots that
  // PAINTCHARTEMPTY completes in place (NIL is replaced by a new array in the caller's value) and
  // the chart kinds read. Colours are colour numbers or COLOR objects; on-off arguments count as on
  // only when they are the number 1. Every chart method puts back the canvas fields it changes.
  GRAPHICS& PAINTCHARTEMPTY(double x, double y, USUAL& chart);
  GRAPHICS& PAINTCHARTEMPTY(double x, double y, USUAL&& chart = USUAL());
  // Rounded ranges and tick steps for the data; layout 0-4 says what element 2 of a row holds;
  // shift1/shift2 (when they hold numbers) receive the move of the origin that keeps an axis where
  // it was.
  GRAPHICS& SETAUTOSCALE(USUAL chart, USUAL data, USUAL intervals1, USUAL intervals2,
                         USUAL layout = NIL, USUAL* shift1 = nullptr, USUAL* shift2 = nullptr);
  // A deep copy of the data with x and/or y values passed through the codeblocks.
  ARRAY SETLOGARITHMIC(USUAL data, USUAL transform1, USUAL transform2, USUAL layout = NIL);
  GRAPHICS& PAINTCHARTBAR(double x, double y, USUAL chart, USUAL data, USUAL colour = NIL);
  GRAPHICS& PAINTCHARTPILLAR(double x, double y, USUAL chart, USUAL data, USUAL colours = NIL);
  GRAPHICS& PAINTCHARTMULTIBAR(double x, double y, USUAL chart, USUAL data, USUAL colours = NIL,
                               USUAL overlap = NIL);
  // entries {value, label, colour, exploded}; labels may hold "%" (percentage) or "#" (value)
  GRAPHICS& PAINTCHARTPIE(double x, double y, double diameter, USUAL data, USUAL outline = NIL,
                          USUAL textColour = NIL);
  GRAPHICS& PAINTCHARTLINE(double x, double y, USUAL chart, USUAL points, USUAL markers = NIL,
                           USUAL colour = NIL);
  GRAPHICS& PAINTCHARTSPLINE(double x, double y, USUAL chart, USUAL points, USUAL param = NIL,
                             USUAL markers = NIL, USUAL colour = NIL);
  GRAPHICS& PAINTCHARTSCATTER(double x, double y, USUAL chart, USUAL points);
  // entries {x, {value 1, ..., value k}}, stacked from the first axis up
  GRAPHICS& PAINTCHARTINTEGRAL(double x, double y, USUAL chart, USUAL bands, USUAL colours = NIL,
                               USUAL outline = NIL, USUAL markers = NIL);
  // legend array of 7 slots; entries {text, colour [, line pattern]}
  GRAPHICS& PAINTCHARTLEGEND(double x, double y, USUAL legend, USUAL entries, USUAL anchor = NIL);
  // count samples {x, f(x)} of a codeblock from the smaller to the larger end
  ARRAY SETMATHGRAPHARRAY(USUAL function, USUAL from, USUAL to, USUAL count);
  // ==== end of the charts section ==============================================================

 private:
  GRAPHICS& construct(SURFACE* surface, bool fixed, USUAL x, USUAL y, USUAL width, USUAL height);
};

// A hold on a canvas for the life of the object (GRAPHICS::BEGINHELDDRAWING). A drawing that lets
// the application run may see its canvas destroyed meanwhile: the hold then ends with it.
class HELDDRAWING {
 public:
  explicit HELDDRAWING(GRAPHICS& g);
  ~HELDDRAWING();
  HELDDRAWING(const HELDDRAWING&) = delete;
  HELDDRAWING& operator=(const HELDDRAWING&) = delete;

 private:
  GRAPHICS& g_;
  std::shared_ptr<bool> alive_;
};
