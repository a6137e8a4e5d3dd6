#pragma once
// PRNFENSTER: prints one window as a picture on a single page: the window's caption as a title,
// the window's picture scaled onto the page and the two footer lines.
#include "app/views/prn_seite.h"
#include "platform/gdi/types.h"
#include "platform/gui/window_picture.h"

class WINDOW;

// Where the picture goes for the placement rectangle {left, top, right, bottom} (y upward): a
// rectangle that begins left of the page starts at its left edge and is narrowed by twice the
// overflow, keeping its centre.
struct PRNBILD {
  int X = 0, Y = 0, WIDTH = 0, HEIGHT = 0;
};
PRNBILD PRNBILDLAGE(const gdi::RECT& placed);

class PRNFENSTER : public PRNAUFTRAG {
 public:
  // The job is named after the window's caption and prints on the shared printer settings.
  explicit PRNFENSTER(WINDOW* window);
  ~PRNFENSTER() override;
  const char* CLASSNAME() const override { return "PRNFENSTER"; }
  // The one page; FALSE: there is no further page.
  bool PRINTEREXPOSE(PRINTEREXPOSEEVENT& e) override;
  void DESTROY();

 protected:
  // Stretches the window's bitmap into the rectangle of the page.
  virtual void PRINTPICTURE(const PRNBILD& where, HGLOBAL dib);

 private:
  WINDOW* _oWindow = nullptr;
};
