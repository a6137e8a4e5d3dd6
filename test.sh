#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the normal build,
# then the same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
# TSM_SKIP_SANITIZE=1 skips the sanitizer pass; extra arguments go to ctest (e.g. -R Ini).
# TSM_FRESH_BOOT=1 runs the normal pass's tests as on a machine that has just started, with the
# monotonic and boot-time clocks near zero (scripts/fresh_boot.sh); the sanitizer pass always runs
# on the machine's own clocks, so such a run sees both a young and an old clock.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
jobs="${TSM_JOBS:-$(nproc)}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

"$root/scripts/deps.sh"

# Real shapefiles for the shapefile tests, before the build lists the tests (they skip with a
# message when this could not fetch them).
"$root/scripts/fetch_shapefiles.sh" "$root/build" "$root/build-asan"
# Both trees are unity builds: each batch of eight sources of a target compiles as one, so the
# headers they share (Qt, GoogleTest) are read once per batch instead of once per file. The file-local
# names of the sources in one target must therefore differ; a plain build of the same tree works too.
unity=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8)
# Line tables are the debug information of both trees: file and line in every backtrace and
# sanitizer report, at two thirds of the cost of full debug information.
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${unity[@]}" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
normal_tests=(ctest --test-dir "$root/build" -j "$jobs" --output-on-failure --timeout 900 "$@")
if [ "${TSM_FRESH_BOOT:-0}" = "1" ]; then
  "$root/scripts/fresh_boot.sh" "${normal_tests[@]}"
else
  "${normal_tests[@]}"
fi

if [ "${TSM_SKIP_SANITIZE:-0}" != "1" ]; then
  # The sanitizer build makes only what its tests run (no benchmarks), with line tables too.
  "$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DTSM_SANITIZE=ON "${unity[@]}" \
    -DTSM_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}"
  ctest --test-dir "$root/build-asan" -j "$jobs" --output-on-failure --timeout 1800 "$@"
fi
