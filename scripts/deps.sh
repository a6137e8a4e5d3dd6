#!/usr/bin/env bash
# Installs the Debian packages Tesselmar needs to build, run and test, when any is missing.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config ccache clang
  # libFuzzer for the fuzz targets of the NTv2 readers (scripts/fuzz.sh)
  libclang-rt-14-dev
  # test and benchmark frameworks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # Qt 6 under our platform layer
  qt6-base-dev libgl-dev
  # Qt's own texts of its dialogs in the desktop's language
  qt6-translations-l10n
  # compiled HTML help: compiler (chmcmd) and reader (chmlib, chmls)
  fp-utils libchm-dev libchm-bin
  # fonts the platform layer maps Windows font names onto
  fonts-liberation2
  # real national grids and independent readers for the tests
  proj-bin proj-data gdal-bin
  # shapelib's shpdump, the independent reader the shapefile tests compare against
  shapelib
  # locale sources: tests build a German locale to check the fixed number and date formats
  locales
  # headless display and image tools for screenshot and picture checks
  xvfb imagemagick
  # the desktop pass: a real window manager, and Xlib with XTEST and DAMAGE for the tests' own driver
  openbox libx11-dev libxtst-dev libxdamage-dev
  # XCB: the start-up check of the X display, the whole-window picture's wait on the window manager;
  # XInput's raw button events, which tell the window layer where a drag of a frame begins and ends
  libxcb1-dev libxcb-xinput-dev
  # HTTP requests of the platform layer; the tests' own HTTPS server
  libcurl4-openssl-dev libssl-dev
  # PDF readers that check the PDF printer's files (pdfinfo, pdfimages)
  poppler-utils
  # X11's colour list (rgb.txt), against which the tests check the colour table
  x11-common
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
