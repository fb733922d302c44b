#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again: does nothing when all is present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev fonts-dejavu-core
  qt6-svg-dev desktop-file-utils
  # libgmock-dev: no test uses it, but Debian's GoogleTest CMake files refuse to load without it.
  libgtest-dev libgmock-dev libbenchmark-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libcurl4-openssl-dev
  clang clang-format
  fonts-liberation2 poppler-utils
)

# LibreOffice for the Annex I workbook: the SDK (cppumaker, UNO headers and libraries) to build, and Calc to
# run. The clerk's desktop needs libreoffice-calc, which shows windows (with fonts metric-compatible with the
# court's Excel workbooks); build and test machines take the windowless libreoffice-calc-nogui. The two
# cannot be installed together: VEDIV_OFFICE=desktop picks the first, and an installed one is kept.
PACKAGES+=(libreoffice-dev)
if [ "${VEDIV_OFFICE:-}" = desktop ]; then
  PACKAGES+=(libreoffice-calc libreoffice-gtk3 fonts-liberation2 fonts-crosextra-carlito)
elif ! dpkg-query -W -f='${Status}' libreoffice-calc 2>/dev/null | grep -q 'install ok installed'; then
  PACKAGES+=(libreoffice-calc-nogui)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
