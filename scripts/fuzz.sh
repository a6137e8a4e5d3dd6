#!/usr/bin/env bash
# Builds the libFuzzer targets of the NTv2 readers (and of the binary-to-ASCII round trip) with clang and runs each for a while.
# Usage: scripts/fuzz.sh [seconds per target, default 60]
# Seeds: small synthetic grids of our own (fuzz/seeds) and, for the binary reader, the real
# grids of proj-data.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="$root/build-fuzz"
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${TSM_JOBS:-$(nproc)}"
mkdir -p "$build/corpus-binary" "$build/corpus-ascii" "$build/corpus-roundtrip"
cp -n "$root"/fuzz/seeds/binary/* "$build/corpus-binary/"
cp -n "$root"/fuzz/seeds/binary/* "$build/corpus-roundtrip/"
cp -n "$root"/fuzz/seeds/ascii/* "$build/corpus-ascii/"
cp -n /usr/share/proj/*.gsb "$build/corpus-binary/" 2>/dev/null || true
cp -n /usr/share/proj/*.gsb "$build/corpus-roundtrip/" 2>/dev/null || true
for target in binary ascii roundtrip; do
  echo "== fuzz_terrix_$target for $seconds s"
  "$build/fuzz_terrix_$target" -max_total_time="$seconds" -max_len=4000000 -rss_limit_mb=2048 \
    "$build/corpus-$target"
done
