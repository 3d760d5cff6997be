#!/usr/bin/env bash
# tembrel-cli dump --json with the full stress library against `wc -l` over
# the same library files: both run in turn, the median wall time of each and
# their ratio printed. Builds a release tree in build/bench when needed.
#   bench/cli_dump_vs_wc.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-21}"
build="$root/build/bench"
[ -f "$build/build.ninja" ] ||
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTEMBREL_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target tembrel-cli make_stress_library >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/make_stress_library" "$work/" >/dev/null
head -c 4828 /dev/urandom >"$work/voice.apf"
cli=("$build/src/cli/tembrel-cli" dump "$work/voice.apf" --json --presets "$work/Presets")
count=(wc -l "$work"/Presets/*.ini)

# Wall time of one run in microseconds.
time_of() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

"${cli[@]}" >/dev/null && "${count[@]}" >/dev/null  # warm the page cache
a=() b=()
for ((i = 0; i < runs; i++)); do
    a+=("$(time_of "${cli[@]}")")
    b+=("$(time_of "${count[@]}")")
done
ma=$(printf '%s\n' "${a[@]}" | median)
mb=$(printf '%s\n' "${b[@]}" | median)
echo "library: $(du -b "$work/Presets" | cut -f1) bytes in 13 files, $runs runs each, in turn"
echo "tembrel-cli dump --json: median ${ma} us"
echo "wc -l:                   median ${mb} us"
awk -v a="$ma" -v b="$mb" 'BEGIN { printf "ratio: %.2f\n", a / b }'
