#pragma once
// GTRANSFIXEDICON: an icon that does not hide the painted background of its graphics window. It
// draws the icon through its mask on its owner's canvas at the system icon size, the icon named by
// its hyperlabel's caption (the convention of form definitions), or the question-mark icon.
#include <memory>
#include <optional>

#include "platform/gui/fixed_controls.h"

class GTRANSFIXEDICON : public FIXEDICON {
 public:
  // owner, id, position and a fourth argument (an icon), passed on to FIXEDICON.
  GTRANSFIXEDICON(WINDOW* owner, CONTROLID id, std::optional<POINT> origin = {},
                  std::shared_ptr<ICON> icon = nullptr);
  const char* CLASSNAME() const override { return "GTRANSFIXEDICON"; }

  int32_t _NICONWIDTH = 0;
  int32_t _NICONHEIGHT = 0;

  void PAINTNEW();
  void EXPOSE(EXPOSEEVENT* e) override;
  intptr_t DISPATCH(EVENT& e) override;
};
