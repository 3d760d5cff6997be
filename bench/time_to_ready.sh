#!/usr/bin/env bash
# Time to ready: the editor started as a user starts it, `tembrel PROFILE`,
# from a portable copy (the executable in a folder with "Presets" beside
# it), timed from outside on a private Xvfb from its start until its window
# is up and the process has gone idle: the pages built, the library read,
# all thirteen block lists filled and the profile's blocks matched. Against
# the floor window (bench/floor_window.cpp: a bare Qt main window of the same
# size, ready once it is idle after it mapped).
# bench/time_to_map --until-idle samples the processor time of the whole
# process (every thread) every 2 ms; ready is the last sample that saw it
# grow before it stayed the same for 400 ms. It gives the wall time from the
# start to then and the processor time used until then.
#   1. with the largest library (13 x 1,820 presets, about 20 MB),
#   2. with a library of a typical size (about 1 MB),
# each with a profile whose every block is a preset of the library.
#   3. the memory the largest library adds to the editor, once idle, per
#      library byte (against the editor with no library, same profile).
# The commands run in turn, `runs` times each after one warm-up run, the
# floor window first; each row gives the medians, and the ratios are the
# medians of the ratios of the runs made side by side. With --before, the
# editor of that build runs in each turn too, from a portable copy of its
# own with the same library, and the rows give both and their ratio.
# Builds what it needs in build/bench (and in the other build).
#   bench/time_to_ready.sh [--before BUILD_DIR] [runs]   (runs: 21)
set -euo pipefail
source "$(dirname "$0")/common.sh"
bench_options 21 "$@"
idle_ms=400
memory_runs=3
command -v Xvfb >/dev/null || { echo "Xvfb is missing: sudo apt-get install xvfb" >&2; exit 1; }
build_current tembrel make_stress_library floor_window time_to_map
trees=(after)
if [ -n "$before" ]; then
    build_before tembrel
    trees+=(before)
fi
editor_of() { if [ "$1" = after ]; then echo "$build/src/tembrel"; else echo "$before/src/tembrel"; fi; }

work="$(mktemp -d)"
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# The libraries, each with its profile, and a portable copy of each editor
# for each: settings and "Presets" beside the executable.
"$tools/make_stress_library" "$work/largest/" --profile "$work/largest.apf" >/dev/null
"$tools/make_stress_library" "$work/typical/" --bytes 1000000 --profile "$work/typical.apf" >/dev/null
for library in largest typical none; do
    for tree in "${trees[@]}"; do
        folder="$work/$tree-$library"
        mkdir "$folder"
        cp "$(editor_of "$tree")" "$folder/"
        [ "$library" = none ] || cp -r "$work/$library/Presets" "$folder/"
        if ldd "$folder/tembrel" | grep -q "not found"; then
            echo "the copied editor misses libraries:" >&2
            ldd "$folder/tembrel" | grep "not found" >&2
            exit 1
        fi
    done
done
bytes_of() { cat "$work/$1"/Presets/* | wc -c; }
presets_of() { grep -c '^\[' "$work/$1/Presets/DRC.ini"; }

# A bare X session whatever desktop the script is started from: no session
# manager, no platform theme, no session bus (every D-Bus client gives up at
# once, so nothing waits on a bus service), and state folders of its own.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for ((i = 0; i < 100; i++)); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
unset SESSION_MANAGER XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION QT_QPA_PLATFORMTHEME
DISPLAY=":$(cat "$work/display")"
export DISPLAY QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export XDG_DATA_HOME="$work/data"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The measured commands by name: floor, or TREE-LIBRARY.
command_words() {
    case "$1" in
        floor) words=("$tools/floor_window") ;;
        *-none) words=("$work/$1/tembrel" "$work/largest.apf") ;;
        *) words=("$work/$1/tembrel" "$work/${1#*-}.apf") ;;
    esac
}
# Runs a command until it is idle; appends its wall and processor
# microseconds and its resident kB once idle to $work/NAME.runs. Stops the
# script with the log when it fails.
ready_time() {
    local name="$1" words reading
    command_words "$name"
    reading=$("$tools/time_to_map" --until-idle "$idle_ms" --timeout 120 -- "${words[@]}" \
        2>>"$work/programs.log") || {
        echo "$name failed; the last lines of the programs' output:" >&2
        tail -n 20 "$work/programs.log" >&2
        exit 1
    }
    sed -n 2p <<<"$reading" >>"$work/$name.runs"
}

order=(floor)
for library in largest typical; do
    for tree in "${trees[@]}"; do order+=("$tree-$library"); done
done
for name in "${order[@]}"; do ready_time "$name"; done  # warm-up
for name in "${order[@]}"; do rm "$work/$name.runs"; done
for ((i = 0; i < runs; i++)); do
    for name in "${order[@]}"; do ready_time "$name"; done
done
for ((i = 0; i < memory_runs; i++)); do
    for tree in "${trees[@]}"; do ready_time "$tree-none"; done
done

# Columns of the runs: 1 wall us, 2 processor us, 3 kB.
column() { awk -v c="$2" '{ print $c }' "$work/$1.runs" >"$work/$1.$2"; }
for name in "${order[@]}"; do column "$name" 1 && column "$name" 2 && column "$name" 3; done
for tree in "${trees[@]}"; do column "$tree-none" 3; done
ms() { fixed "$(median <"$work/$1.$2" | awk '{ print $1 / 1000 }')" 1; }
ratio() { fixed "$(paired_ratio "$work/$1.$3" "$work/$2.$3")" 2; }
# The resident memory the largest library adds, per library byte.
added() {
    awk -v a="$(median <"$work/$1-largest.3")" -v b="$(median <"$work/$1-none.3")" -v bytes="$(bytes_of largest)" \
        'BEGIN { printf "%.2f", (a - b) * 1024 / bytes }'
}

echo "time to ready: from the start until idle for $idle_ms ms after the window mapped (Xvfb $DISPLAY);"
echo "medians of $runs runs of each command, in turn; ratios: medians of the ratios of the runs side by side"
row=1
for library in largest typical; do
    goal=$([ "$library" = largest ] && echo 1.3 || echo 1.15)
    echo "$row. the $library library: $(bytes_of "$library") bytes, $(presets_of "$library") presets a category"
    printf '   %-22s %10s %10s\n' "" "wall ms" "cpu ms"
    printf '   %-22s %10s %10s\n' "floor window" "$(ms floor 1)" "$(ms floor 2)"
    for tree in "${trees[@]}"; do
        label="editor"
        [ "$tree" = before ] && label="editor, before"
        printf '   %-22s %10s %10s\n' "$label" "$(ms "$tree-$library" 1)" "$(ms "$tree-$library" 2)"
        printf '   %-22s %10s %10s   (goal <= %s)\n' "  / floor window" "$(ratio "$tree-$library" floor 1)" \
            "$(ratio "$tree-$library" floor 2)" "$goal"
    done
    if [ -n "$before" ]; then
        printf '   %-22s %10s %10s\n' "editor after / before" "$(ratio "after-$library" "before-$library" 1)" \
            "$(ratio "after-$library" "before-$library" 2)"
    fi
    for c in 1 2; do
        kind=$([ $c = 1 ] && echo wall || echo cpu)
        b="-" r="-" bf="-"
        if [ -n "$before" ]; then
            b=$(ms "before-$library" $c) r=$(ratio "after-$library" "before-$library" $c)
            bf=$(ratio "before-$library" floor $c)
        fi
        figure_row "ready, $library library: $kind ms" "$(ms "after-$library" $c)" "$b" "$r" "-"
        figure_row "ready, $library library: $kind / floor window" "$(ratio "after-$library" floor $c)" "$bf" "-" \
            "<= $goal"
    done
    row=$((row + 1))
done
echo "$row. memory the largest library adds: VmRSS once idle, editor with it against editor with none"
echo "   (median of $runs and of $memory_runs runs), per library byte"
for tree in "${trees[@]}"; do
    label="editor"
    [ "$tree" = before ] && label="editor, before"
    printf '   %-22s %s kB - %s kB: %s per byte (goal <= 0.6)\n' "$label" "$(median <"$work/$tree-largest.3")" \
        "$(median <"$work/$tree-none.3")" "$(added "$tree")"
done
b="-" r="-"
if [ -n "$before" ]; then
    b=$(added before)
    r=$(awk -v a="$(added after)" -v b="$b" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')
fi
figure_row "memory the largest library adds, per byte" "$(added after)" "$b" "$r" "<= 0.6"
