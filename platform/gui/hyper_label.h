#pragma once
// A hyperlabel: the name of a control or menu item (the name of the owner's method that its event
// calls), its caption, its description (status-bar and tooltip text) and a help context.
#include <string>

#include "platform/sys/usual.h"

class HYPERLABEL : public OBJECT {
 public:
  HYPERLABEL() = default;
  explicit HYPERLABEL(SYMBOL name, std::string caption = {}, std::string description = {},
                      std::string helpContext = {})
      : NAME(std::move(name)), CAPTION(std::move(caption)), DESCRIPTION(std::move(description)),
        HELPCONTEXT(std::move(helpContext)) {}
  const char* CLASSNAME() const override { return "HYPERLABEL"; }
  const SYMBOL& NAMESYM() const { return NAME; }

  SYMBOL NAME;
  std::string CAPTION;
  std::string DESCRIPTION;
  std::string HELPCONTEXT;
};
