#pragma once
// GTRANSGROUPBOX: a group box that does not hide the painted background of its graphics window.
// It draws an etched frame and its caption on its owner's canvas with the geometry of a group box
// whose top-left corner is the rectangle's, and covers nothing else: its window lets the mouse
// through and shows no surface of its own. Its owner's repaint brings it back (GWM_PAINTNEW, or a
// redraw from a graphics form).
#include <optional>

#include "platform/gui/buttons.h"

class GTRANSGROUPBOX : public GROUPBOX {
 public:
  // owner, id (a number, or a RESOURCEID of a template item), position and size (absent for a
  // template item); the text argument is not used (a template item brings its own caption).
  GTRANSGROUPBOX(WINDOW* owner, CONTROLID id, std::optional<POINT> origin = {},
                 std::optional<DIMENSION> size = {}, const USUAL& text = NIL);
  ~GTRANSGROUPBOX() override;
  const char* CLASSNAME() const override { return "GTRANSGROUPBOX"; }

  gdi::HFONT _PCAPTIONFONT = nullptr;
  int32_t _NBOXWIDTH = 0;
  int32_t _NBOXHEIGHT = 0;

  // Draws frame and caption.
  void PAINTNEW();
  // Makes the owner repaint the caption strip (the box's width, at least 30 pixels and at least
  // the caption's height down from the box's top).
  void PAINTCLEAR();
  void EXPOSE(EXPOSEEVENT* e) override;
  intptr_t DISPATCH(EVENT& e) override;
  void DESTROY() override;
};
