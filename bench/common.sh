# Sourced by the benchmark scripts: their options, the release build they
# measure (build/bench) and the older build they may be set beside, medians
# and ratios, and the rows of the table that bench/figures.sh prints.
#
# Every script takes [--before BUILD_DIR] [runs]. BUILD_DIR (or the
# environment variable TEMBREL_BENCH_BEFORE) is the release build folder of
# another tree, made with -DTEMBREL_BENCHMARKS=ON; its programs run in turn
# with this tree's, so that both meet the machine in the same state, and the
# script prints each figure for both and their ratio (this tree / other).
# A figure that links the windows' code is built there from this tree's
# bench source: copied into <other source>/bench/from_current (its include
# paths mapped to the older layout of document/ and presets/ when the other
# tree has that layout) with a target of its own.

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/bench"
tools="$build/bench"

# bench_options DEFAULT_RUNS "$@": sets `runs` and `before`.
bench_options() {
    runs="$1"
    shift
    before="${TEMBREL_BENCH_BEFORE:-}"
    while [ $# -gt 0 ]; do
        case "$1" in
            --before) [ $# -ge 2 ] || { echo "--before needs a build folder" >&2; exit 2; }; before="$2"; shift 2 ;;
            --before=*) before="${1#--before=}"; shift ;;
            -h | --help) sed -n '2,/^set -/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 0 ;;
            *[!0-9]* | "") echo "unknown argument: $1 (runs is a number)" >&2; exit 2 ;;
            *) runs="$1"; shift ;;
        esac
    done
    if [ -n "$before" ]; then
        [ -f "$before/CMakeCache.txt" ] || { echo "no build folder at $before" >&2; exit 2; }
        before="$(cd "$before" && pwd)"
        [ "$before" != "$build" ] || { echo "--before names this tree's own build folder" >&2; exit 2; }
    fi
}

# build_current TARGET...: this tree's release build with the benchmarks.
build_current() {
    [ -f "$build/build.ninja" ] ||
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTEMBREL_BENCHMARKS=ON \
            -DTEMBREL_TESTS=OFF >/dev/null
    cmake --build "$build" --target "$@" >"$build/bench-build.log" 2>&1 || {
        echo "building $* in $build failed:" >&2
        grep -m 20 -E "error|FAILED" "$build/bench-build.log" >&2
        exit 1
    }
}

# The bench sources that link the windows, which an older tree may lack.
window_programs=(bench_preset_save bench_interactions)
window_sources=(WindowBench.h bench_preset_save.cpp bench_interactions.cpp)

before_source() { sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$before/CMakeCache.txt"; }

# True when the other tree's own bench/CMakeLists.txt makes the target.
before_defines() { grep -q "$1" "$(before_source)/bench/CMakeLists.txt"; }

# Copies the window programs into the other tree, mapping the include paths
# when it has the older layout; a file is replaced only when it changed, so
# that nothing is built again for nothing.
copy_window_programs() {
    local source target mapped file
    source="$(before_source)"
    target="$source/bench/from_current"
    mkdir -p "$target"
    for file in "${window_sources[@]}"; do
        mapped="$target/$file.new"
        if [ -d "$source/src/document" ]; then
            sed -E -e 's#"core/profile/#"document/#' -e 's#"core/files/FileErrors\.h"#"document/FileErrors.h"#' \
                -e 's#"core/settings/AppSettings\.h"#"document/AppSettings.h"#' -e 's#"core/[a-z]+/#"presets/#' \
                "$root/bench/$file" >"$mapped"
        else
            cp "$root/bench/$file" "$mapped"
        fi
        if cmp -s "$mapped" "$target/$file"; then rm "$mapped"; else mv "$mapped" "$target/$file"; fi
    done
    cat >"$target/CMakeLists.txt.new" <<'EOF'
# Copied from a newer tree by its bench/common.sh, to time this tree the same way.
foreach(program bench_preset_save bench_interactions)
  add_executable(${program} ${program}.cpp)
  target_link_libraries(${program} PRIVATE tembrel_ui Qt6::Test)
  set_target_properties(${program} PROPERTIES AUTOMOC OFF)
endforeach()
EOF
    if cmp -s "$target/CMakeLists.txt.new" "$target/CMakeLists.txt"; then
        rm "$target/CMakeLists.txt.new"
    else
        mv "$target/CMakeLists.txt.new" "$target/CMakeLists.txt"
    fi
    grep -q "add_subdirectory(from_current)" "$source/bench/CMakeLists.txt" ||
        printf '\nadd_subdirectory(from_current)\n' >>"$source/bench/CMakeLists.txt"
}

# build_before TARGET...: the other tree's programs, the window programs
# copied there first when it has none of its own.
build_before() {
    local target
    for target in "$@"; do
        case " ${window_programs[*]} " in
            *" $target "*) before_defines "$target" || { copy_window_programs; break; } ;;
        esac
    done
    cmake --build "$before" --target "$@" >"$before/bench-build.log" 2>&1 || {
        echo "building $* in $before failed:" >&2
        grep -m 20 -E "error|FAILED" "$before/bench-build.log" >&2
        exit 1
    }
}

# The path of a bench program in the other build.
before_program() {
    if [ -x "$before/bench/from_current/$1" ] && ! before_defines "$1"; then
        echo "$before/bench/from_current/$1"
    else
        echo "$before/bench/$1"
    fi
}

# Runs `run_once TREE`, a function of the script that runs that tree's
# program, for each tree of `programs`: once to warm up, then `runs` times in
# turn. Each line "NAME VALUE" it prints is added to $work/TREE.NAME. Stops
# the script with the program's errors when it fails.
runs_in_turn() {
    local round tree name value
    for ((round = -1; round < runs; round++)); do
        for tree in "${programs[@]}"; do
            run_once "$tree" >"$work/out" 2>"$work/err" || {
                echo "the $tree program failed:" >&2
                cat "$work/err" >&2
                exit 1
            }
            [ "$round" -ge 0 ] || continue
            while read -r name value; do echo "$value" >>"$work/$tree.$name"; done <"$work/out"
        done
    done
}

# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "nan" }'; }
# The median of the ratios of the lines of two files of numbers, line by
# line: runs made side by side.
paired_ratio() { paste "$1" "$2" | awk '$2 > 0 { print $1 / $2 }' | median; }
# Formats a number with the given count of decimals.
fixed() { awk -v v="$1" -v d="$2" 'BEGIN { if (v == "nan" || v == "") print "-"; else printf "%.*f\n", d, v }'; }

# figure_row NAME AFTER BEFORE RATIO GOAL: one row of the table of
# bench/figures.sh ("-" where there is no value); nothing when no table is kept.
figure_row() {
    [ -n "${TEMBREL_FIGURES:-}" ] || return 0
    printf '%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" "$5" >>"$TEMBREL_FIGURES"
}
