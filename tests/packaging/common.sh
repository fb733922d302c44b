# Shared by the packaging tests: a temporary folder removed at the end, the failure report, and the
# files that an installation holds (below its prefix), the same for "cmake --install" and the package.
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

fail() { echo "FALHOU: $*" >&2; exit 1; }

icon_sizes=(16 24 32 48 64 128 256)
installed_files=(
  bin/vediv bin/vediv-cli bin/vediv-demo
  share/applications/vediv.desktop
  share/icons/hicolor/scalable/apps/vediv.svg
  share/man/man1/vediv-cli.1.gz
)
for size in "${icon_sizes[@]}"; do installed_files+=("share/icons/hicolor/${size}x${size}/apps/vediv.png"); done
