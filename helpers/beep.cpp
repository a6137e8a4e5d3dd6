#include "helpers/beep.h"

#include "platform/sys/sound.h"

int TON(const USUAL& cSound) {
  std::string alias = cSound.isString() ? cSound.asString() : "SystemExclamation";
  if (!sys::PlaySound(alias, sys::SND_ALIAS | sys::SND_ASYNC)) {
    // 500 Hz for two timer ticks of 1/18.2 s.
    sys::Beep(500, 110);
  }
  return 0;
}
