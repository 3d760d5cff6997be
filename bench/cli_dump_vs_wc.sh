#!/usr/bin/env bash
# tembrel-cli dump --json with the largest library (13 x 1,820 presets) and
# a profile whose blocks are presets of it, against `wc -l` over the same
# library files: both run in turn, each timed as a whole process (wall and
# processor time, bench/process_time); the medians and the medians of the
# ratios of the runs made side by side printed. With --before, that build's
# tembrel-cli runs in each turn too, and the rows give both and the ratio
# of each pair of runs (this tree / the other). In the same turns,
# tembrel-cli export of the same profile against the dump (goal <= 1.2).
# The goal for dump / wc -l was 3 while the library's texts were read into
# huge pages; the same code on every system (no huge pages, which saved
# 28 ms on this library and nothing on a typical one) is at about 5.7.
# Builds what it needs in build/bench (and in the other build).
#   bench/cli_dump_vs_wc.sh [--before BUILD_DIR] [runs]   (runs: 21)
set -euo pipefail
source "$(dirname "$0")/common.sh"
bench_options 21 "$@"
build_current tembrel-cli make_stress_library process_time
names=(after export wc)
if [ -n "$before" ]; then
    build_before tembrel-cli
    names+=(before)
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$tools/make_stress_library" "$work/" --profile "$work/voice.apf" >/dev/null

command_words() {
    case "$1" in
        after) words=("$build/src/cli/tembrel-cli" dump "$work/voice.apf" --json --presets "$work/Presets") ;;
        export) words=("$build/src/cli/tembrel-cli" export "$work/voice.apf" --presets "$work/Presets") ;;
        before) words=("$before/src/cli/tembrel-cli" dump "$work/voice.apf" --json --presets "$work/Presets") ;;
        wc) words=(wc -l "$work"/Presets/*.ini) ;;
    esac
}
# Appends the wall and processor microseconds of one run to $work/NAME.wall
# and $work/NAME.cpu.
timed_run() {
    local words wall cpu
    command_words "$1"
    read -r wall cpu < <("$tools/process_time" -- "${words[@]}")
    echo "$wall" >>"$work/$1.wall"
    echo "$cpu" >>"$work/$1.cpu"
}
for name in "${names[@]}"; do
    command_words "$name"
    "${words[@]}" >/dev/null || { echo "$name failed: ${words[*]}" >&2; exit 1; }  # also warms the page cache
done
for ((i = 0; i < runs; i++)); do
    for name in "${names[@]}"; do timed_run "$name"; done
done

us() { median <"$work/$1.$2"; }
ratio() { fixed "$(paired_ratio "$work/$1.$3" "$work/$2.$3")" 2; }
echo "library: $(cat "$work"/Presets/*.ini | wc -c) bytes in 13 files, $runs runs each, in turn; medians"
printf '   %-34s %12s %12s\n' "" "wall us" "cpu us"
printf '   %-34s %12s %12s\n' "tembrel-cli dump --json" "$(us after wall)" "$(us after cpu)"
[ -z "$before" ] || printf '   %-34s %12s %12s\n' "tembrel-cli dump --json, before" "$(us before wall)" "$(us before cpu)"
printf '   %-34s %12s %12s\n' "tembrel-cli export" "$(us export wall)" "$(us export cpu)"
printf '   %-34s %12s %12s\n' "wc -l" "$(us wc wall)" "$(us wc cpu)"
printf '   %-34s %12s %12s   (goal <= 1.2)\n' "export / dump --json" "$(ratio export after wall)" \
    "$(ratio export after cpu)"
printf '   %-34s %12s %12s   (goal <= 6)\n' "dump / wc -l" "$(ratio after wc wall)" "$(ratio after wc cpu)"
b_wall="-" b_cpu="-" r_wall="-" r_cpu="-"
if [ -n "$before" ]; then
    printf '   %-34s %12s %12s   (goal <= 6)\n' "dump / wc -l, before" "$(ratio before wc wall)" "$(ratio before wc cpu)"
    r_wall=$(ratio after before wall) r_cpu=$(ratio after before cpu)
    printf '   %-34s %12s %12s\n' "dump after / before" "$r_wall" "$r_cpu"
    b_wall=$(ratio before wc wall) b_cpu=$(ratio before wc cpu)
fi
figure_row "tembrel-cli dump --json / wc -l: wall" "$(ratio after wc wall)" "$b_wall" "$r_wall" "<= 6"
figure_row "tembrel-cli export / dump --json: wall" "$(ratio export after wall)" "-" "-" "<= 1.2"
figure_row "tembrel-cli dump --json / wc -l: cpu" "$(ratio after wc cpu)" "$b_cpu" "$r_cpu" "<= 6"
