#!/usr/bin/env bash
# Every figure of the program's own paths, one script after the other, then
# all of them in one table: this tree ("after"), the build given with
# --before ("before"), and after / before.
#   bench/time_to_ready.sh       time to ready with the largest and a typical
#                                library against a bare Qt window; memory
#   bench/preset_save.sh         a preset saved as the Presets window does it,
#                                against one rewrite of its file
#   bench/interactions.sh        the main window's interactions
#   bench/cli_dump_vs_wc.sh      tembrel-cli dump --json against wc -l
#   bench/loader_instructions.sh the library load against read + memchr
#                                (instructions; skipped without valgrind)
# `runs` is handed to each script (each has its own default); the processes
# of the two trees run in turn inside each script. Builds what it needs in
# build/bench (and in the other build). Takes some minutes.
#   bench/figures.sh [--before BUILD_DIR] [runs]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/common.sh"
bench_options "" "$@"
options=()
[ -z "$before" ] || options+=(--before "$before")
[ -z "$runs" ] || options+=("$runs")

table="$(mktemp)"
trap 'rm -f "$table"' EXIT
export TEMBREL_FIGURES="$table"
scripts=(time_to_ready.sh preset_save.sh interactions.sh cli_dump_vs_wc.sh)
if command -v valgrind >/dev/null; then
    scripts+=(loader_instructions.sh)
else
    echo "valgrind is missing: the load's instruction count is left out (sudo apt-get install valgrind)"
fi
for script in "${scripts[@]}"; do
    echo "== bench/$script"
    "$here/$script" ${options[@]+"${options[@]}"}
    echo
done

echo "== figures (after: this tree${before:+; before: $before})"
{
    printf 'figure\tafter\tbefore\tafter/before\tgoal\n'
    cat "$table"
} | column -t -s $'\t'
