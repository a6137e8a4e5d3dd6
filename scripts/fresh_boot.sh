#!/usr/bin/env bash
# Runs a command as on a machine that has just started: inside a time namespace whose monotonic
# and boot-time clocks (steady_clock, /proc/uptime) start near zero, whatever the machine's uptime.
# It needs root or CAP_SYS_ADMIN and Linux 5.6 or later; where the namespace cannot be made it
# says so in one line and runs the command on the machine's own clocks.
# Usage: scripts/fresh_boot.sh COMMAND [ARGS...]
#   e.g. scripts/fresh_boot.sh ctest --test-dir build -R Pump
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }

# The clock's reading in seconds, with the given printf format; nothing where perl cannot say.
clock() {
  perl "-MTime::HiRes=clock_gettime,CLOCK_$1" -e "printf '$2', clock_gettime(CLOCK_$1)" 2>/dev/null || true
}

if [ "${TSM_FRESH_BOOT_INSIDE:-0}" = "1" ]; then
  unset TSM_FRESH_BOOT_INSIDE
  up="$(cut -d' ' -f1 /proc/uptime)"
  monotonic="$(clock MONOTONIC %.2f)"
  echo "fresh_boot: clocks of a machine that has just started: up ${up} s, monotonic ${monotonic:-?} s"
  if [ "${up%.*}" -ge 60 ] || [ "${monotonic%.*}" -ge 60 ]; then
    echo "fresh_boot: the time namespace did not set the clocks back" >&2
    exit 1
  fi
  exec "$@"
fi

# Whole seconds each clock has run; the boot-time clock includes time spent suspended, so the
# monotonic one is read apart where perl can (else from /proc/uptime, as on a machine never suspended).
boottime="$(cut -d. -f1 /proc/uptime)"
monotonic="$(clock MONOTONIC %d)"
monotonic="${monotonic:-$boottime}"
namespace=(unshare --time --fork --monotonic "-$monotonic" --boottime "-$boottime")
if "${namespace[@]}" true 2>/dev/null; then
  TSM_FRESH_BOOT_INSIDE=1 exec "${namespace[@]}" "$0" "$@"
fi
echo "fresh_boot: no time namespace here (needs root or CAP_SYS_ADMIN and Linux 5.6 or later): running on the machine's clocks"
exec "$@"
