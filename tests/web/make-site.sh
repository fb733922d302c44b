#!/usr/bin/env bash
# Makes the site that the browser test opens: a demo installation with this year's database and the
# year before's, published with "vediv-cli portal" (the two years before it have none: "sem dados").
# Usage: make-site.sh VEDIV_DEMO VEDIV_CLI FOLDER
set -euo pipefail
demo="$1" cli="$2" folder="$3"
rm -rf "$folder"
mkdir -p "$folder"
ano="$(date +%Y)"
"$demo" --ano "$((ano - 1))" --pagamentos 400 "$folder" >/dev/null
"$demo" --ano "$ano" --pagamentos 800 --substituir "$folder" >/dev/null
"$cli" --ini "$folder/Qalo.ini" portal --destino "$folder/site"
