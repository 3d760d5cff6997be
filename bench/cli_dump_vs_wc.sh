#!/usr/bin/env bash
# tembrel-cli dump --json with the full stress library against `wc -l` over
# the same library files: both run in turn, each timed as a whole process;
# the medians of wall and processor time and the medians of the ratios of
# the runs made side by side printed. Builds a release tree in build/bench
# when needed.
#   bench/cli_dump_vs_wc.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-21}"
build="$root/build/bench"
[ -f "$build/build.ninja" ] ||
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTEMBREL_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target tembrel-cli make_stress_library process_time >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/make_stress_library" "$work/" >/dev/null
head -c 4828 /dev/urandom >"$work/voice.apf"
cli=("$build/src/cli/tembrel-cli" dump "$work/voice.apf" --json --presets "$work/Presets")
count=(wc -l "$work"/Presets/*.ini)

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

timed=("$build/bench/process_time" --)
"${cli[@]}" >/dev/null && "${count[@]}" >/dev/null  # warm the page cache
: >"$work/runs"
for ((i = 0; i < runs; i++)); do
    read -r wall_a cpu_a < <("${timed[@]}" "${cli[@]}")
    read -r wall_b cpu_b < <("${timed[@]}" "${count[@]}")
    echo "$wall_a $cpu_a $wall_b $cpu_b" >>"$work/runs"
done
column() { awk -v c="$1" '{ print $c }' "$work/runs" | median; }
ratio() { awk -v a="$1" -v b="$2" '{ printf "%.4f\n", $a / ($b > 0 ? $b : 1) }' "$work/runs" | median; }
echo "library: $(du -b "$work/Presets" | cut -f1) bytes in 13 files, $runs runs each, in turn"
echo "tembrel-cli dump --json: median wall $(column 1) us, processor $(column 2) us"
echo "wc -l:                   median wall $(column 3) us, processor $(column 4) us"
echo "ratio (median of the runs side by side): wall $(ratio 1 3), processor $(ratio 2 4)"
