/*
 * Draws a map view into a square memory picture by running the view's own PAINT on the picture's
 * canvas; DESTROY drops the view pointer before the picture goes.
 */
#include "app/views/prn_mem_graph.h"

#include "app/views/caw_view.h"

PRNMEMGRAPH::PRNMEMGRAPH(CAWVIEW* view) : _oWindow(view) { INIT(2, SIZE, SIZE, false); }

PRNMEMGRAPH::~PRNMEMGRAPH() { DESTROY(); }

GMEMORY& PRNMEMGRAPH::DESTROY() {
  _oWindow = nullptr;
  return GMEMORY::DESTROY();
}

GMEMORY& PRNMEMGRAPH::PAINT() {
  if (_oWindow != nullptr && _OGRAPHICS != nullptr) _oWindow->PAINT(_OGRAPHICS);
  return *this;
}
