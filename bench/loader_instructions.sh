#!/usr/bin/env bash
# The preset library load against its floor, in instructions per library
# byte counted by callgrind, and the resident memory the loaded library adds
# per library byte (bench/load_library_once.cpp), with the largest library
# (13 x 1,820 presets). The floor reads each file with one read() and calls
# memchr for each line break. With --before, the load of that build is
# counted too, and the rows give both and their ratio (this tree / the
# other). Instruction counts do not vary from run to run: there are no
# runs. Builds what it needs in build/bench (and in the other build).
#   bench/loader_instructions.sh [--before BUILD_DIR]
set -euo pipefail
source "$(dirname "$0")/common.sh"
bench_options 1 "$@"
command -v valgrind >/dev/null || { echo "valgrind is missing: sudo apt-get install valgrind" >&2; exit 1; }
build_current make_stress_library load_library_once
trees=(after)
declare -A tool=([after]="$tools/load_library_once")
if [ -n "$before" ]; then
    build_before load_library_once
    trees+=(before)
    tool[before]="$before/bench/load_library_once"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$tools/make_stress_library" "$work/" >/dev/null
files=("$work"/Presets/*.ini)
bytes=$(cat "${files[@]}" | wc -c)

# Instructions of the calls to one function of a tool and its callees.
instructions() {
    local program="$1" function="$2"
    shift 2
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" --toggle-collect="$function" "$program" "$@" \
        >/dev/null 2>"$work/valgrind.log" || { echo "valgrind failed:" >&2; tail "$work/valgrind.log" >&2; exit 1; }
    sed -n 's/^summary: //p' "$work/callgrind.out"
}
floor=$(instructions "${tool[after]}" '*ReadAndFindLineBreaks*' floor "${files[@]}")
echo "library: $bytes bytes in ${#files[@]} files"
awk -v f="$floor" -v b="$bytes" 'BEGIN { printf "   read + memchr per line: %d instructions, %.2f per byte\n", f, f / b }'
declare -A load held
for tree in "${trees[@]}"; do
    load[$tree]=$(instructions "${tool[$tree]}" '*LoadLibrary*' load "$work/Presets")
    held[$tree]=$("${tool[$tree]}" load "$work/Presets" | sed -n 's/.*, \([0-9]*\) bytes held/\1/p')
    label="" && [ "$tree" = before ] && label=", before"
    awk -v f="$floor" -v l="${load[$tree]}" -v b="$bytes" -v h="${held[$tree]}" -v label="$label" 'BEGIN {
        printf "   library load%s: %d instructions, %.2f per byte; / floor: %.2f (goal <= 2.5)\n", label, l, l / b, l / f
        printf "   resident memory the loaded library adds%s: %d bytes, %.2f per library byte\n", label, h, h / b
    }'
done
per_floor() { awk -v l="$1" -v f="$floor" 'BEGIN { printf "%.2f", l / f }'; }
b="-" r="-"
if [ -n "$before" ]; then
    b=$(per_floor "${load[before]}")
    r=$(awk -v a="${load[after]}" -v b="${load[before]}" 'BEGIN { printf "%.2f", a / b }')
    echo "   load instructions after / before: $r"
fi
figure_row "library load / read + memchr, instructions" "$(per_floor "${load[after]}")" "$b" "$r" "<= 2.5"
