#!/usr/bin/env bash
# What a user waits for in the main window with the largest library
# (13 x 1,820 presets), each interaction timed from its input event until
# the events it caused are processed (bench/bench_interactions.cpp): the
# window made as the program makes it, on the offscreen platform, opening a
# profile whose blocks are presets of the library, then in each round
#   choosing the next preset in a block list (the down arrow key),
#   opening the Presets window on a full category (a click on "Пресеты"; the
#   first opening, which also makes the window's controls, apart),
#   switching the category in that window (the down arrow key),
#   undoing the chosen preset (Ctrl+Z).
# Each run is one process of 15 rounds and gives the medians of its rounds;
# the rows give the medians of the runs. With --before, the same program
# built in that tree runs in turn with this one's, and the rows give both and
# the ratio of each pair of runs side by side (this tree / the other).
# Builds what it needs in build/bench (and in the other build).
#   bench/interactions.sh [--before BUILD_DIR] [runs]   (runs: 7)
set -euo pipefail
source "$(dirname "$0")/common.sh"
bench_options 7 "$@"
rounds=15
goal_ms=16
build_current bench_interactions make_stress_library
programs=(after)
declare -A program=([after]="$tools/bench_interactions")
if [ -n "$before" ]; then
    build_before bench_interactions
    programs+=(before)
    program[before]="$(before_program bench_interactions)"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$tools/make_stress_library" "$work/library/" --profile "$work/voice.apf" >/dev/null

# One run of a tree's program, printing its medians.
run_once() { "${program[$1]}" "$work/library" "$work/voice.apf" "$rounds"; }
runs_in_turn

ms() { fixed "$(median <"$work/$1" | awk '{ print $1 / 1000 }')" 2; }
echo "main window interactions, largest library ($(cat "$work"/library/Presets/* | wc -c) bytes); $runs runs of $rounds rounds,"
echo "medians, ms (goal: each <= $goal_ms ms)"
header="after"
[ -n "$before" ] && header="after     before  after/before"
printf '   %-40s %s\n' "" "$header"
for key in choose open_first open switch undo; do
    case "$key" in
        choose) label="choosing a preset in a block list" ;;
        open_first) label="opening the Presets window, first time" ;;
        open) label="opening the Presets window" ;;
        switch) label="switching its category" ;;
        undo) label="undo (Ctrl+Z)" ;;
    esac
    after=$(ms "after.${key}_us")
    b="-" r="-"
    if [ -n "$before" ]; then
        b=$(ms "before.${key}_us")
        r=$(fixed "$(paired_ratio "$work/after.${key}_us" "$work/before.${key}_us")" 2)
        printf '   %-40s %-9s %-7s %s\n' "$label" "$after" "$b" "$r"
    else
        printf '   %-40s %s\n' "$label" "$after"
    fi
    figure_row "$label: ms" "$after" "$b" "$r" "<= $goal_ms"
done
