#!/usr/bin/env bash
# Fetches real ESRI shapefiles for the tests: the Debian packages r-cran-sf, r-cran-spdata and
# r-cran-maptools are downloaded (apt-get download, never installed) and unpacked with dpkg -x;
# only their .shp and .shx files are kept, in <build dir>/shapefiles/ of every build dir given.
# Never fails: without network or apt the tests that need the files skip with a message.
# Usage: scripts/fetch_shapefiles.sh BUILD_DIR [BUILD_DIR ...]
set -uo pipefail
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [BUILD_DIR ...]" >&2; exit 0; }
first="$1/shapefiles"
if [ ! -f "$first/.complete" ]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$first"
  ok=1
  # A fresh machine may have no package lists yet: fetch them once (as root) and try again.
  if ! (cd "$work" && apt-get download -qq r-cran-sf >/dev/null 2>&1) && [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq >/dev/null 2>&1 || true
  fi
  for pkg in r-cran-sf r-cran-spdata r-cran-maptools; do
    [ -n "$(ls "$work"/${pkg}_*.deb 2>/dev/null)" ] && continue
    if ! (cd "$work" && apt-get download -qq "$pkg" >/dev/null 2>&1); then
      echo "fetch_shapefiles: could not download $pkg; the tests that need it will skip" >&2
      ok=0
    fi
  done
  for deb in "$work"/*.deb; do
    [ -e "$deb" ] || continue
    dpkg -x "$deb" "$work/x" || ok=0
  done
  if [ -d "$work/x" ]; then
    find "$work/x" -type f \( -iname '*.shp' -o -iname '*.shx' \) -exec cp -f {} "$first/" \;
  fi
  [ "$ok" = 1 ] && touch "$first/.complete"
fi
shift
for dir in "$@"; do
  mkdir -p "$dir"
  [ -e "$dir/shapefiles" ] || cp -r "$first" "$dir/shapefiles" 2>/dev/null || true
done
exit 0
