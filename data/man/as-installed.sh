#!/usr/bin/env bash
# Runs a built program as an installed copy would run, so that its help names
# the installed folders: as-installed.sh STAGE PREFIX GUIDE PROGRAM [ARGUMENTS...]
# (GUIDE: the guide's folder under PREFIX). The program is linked into
# STAGE/PREFIX/bin beside the data folders that mark an installed copy; the
# home folder reads ~, and STAGE is cut from what the program prints.
set -euo pipefail
stage="$1" prefix="$2" guide="$3" program="$4"
shift 4
root="$stage$prefix"
mkdir -p "$root/bin" "$root/share/tembrel/Presets" "$root/$guide"
: >"$root/$guide/README.md"
copy="$root/bin/$(basename "$program")"
ln -f "$program" "$copy" 2>/dev/null || cp -f "$program" "$copy"
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME='~' XDG_DATA_DIRS="$root/share" ASAN_OPTIONS=detect_leaks=0 \
  "$copy" "$@" | sed "s|$stage||g"
