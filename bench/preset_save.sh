#!/usr/bin/env bash
# A preset saved as the Presets window saves it, against one rewrite of the
# same file (bench/bench_preset_save.cpp): the real window over the largest
# library (13 x 1,820 presets), a new caption for the preset in the middle
# of the largest category (AC_RX_16), a click on "Сохранить" timed until the
# events it caused are processed (the file changed, the category read again,
# the list refilled), then the file written once more with the same bytes.
# Each run is one process of 15 rounds, a save then a rewrite in each, and
# gives the medians of its rounds; the rows give the medians of the runs.
# With --before, the same program built in that tree runs in turn with this
# one's, each on a copy of the library of its own, and the rows give both
# and the ratio of each pair of runs side by side (this tree / the other).
# Builds what it needs in build/bench (and in the other build).
#   bench/preset_save.sh [--before BUILD_DIR] [runs]   (runs: 7)
set -euo pipefail
source "$(dirname "$0")/common.sh"
bench_options 7 "$@"
rounds=15
build_current bench_preset_save make_stress_library
programs=(after)
declare -A program=([after]="$tools/bench_preset_save")
if [ -n "$before" ]; then
    build_before bench_preset_save
    programs+=(before)
    program[before]="$(before_program bench_preset_save)"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$tools/make_stress_library" "$work/library/" >/dev/null
for tree in "${programs[@]}"; do cp -r "$work/library" "$work/$tree"; done

# One run of a tree's program, on its own copy of the library, printing its medians.
run_once() { "${program[$1]}" "$work/$1" "$rounds"; }
runs_in_turn

ms() { fixed "$(median <"$work/$1" | awk '{ print $1 / 1000 }')" 2; }
echo "a preset saved as the Presets window saves it, largest library ($(cat "$work"/library/Presets/* | wc -c) bytes),"
echo "category file $(stat -c %s "$work/library/Presets/AC_RX_16.ini") bytes; $runs runs of $rounds rounds, medians"
for tree in "${programs[@]}"; do
    label="" && [ "$tree" = before ] && label=", before"
    echo "   save$label:    $(ms "$tree.save_us") ms"
    echo "   rewrite$label: $(ms "$tree.rewrite_us") ms"
    echo "   save / rewrite$label: $(fixed "$(median <"$work/$tree.ratio")" 2) (goal <= 1.2)"
done
b="-" r="-" bs="-" rs="-"
if [ -n "$before" ]; then
    r=$(fixed "$(paired_ratio "$work/after.save_us" "$work/before.save_us")" 2)
    echo "   save after / before: $r"
    b=$(ms before.save_us)
    bs=$(fixed "$(median <"$work/before.ratio")" 2)
fi
figure_row "preset save as the window does it: ms" "$(ms after.save_us)" "$b" "$r" "-"
figure_row "preset save / rewrite of its file" "$(fixed "$(median <"$work/after.ratio")" 2)" "$bs" "-" "<= 1.2"
