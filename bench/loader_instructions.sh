#!/usr/bin/env bash
# The preset library load against its floor, in instructions per library
# byte counted by callgrind, and the resident memory the loaded library adds
# per library byte. The floor reads each file with one read() and calls memchr
# for each line break. Builds a release tree in build/bench when needed.
#   bench/loader_instructions.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/bench"
command -v valgrind >/dev/null || { echo "valgrind is missing: sudo apt-get install valgrind" >&2; exit 1; }
[ -f "$build/build.ninja" ] ||
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTEMBREL_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target make_stress_library load_library_once >/dev/null
tool="$build/bench/load_library_once"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/make_stress_library" "$work/" >/dev/null
files=("$work"/Presets/*.ini)
bytes=$(cat "${files[@]}" | wc -c)

# Instructions of the calls to one function of the tool and its callees.
instructions() {
    local function="$1"
    shift
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" --toggle-collect="$function" "$tool" "$@" \
        >/dev/null 2>"$work/valgrind.log"
    sed -n 's/^summary: //p' "$work/callgrind.out"
}
floor=$(instructions '*ReadAndFindLineBreaks*' floor "${files[@]}")
load=$(instructions '*LoadLibrary*' load "$work/Presets")
held=$("$tool" load "$work/Presets" | sed -n 's/.*, \([0-9]*\) bytes held/\1/p')

echo "library: $bytes bytes in ${#files[@]} files"
awk -v f="$floor" -v l="$load" -v b="$bytes" -v h="$held" 'BEGIN {
    printf "read + memchr per line: %d instructions, %.2f per byte\n", f, f / b
    printf "library load:           %d instructions, %.2f per byte\n", l, l / b
    printf "ratio: %.2f\n", l / f
    printf "resident memory the loaded library adds: %d bytes, %.2f per library byte\n", h, h / b
}'
