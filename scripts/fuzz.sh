#!/usr/bin/env bash
# Builds the libFuzzer targets of the NTv2 readers (and of the binary-to-ASCII round trip) and of
# the help file readers and of the metafile player with clang and runs each for a while.
# Usage: scripts/fuzz.sh [seconds per target, default 60]
# Seeds: small synthetic grids of our own (fuzz/seeds) and, for the binary reader, the real
# grids of proj-data; for the help readers the help files of the normal build (build/bin/ProgData)
# and the help sources; for the metafile player, the files it once failed on (fuzz/seeds/emf).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="$root/build-fuzz"
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${TSM_JOBS:-$(nproc)}"
mkdir -p "$build/corpus-binary" "$build/corpus-ascii" "$build/corpus-roundtrip" "$build/corpus-emf"
cp -n "$root"/fuzz/seeds/binary/* "$build/corpus-binary/"
cp -n "$root"/fuzz/seeds/binary/* "$build/corpus-roundtrip/"
cp -n "$root"/fuzz/seeds/ascii/* "$build/corpus-ascii/"
cp -n "$root"/fuzz/seeds/emf/* "$build/corpus-emf/"
cp -n /usr/share/proj/*.gsb "$build/corpus-binary/" 2>/dev/null || true
cp -n /usr/share/proj/*.gsb "$build/corpus-roundtrip/" 2>/dev/null || true
for target in binary ascii roundtrip; do
  echo "== fuzz_terrix_$target for $seconds s"
  "$build/fuzz_terrix_$target" -max_total_time="$seconds" -max_len=4000000 -rss_limit_mb=2048 \
    "$build/corpus-$target"
done
mkdir -p "$build/corpus-chm" "$build/corpus-sitemap"
cp -n "$root"/build/bin/ProgData/*.chm "$build/corpus-chm/" 2>/dev/null || true
for f in "$root"/resources/help/*/*.hhc "$root"/resources/help/*/*.hhk "$root"/resources/help/en/*.htm; do
  cp -n "$f" "$build/corpus-sitemap/$(basename "$(dirname "$f")")-$(basename "$f")"
done
for target in chm sitemap; do
  echo "== fuzz_help_$target for $seconds s"
  "$build/fuzz_help_$target" -max_total_time="$seconds" -max_len=200000 -rss_limit_mb=2048 -timeout=10 \
    "$build/corpus-$target"
done

echo "== fuzz_gdi_metafile for $seconds s"
QT_QPA_PLATFORM=offscreen "$build/fuzz_gdi_metafile" -max_total_time="$seconds" -max_len=65536 \
  -rss_limit_mb=2048 -timeout=10 "$build/corpus-emf"
