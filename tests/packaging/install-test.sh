#!/usr/bin/env bash
# The installation as a packager makes it: "cmake --install" of the build folder into a temporary
# root (DESTDIR, prefix /usr), its file list, the desktop entry and icons, the manual page, and the
# installed programs run from there: the batch tool on a demo installation made by the installed
# generator, its SisOCP file equal to the build's own program's.
#
#   install-test.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"
version="$2"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr > "$tmp/install.log" || { cat "$tmp/install.log" >&2; fail "cmake --install"; }
usr="$tmp/root/usr"

for file in "${installed_files[@]}"; do
  [[ -f "$usr/$file" ]] || fail "não instalado: /usr/$file"
done
for program in vediv vediv-cli vediv-demo; do
  [[ -x "$usr/bin/$program" ]] || fail "não executável: /usr/bin/$program"
done
# Nothing else is installed: no static libraries, headers or test programs. (A new installed file
# goes into installed_files of common.sh.)
installed="$(cd "$tmp/root" && find . -type f | sed 's|^\./|/|' | sort)"
wanted="$(printf '/usr/%s\n' "${installed_files[@]}" | sort)"
[[ "$installed" == "$wanted" ]] || fail "arquivos instalados diferentes do esperado:"$'\n'"$(diff <(echo "$wanted") <(echo "$installed"))"

# Each PNG is a PNG of its size (width and height of the IHDR chunk, big-endian).
for size in "${icon_sizes[@]}"; do
  png="$usr/share/icons/hicolor/${size}x${size}/apps/vediv.png"
  [[ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" == "89504e470d0a1a0a" ]] || fail "não é PNG: $png"
  dims="$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //;s/ $//')"
  [[ "$dims" == "0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ]] || fail "tamanho errado ($dims): $png"
done
# The scalable icon is shapes only (the letter as its outline), so it looks the same without our fonts.
svg="$usr/share/icons/hicolor/scalable/apps/vediv.svg"
grep -q '<svg' "$svg" || fail "SVG inválido"
grep -q '<path' "$svg" || fail "SVG sem o desenho"
! grep -q '<text' "$svg" || fail "SVG depende de fonte"

command -v desktop-file-validate > /dev/null || fail "desktop-file-validate não encontrado: rode scripts/install-deps.sh"
desktop-file-validate "$usr/share/applications/vediv.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=vediv' "$usr/share/applications/vediv.desktop" || fail "Exec da entrada"
grep -qx 'Icon=vediv' "$usr/share/applications/vediv.desktop" || fail "Icon da entrada"

gzip -t "$usr/share/man/man1/vediv-cli.1.gz" || fail "página de manual corrompida"
zcat "$usr/share/man/man1/vediv-cli.1.gz" | grep -q "^\.TH VEDIV-CLI 1 .*VEDIV $version" || fail "cabeçalho da página de manual"
if command -v man > /dev/null; then
  MANWIDTH=80 man -l "$usr/share/man/man1/vediv-cli.1.gz" 2> "$tmp/man.err" | grep -q "sisocp" || fail "página de manual não se forma"
  [[ ! -s "$tmp/man.err" ]] || { cat "$tmp/man.err" >&2; fail "avisos ao formar a página de manual"; }
fi

[[ "$("$usr/bin/vediv-cli" --version)" == "vediv-cli $version" ]] || fail "vediv-cli --version"
[[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/vediv" --version)" == "vediv $version" ]] || fail "vediv --version"

# A demo installation made by the installed generator; the user's own folders kept out of it.
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config"
mkdir -p "$HOME"
"$usr/bin/vediv-demo" --pagamentos 300 "$tmp/demo" > "$tmp/demo.log" || { cat "$tmp/demo.log" >&2; fail "vediv-demo"; }
ini="$tmp/demo/Qalo.ini"

out="$("$usr/bin/vediv-cli" --ini "$ini" conexao)" || fail "vediv-cli conexao"
[[ "$out" == */QALO2026.FDB ]] || fail "conexao mostrou: $out"

# Without --ini the installed program (no Qalo.ini beside it) reads the user's configuration folder,
# as the menu entry needs.
if "$usr/bin/vediv-cli" conexao > "$tmp/sem-ini.log" 2>&1; then fail "conexao sem configuração funcionou"; fi
mkdir -p "$XDG_CONFIG_HOME/qalo"
ln -s "$ini" "$XDG_CONFIG_HOME/qalo/Qalo.ini"
out="$("$usr/bin/vediv-cli" conexao)" || fail "vediv-cli conexao com ~/.config/qalo/Qalo.ini"
[[ "$out" == */QALO2026.FDB ]] || fail "conexao (configuração do usuário) mostrou: $out"

cd "$tmp"
"$usr/bin/vediv-cli" --ini "$ini" sisocp --semestre 1 --saida "$tmp/instalado/Imp_QALO.txt" > "$tmp/sisocp.log" \
  || { cat "$tmp/sisocp.log" >&2; fail "vediv-cli sisocp instalado"; }
"$build/src/cli/vediv-cli" --ini "$ini" sisocp --semestre 1 --saida "$tmp/compilado/Imp_QALO.txt" > "$tmp/sisocp-build.log" \
  || { cat "$tmp/sisocp-build.log" >&2; fail "vediv-cli sisocp da compilação"; }
[[ -s "$tmp/instalado/Imp_QALO.txt" ]] || fail "arquivo SisOCP vazio"
cmp "$tmp/instalado/Imp_QALO.txt" "$tmp/compilado/Imp_QALO.txt" || fail "o programa instalado gerou outro arquivo SisOCP"
[[ "$(head -c 1 "$tmp/instalado/Imp_QALO.txt")" == "1" ]] || fail "o arquivo SisOCP não começa pelo registro 1"
[[ "$(tail -c 2 "$tmp/instalado/Imp_QALO.txt" | od -An -tx1 | tr -d ' \n')" == "0d0a" ]] || fail "linhas sem CR LF"

echo "instalação: $(echo "$installed" | wc -l) arquivos; conexao e sisocp do programa instalado funcionam"
