#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [targets, default all:
#        binary ascii roundtrip chm sitemap metafile picture profile language shapefile]
# Seeds: small files of our own (fuzz/seeds/<folder>); for the binary reader and the
# binary-to-ASCII round trip also the real grids of proj-data; for the help readers the help files
# of the normal build (build/bin/ProgData), the files the chm reader once failed on
# (fuzz/seeds/help) and the help sources; for the shapefile reader the real shapefiles the tests
# fetch (build/shapefiles), packed with their .shx; for the metafile player the files
# it once failed on (fuzz/seeds/emf); for picture loading small BMP and GIF files of every
# common kind and the files it once failed on (fuzz/seeds/picture). Each target's corpus grows in
# build-fuzz/corpus-<target>.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(binary ascii roundtrip chm sitemap metafile picture profile language shapefile)
build="$root/build-fuzz"
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

declare -A program=([binary]=fuzz_terrix_binary [ascii]=fuzz_terrix_ascii
                    [roundtrip]=fuzz_terrix_roundtrip [chm]=fuzz_help_chm [sitemap]=fuzz_help_sitemap
                    [metafile]=fuzz_gdi_metafile [picture]=fuzz_gdi_picture
                    [profile]=fuzz_profile [language]=fuzz_language [shapefile]=fuzz_shapefile)
declare -A maxlen=([binary]=4000000 [ascii]=4000000 [roundtrip]=4000000 [chm]=200000 [sitemap]=200000
                   [metafile]=65536 [picture]=65536
                   [profile]=8192 [language]=16384 [shapefile]=262144)
# a picture of tens of millions of pixels takes seconds to read under the sanitizers
declare -A options=([chm]=-timeout=10 [sitemap]=-timeout=10 [metafile]=-timeout=10 [picture]=-timeout=30)
for target in "${targets[@]}"; do
  [ -n "${program[$target]:-}" ] || { echo "unknown fuzz target: $target" >&2; exit 2; }
  cmake --build "$build" -j "${TSM_JOBS:-$(nproc)}" --target "${program[$target]}"
done

seed() {  # seed TARGET: fills the target's corpus folder
  local dir="$build/corpus-$1"
  mkdir -p "$dir"
  case "$1" in
    binary | roundtrip)
      cp -n "$root"/fuzz/seeds/binary/* "$dir/"
      cp -n /usr/share/proj/*.gsb "$dir/" 2>/dev/null || true ;;
    ascii) cp -n "$root"/fuzz/seeds/ascii/* "$dir/" ;;
    chm)
      cp -n "$root"/fuzz/seeds/help/* "$dir/"
      cp -n "$root"/build/bin/ProgData/*.chm "$dir/" 2>/dev/null || true ;;
    sitemap)
      for f in "$root"/resources/help/*/*.hhc "$root"/resources/help/*/*.hhk "$root"/resources/help/en/*.htm; do
        cp -n "$f" "$dir/$(basename "$(dirname "$f")")-$(basename "$f")"
      done ;;
    metafile) cp -n "$root"/fuzz/seeds/emf/* "$dir/" ;;
    picture) cp -n "$root"/fuzz/seeds/picture/* "$dir/" ;;
    profile) cp -n "$root"/fuzz/seeds/ini/* "$dir/" ;;
    language) cp -n "$root"/fuzz/seeds/lng/* "$dir/" ;;
    shapefile)  # flags 3 (with the .shx, random colours), the .shp's length, the .shp, the .shx
      for f in "$root"/build/shapefiles/*.shp; do
        [ -e "$f" ] || continue
        python3 -c 'import sys, struct; shp = open(sys.argv[1], "rb").read(); shx = open(sys.argv[2], "rb").read()
sys.stdout.buffer.write(bytes([3]) + struct.pack("<I", len(shp)) + shp + shx)' "$f" "${f%.shp}.shx" > "$dir/$(basename "$f").seed" || true
      done ;;
  esac
}

for target in "${targets[@]}"; do
  seed "$target"
  echo "== ${program[$target]} for $seconds s"
  QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$build/${program[$target]}" -max_total_time="$seconds" \
    -max_len="${maxlen[$target]}" -rss_limit_mb=2048 ${options[$target]:-} "$build/corpus-$target"
done
