#pragma once
// System sounds.
#include "platform/sys/usual.h"

// Plays the system sound of the alias ("SystemExclamation" when the argument is no string) and
// returns at once; where no sound can be played, a short tone (or the bell) stands in. Returns 0.
int TON(const USUAL& cSound = NIL);
