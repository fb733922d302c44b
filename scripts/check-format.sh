#!/usr/bin/env bash
# Fails when a C++ file of the tree is not laid out as .clang-format says, naming each file and line.
# With --fix it rewrites those files instead. Uses Debian's clang-format (14), whose output the tree follows.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
format="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$format" ]; then
  echo "clang-format não está instalado: rode scripts/install-deps.sh" >&2
  exit 2
fi
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  "$format" -i "${files[@]}"
  exit 0
fi
if ! "$format" --dry-run --Werror "${files[@]}"; then
  echo "O código não segue o .clang-format; scripts/check-format.sh --fix o ajusta." >&2
  exit 1
fi
echo "Formatação conforme o .clang-format (${#files[@]} arquivos)."
