#!/usr/bin/env bash
# Whole processes side by side: the batch tool's SisOCP and SisADI exports against isql-fb fetching
# the same query (parameters written as literals, output to /dev/null), on a demo year of the given
# size. Each pair runs in turn, the order swapped from one round to the next, so that the load of a
# shared machine falls on both alike; each process is measured by /usr/bin/time -v. Printed: the
# medians of wall time and peak memory (maximum resident set) and the median of the ratios pair by
# pair (ours / isql-fb); then the same against isql-fb with the engine set up as the program sets it up.
#
#   bench/compare-with-isql.sh [--pagamentos N] [--rodadas R] [--pasta DIR] [--semestre 1|2] [--acima N]
#
# The build folder is build/ (or $VEDIV_BUILD_DIR) with the targets vediv-cli, vediv-demo and
# bench_export_query_text built; $VEDIV_CLI names another batch tool to measure (an earlier build,
# for a before-and-after). The demo installation is made once in the folder (default
# ${TMPDIR:-/tmp}/vediv-bench-N) and reused.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEDIV_BUILD_DIR:-$here/build}"
payments=100000
rounds=5
semester=1
threshold=80000
folder=""

while [ $# -gt 0 ]; do
    case "$1" in
    --pagamentos) payments="$2"; shift 2 ;;
    --rodadas) rounds="$2"; shift 2 ;;
    --pasta) folder="$2"; shift 2 ;;
    --semestre) semester="$2"; shift 2 ;;
    --acima) threshold="$2"; shift 2 ;;
    -h | --help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "opção desconhecida: $1" >&2; exit 2 ;;
    esac
done
folder="${folder:-${TMPDIR:-/tmp}/vediv-bench-$payments}"

cli="${VEDIV_CLI:-$build/src/cli/vediv-cli}"
demo="$build/demo/vediv-demo"
querytext="$build/bench/bench_export_query_text"
for program in "$cli" "$demo" "$querytext" /usr/bin/time isql-fb; do
    if ! command -v "$program" >/dev/null; then
        echo "falta $program: compile vediv-cli, vediv-demo e bench_export_query_text (ou instale-o)" >&2
        exit 1
    fi
done

year=2026
database="$folder/QALO_8/ARQ$year/QALO$year.FDB"
if [ ! -f "$database" ]; then
    echo "Gerando a base de demonstração com $payments pagamentos em $folder ..."
    "$demo" --pagamentos "$payments" --ano "$year" "$folder"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$querytext" sisocp "$year" "$semester" "$threshold" >"$work/sisocp.sql"
"$querytext" sisadi "$year" >"$work/sisadi.sql"

# The suite's fixed user; the isql-fb runs open the file with the embedded engine, as the batch tool does.
isql=(isql-fb -q -u QALOADM8 -p hvbn -ch WIN1252)

ours_sisocp=("$cli" --ini "$folder/Qalo.ini" sisocp --semestre "$semester" --acima "$threshold" --saida "$work/Imp_QALO.txt")
isql_sisocp=("${isql[@]}" -i "$work/sisocp.sql" "$database")
ours_sisadi=("$cli" --ini "$folder/Qalo.ini" sisadi --saida "$work/SisAdi_QALO.txt" --elaborador Bench --responsavel Bench)
isql_sisadi=("${isql[@]}" -i "$work/sisadi.sql" "$database")
# isql-fb once more with the engine set up as the program sets it up: the batch tool's own FIREBIRD root (the
# shared mode and its page cache, db/firebird/Client.cpp), which its first run below makes. Memory is then compared
# engine to engine; the machine's default mode keeps a larger cache shared by the process.
own_root="${TMPDIR:-/tmp}/vediv-firebird-$(id -u)"
isql_own_sisocp=(env FIREBIRD="$own_root" "${isql_sisocp[@]}")
isql_own_sisadi=(env FIREBIRD="$own_root" "${isql_sisadi[@]}")

# Prints "seconds kib" of one run of the command held by the array named $1: wall-clock time and
# maximum resident set of the process.
measure() {
    local -n command="$1"
    local report="$work/time.txt"
    /usr/bin/time -v -o "$report" "${command[@]}" >/dev/null 2>"$work/stderr.txt" || {
        echo "falhou: ${command[*]}" >&2
        cat "$work/stderr.txt" >&2
        exit 1
    }
    awk -F': ' '
        /Elapsed \(wall clock\) time/ {
            n = split($2, part, ":"); s = 0
            for (i = 1; i <= n; i++) s = s * 60 + part[i]
            wall = s
        }
        /Maximum resident set size/ { rss = $2 }
        END { printf "%.3f %d\n", wall, rss }' "$report"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

compare() {
    local name="$1" ours="$2" theirs="$3"
    : >"$work/$name.pairs"
    # One run of each, not counted: the files come into the page cache.
    measure "$ours" >/dev/null
    measure "$theirs" >/dev/null
    for ((round = 1; round <= rounds; round++)); do
        if ((round % 2)); then
            a=$(measure "$ours"); b=$(measure "$theirs")
        else
            b=$(measure "$theirs"); a=$(measure "$ours")
        fi
        echo "$a $b" >>"$work/$name.pairs"
    done
    local ours_s ours_m isql_s isql_m ratio_s ratio_m
    ours_s=$(awk '{ print $1 }' "$work/$name.pairs" | median)
    ours_m=$(awk '{ print $2 / 1024 }' "$work/$name.pairs" | median)
    isql_s=$(awk '{ print $3 }' "$work/$name.pairs" | median)
    isql_m=$(awk '{ print $4 / 1024 }' "$work/$name.pairs" | median)
    ratio_s=$(awk '{ print ($3 > 0 ? $1 / $3 : 0) }' "$work/$name.pairs" | median)
    ratio_m=$(awk '{ print ($4 > 0 ? $2 / $4 : 0) }' "$work/$name.pairs" | median)
    printf '| %-6s | %9.2f s | %9.2f s | **%.2f** | %8.0f MiB | %8.0f MiB | **%.2f** |\n' \
        "$name" "$ours_s" "$isql_s" "$ratio_s" "$ours_m" "$isql_m" "$ratio_m"
}

echo "Demo year: $payments payments ($folder), semester $semester, threshold $threshold; $rounds pairs, medians."
echo
echo "isql-fb as installed (the machine's engine mode):"
echo
echo "| export | vediv-cli | isql-fb | time ratio | vediv-cli peak | isql-fb peak | memory ratio |"
echo "|---|---|---|---|---|---|---|"
compare sisocp ours_sisocp isql_sisocp
compare sisadi ours_sisadi isql_sisadi
echo
echo "isql-fb with the engine as the program sets it up ($own_root: shared mode, its page cache):"
echo
echo "| export | vediv-cli | isql-fb | time ratio | vediv-cli peak | isql-fb peak | memory ratio |"
echo "|---|---|---|---|---|---|---|"
compare sisocp ours_sisocp isql_own_sisocp
compare sisadi ours_sisadi isql_own_sisadi
