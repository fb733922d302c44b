#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again: does nothing when all is present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev fonts-dejavu-core
  qt6-svg-dev desktop-file-utils
  # Qt's own texts (file dialogs, context menus) in Portuguese: qtbase_pt_BR.qm.
  qt6-translations-l10n
  # libgmock-dev: no test uses it, but Debian's GoogleTest CMake files refuse to load without it.
  libgtest-dev libgmock-dev libbenchmark-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libcurl4-openssl-dev
  clang clang-format
  fonts-liberation2 poppler-utils
  # A private X server for the tests that need one (the X selection, Calc's windows).
  xvfb xauth
  # The transparency portal's pages tested in a real browser (tests/web): headless Chromium driven from Node.js.
  chromium nodejs
)

# LibreOffice for the Annex I workbook: the SDK (cppumaker, UNO headers and libraries) to build, and Calc to
# run. libreoffice-calc shows the clerk the filled workbook in a window, and runs headless for the batch tool;
# the tests use it both ways (its windows on a private X server). It takes the place of an installed
# windowless libreoffice-calc-nogui (the two cannot be installed together). VEDIV_OFFICE=desktop adds the
# desktop's GTK look and the fonts metric-compatible with the court's Excel workbooks.
PACKAGES+=(libreoffice-dev libreoffice-calc)
if [ "${VEDIV_OFFICE:-}" = desktop ]; then
  PACKAGES+=(libreoffice-gtk3 fonts-crosextra-carlito)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# npm comes with some Node.js builds; Debian's own is a package apart.
if ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser test's Node.js packages, exactly as tests/web/package-lock.json pins them.
web="$(cd "$(dirname "${BASH_SOURCE[0]}")/../tests/web" && pwd)"
if [ ! -d "$web/node_modules" ]; then
  (cd "$web" && npm ci --no-audit --no-fund)
fi
