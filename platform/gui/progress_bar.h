#pragma once
// PROGRESSBAR: the platform's progress bar control (class "msctls_progress32"): a range, a
// position within it, a step (UNITSIZE) that ADVANCE moves by, and the bar and background colours.
//
// The helper library extends the class with a percentage display paced by one shared thread
// timer: START, SETMAX, UPDATE, TIMEOK and FINISH are defined there (helpers/progress_bar.cpp),
// and it hooks into DESTROY through PROGRESSBAREXTENSION.
#include <functional>
#include <optional>

#include "platform/gui/color.h"
#include "platform/gui/control.h"

// The range of a progress bar, MIN to MAX.
class RANGE {
 public:
  RANGE() = default;
  RANGE(int32_t min, int32_t max) : MIN(min), MAX(max) {}
  int32_t MIN = 0;
  int32_t MAX = 100;
  bool operator==(const RANGE&) const = default;
};

class PROGRESSBAR : public CONTROL {
 public:
  PROGRESSBAR(WINDOW* owner, CONTROLID id, std::optional<POINT> origin = {},
              std::optional<DIMENSION> size = {}, uint32_t style = 0);
  const char* CLASSNAME() const override { return "PROGRESSBAR"; }

  ::RANGE RANGE() const;
  void SETRANGE(const ::RANGE& range);
  int32_t POSITION() const;
  void SETPOSITION(int32_t position);
  // The position before the last change.
  int32_t OLDPOSITION() const { return _oldPosition; }
  int32_t UNITSIZE() const { return _unitSize; }
  void SETUNITSIZE(int32_t units);
  void SETBACKGROUNDCOLOR(const COLOR& colour);
  void SETBARCOLOR(const COLOR& colour);
  // Moves the bar on by the given number of units (UNITSIZE each).
  void ADVANCE(int32_t units = 1);

  // The helper library's extension (helpers/progress_bar.cpp).
  PROGRESSBAR& START();
  // A value that is not a number takes the default (maximum 100, interval 25 ms).
  PROGRESSBAR& SETMAX(const USUAL& maximum = NIL, const USUAL& intervalMs = NIL);
  PROGRESSBAR& UPDATE(double value);
  bool TIMEOK();
  PROGRESSBAR& FINISH();

  // The control's destruction, then what an extension adds.
  void DESTROY() override;

 private:
  int32_t _oldPosition = 0;
  int32_t _unitSize = 10;
};

// What a library above adds to the destruction of every progress bar.
struct PROGRESSBAREXTENSION {
  std::function<void(PROGRESSBAR&)> DESTROYED;
};
PROGRESSBAREXTENSION& PROGRESSBAREXTENSIONS();
