#!/usr/bin/env bash
# Start-up of the editor timed from outside, on a private Xvfb: from the start
# of a program to its first top-level window mapped.
#   1. the editor with the full stress library against a floor window (the
#      smallest main window of the same Qt),
#   2. the editor with no library against the floor window,
#   3. the editor opening a profile given on the command line, with the
#      library, against Okteta opening the same file (skipped without okteta),
#   4. the memory the library adds to the editor, 2 s after its window mapped,
#      per byte of library.
# The commands of rows 1-3 run in turn, `runs` times each after one warm-up
# run; each row prints the medians and the median of the ratios of the runs
# made side by side. Builds a release tree in build/bench when needed.
#   bench/startup_vs_floor.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-21}"
memory_runs=3
settle_ms=2000
build="$root/build/bench"
command -v Xvfb >/dev/null || { echo "Xvfb is missing: sudo apt-get install xvfb" >&2; exit 1; }
[ -f "$build/build.ninja" ] ||
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTEMBREL_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target tembrel make_stress_library floor_window time_to_map >/dev/null
tools="$build/bench"

work="$(mktemp -d)"
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# Two portable copies of the editor: settings and "Presets" beside the
# executable, one folder with the stress library, one without.
with_library="$work/with-library" no_library="$work/no-library"
mkdir "$with_library" "$no_library"
cp "$build/src/tembrel" "$with_library/" && cp "$build/src/tembrel" "$no_library/"
if ldd "$with_library/tembrel" | grep -q "not found"; then
    echo "the copied editor misses libraries:" >&2
    ldd "$with_library/tembrel" | grep "not found" >&2
    exit 1
fi
"$tools/make_stress_library" "$with_library/" >/dev/null
library_bytes=$(cat "$with_library"/Presets/* | wc -c)
library_files=$(find "$with_library/Presets" -type f | wc -l)
head -c 4828 /dev/urandom >"$work/voice.apf"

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

# The measured commands by name; the programs' own output goes to a log.
command_words() {
    case "$1" in
        floor) words=("$tools/floor_window") ;;
        editor_library) words=("$with_library/tembrel") ;;
        editor_bare) words=("$no_library/tembrel") ;;
        editor_file) words=("$with_library/tembrel" "$work/voice.apf") ;;
        okteta_file) words=(okteta "$work/voice.apf") ;;
    esac
}
have_okteta=false
command -v okteta >/dev/null && have_okteta=true
order=(floor editor_library editor_bare)
if $have_okteta; then order+=(editor_file okteta_file); fi

# time_to_map on a command by name, with the options given; prints the
# microseconds, then the kB with --settle. Stops the script with the log when
# it fails.
map_time() {
    local name="$1" words
    shift
    command_words "$name"
    "$tools/time_to_map" "$@" -- "${words[@]}" 2>>"$work/programs.log" || {
        echo "$name failed; the last lines of the programs' output:" >&2
        tail -n 20 "$work/programs.log" >&2
        exit 1
    }
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
median_ms() { median <"$work/$1.us" | awk '{ printf "%.1f", $1 / 1000 }'; }
# The median of the ratios of the runs of two commands made side by side.
paired_ratio() { paste "$work/$1.us" "$work/$2.us" | awk '{ print $1 / $2 }' | median | xargs printf "%.2f"; }

for name in "${order[@]}"; do map_time "$name" --timeout 60 >/dev/null; done  # warm-up
for ((i = 0; i < runs; i++)); do
    for name in "${order[@]}"; do
        us=$(map_time "$name")
        echo "$us" >>"$work/$name.us"
    done
done
for ((i = 0; i < memory_runs; i++)); do
    for name in editor_library editor_bare; do
        reading=$(map_time "$name" --settle "$settle_ms")
        echo "${reading##*$'\n'}" >>"$work/$name.kb"
    done
done

echo "library: $library_bytes bytes in $library_files files; profile: 4828 bytes; $runs runs of each command, in turn"
echo "start to the first window mapped (Xvfb $DISPLAY), medians:"
echo "1. editor with the stress library against the floor window"
echo "   editor:       $(median_ms editor_library) ms"
echo "   floor window: $(median_ms floor) ms"
echo "   ratio: $(paired_ratio editor_library floor) (goal <= 1.3)"
echo "2. editor with no library against the floor window"
echo "   editor:       $(median_ms editor_bare) ms"
echo "   floor window: $(median_ms floor) ms"
echo "   ratio: $(paired_ratio editor_bare floor) (goal <= 1.15)"
if $have_okteta; then
    echo "3. opening the profile from the command line, editor with stress library against okteta"
    echo "   editor: $(median_ms editor_file) ms"
    echo "   okteta: $(median_ms okteta_file) ms"
    echo "   ratio: $(paired_ratio editor_file okteta_file) (goal <= 0.3)"
else
    echo "3. skipped: okteta is not installed (sudo apt-get install okteta)"
fi
with_kb=$(median <"$work/editor_library.kb")
bare_kb=$(median <"$work/editor_bare.kb")
echo "4. memory the library adds, VmRSS $((settle_ms / 1000)) s after the window mapped, median of $memory_runs runs"
echo "   editor, stress library: $with_kb kB"
echo "   editor, no library:     $bare_kb kB"
awk -v a="$with_kb" -v b="$bare_kb" -v bytes="$library_bytes" \
    'BEGIN { printf "   added / library bytes: %.2f (goal <= 0.6)\n", (a - b) * 1024 / bytes }'
