#!/usr/bin/env bash
# The Debian package as scripts/package.sh makes it (CPack), built into a temporary folder: its
# fields and dependencies, its file list (dpkg-deb -c), whether this machine could install it
# (apt's simulation, without touching the system), and its batch tool run from the unpacked files.
#
#   deb-test.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"
version="$2"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

cpack --config "$build/CPackConfig.cmake" -B "$tmp/pacote" > "$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log" >&2; fail "cpack"; }
arch="$(dpkg --print-architecture)"
deb="$tmp/pacote/vediv_${version}_${arch}.deb"
[[ -f "$deb" ]] || { ls -l "$tmp/pacote" >&2; fail "pacote não encontrado: $(basename "$deb")"; }

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == "vediv" ]] || fail "Package: $(field Package)"
[[ "$(field Version)" == "$version" ]] || fail "Version: $(field Version)"
[[ "$(field Architecture)" == "$arch" ]] || fail "Architecture: $(field Architecture)"
depends="$(field Depends)"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libfbclient2 firebird3.0-server-core qt6-translations-l10n; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends sem $package: $depends"
done
[[ "$(field Recommends)" == *libreoffice-calc* ]] || fail "Recommends: $(field Recommends)"

# The file list: the programs, the desktop entry, the icons and the manual page under /usr.
dpkg-deb -c "$deb" > "$tmp/listing"
awk '{print $NF}' "$tmp/listing" | grep -v '/$' | sed 's|^\./|/|' | sort > "$tmp/files"
printf '/usr/%s\n' "${installed_files[@]}" | sort > "$tmp/expected"
diff "$tmp/expected" "$tmp/files" > "$tmp/files.diff" || { cat "$tmp/files.diff" >&2; fail "lista de arquivos do pacote"; }
grep -q '^-rwxr-xr-x root/root .* \./usr/bin/vediv-cli$' "$tmp/listing" || fail "dono ou permissões de /usr/bin/vediv-cli"

# Whether this machine could install it: apt resolves the dependencies against what is installed,
# in a simulation that changes nothing (and takes no lock, so parallel apt runs do not disturb it).
apt-get install -s -o Debug::NoLocking=1 "$deb" > "$tmp/apt.log" 2>&1 || { cat "$tmp/apt.log" >&2; fail "apt não instalaria o pacote"; }
grep -q '^Inst vediv ' "$tmp/apt.log" || { cat "$tmp/apt.log" >&2; fail "apt não instalaria o pacote"; }

# The unpacked programs run against the system's libraries.
dpkg-deb -x "$deb" "$tmp/raiz"
[[ "$("$tmp/raiz/usr/bin/vediv-cli" --version)" == "vediv-cli $version" ]] || fail "vediv-cli --version do pacote"
[[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tmp/raiz/usr/bin/vediv" --version)" == "vediv $version" ]] || fail "vediv --version do pacote"
# Shipped stripped: the debugging information stays in the build.
! readelf -S "$tmp/raiz/usr/bin/vediv-cli" | grep -q '\.debug_info' || fail "programa do pacote com informação de depuração"

echo "pacote $(basename "$deb"): $(wc -l < "$tmp/files") arquivos; Depends: $depends"
