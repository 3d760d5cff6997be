#!/usr/bin/env bash
# tembrel-cli dump --json over a library of a typical size (about 1 MB) and
# over the largest (13 x 1,820 presets), each with a profile whose blocks
# are presets of it, timed as a whole process (bench/process_time); the
# medians of wall and processor time printed. With --before, that build's
# tembrel-cli runs in the same turns, and the rows give both medians, the
# difference of the medians in milliseconds (this tree - the other) and the
# median of the ratios of the runs made side by side (this tree / the other):
# what a change saves or costs a user who runs the command.
# Builds what it needs in build/bench (and in the other build).
#   bench/cli_libraries.sh [--before BUILD_DIR] [runs]   (runs: 21)
set -euo pipefail
source "$(dirname "$0")/common.sh"
bench_options 21 "$@"
build_current tembrel-cli make_stress_library process_time
trees=(after)
if [ -n "$before" ]; then
    build_before tembrel-cli
    trees+=(before)
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$tools/make_stress_library" "$work/typical/" --bytes 1000000 --profile "$work/typical.apf" >/dev/null
"$tools/make_stress_library" "$work/largest/" --profile "$work/largest.apf" >/dev/null
libraries=(typical largest)

command_words() {
    local cli="$build/src/cli/tembrel-cli"
    [ "$1" = after ] || cli="$before/src/cli/tembrel-cli"
    words=("$cli" dump "$work/$2.apf" --json --presets "$work/$2/Presets")
}
for tree in "${trees[@]}"; do
    for library in "${libraries[@]}"; do
        command_words "$tree" "$library"
        "${words[@]}" >/dev/null || { echo "failed: ${words[*]}" >&2; exit 1; }  # also warms the page cache
    done
done
for ((i = 0; i < runs; i++)); do
    for library in "${libraries[@]}"; do
        for tree in "${trees[@]}"; do
            command_words "$tree" "$library"
            read -r wall cpu < <("$tools/process_time" -- "${words[@]}")
            echo "$wall" >>"$work/$tree.$library.wall"
            echo "$cpu" >>"$work/$tree.$library.cpu"
        done
    done
done

us() { median <"$work/$1.$2.$3"; }
ms_difference() { awk -v a="$(us after "$1" "$2")" -v b="$(us before "$1" "$2")" 'BEGIN { printf "%+.1f\n", (a - b) / 1000 }'; }
ratio() { fixed "$(paired_ratio "$work/after.$1.$2" "$work/before.$1.$2")" 3; }
echo "tembrel-cli dump --json, $runs runs each, in turn; medians"
for library in "${libraries[@]}"; do
    echo "$library library: $(cat "$work/$library"/Presets/*.ini | wc -c) bytes in 13 files"
    printf '   %-26s %12s %12s\n' "" "wall us" "cpu us"
    printf '   %-26s %12s %12s\n' "this tree" "$(us after "$library" wall)" "$(us after "$library" cpu)"
    [ -n "$before" ] || continue
    printf '   %-26s %12s %12s\n' "before" "$(us before "$library" wall)" "$(us before "$library" cpu)"
    printf '   %-26s %12s %12s\n' "this - before, ms" "$(ms_difference "$library" wall)" \
        "$(ms_difference "$library" cpu)"
    printf '   %-26s %12s %12s\n' "this / before" "$(ratio "$library" wall)" "$(ratio "$library" cpu)"
done
