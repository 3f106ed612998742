#!/usr/bin/env bash
# Speed of kelvadin.exe under Wine, on a private X display and Wine prefix
# (tests/wine/wine-env.sh), with the Windows build in build/bench-windows:
#   1. process start to the filled list on the screen, for a generated unit
#      of 32,767 lines with 3,000 routines (and for the small sample unit),
#      beside the start of Wine's Notepad in the same run; then the same
#      for a bare program that makes the main window's windows with 3,000
#      rows straight on the platform, with no framework and no unit: what
#      Wine alone takes for those windows;
#   2. FillListBox of 5,000 rows into the real list box, one keystroke of
#      incremental search over 5,000 rows, the search alone;
#   3. what the program holds over 1,000 hand-overs: in this process (GDI
#      objects, windows, private bytes) and in a running kelvadin.exe handed
#      over to by the later copy's own code (private bytes, windows).
# Figures are medians of many runs; nothing here passes or fails on speed.
#   bench/wine/run-wine-benchmarks.sh [START_RUNS]    (default 15)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-15}
bash tools/install-deps.sh
build=build/bench-windows
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset windows -B "$build" >/dev/null
cmake --build "$build" -j "$jobs" --target kelvadin kelvadin-routines wine-start-bench \
  wine-handover-bench wine-list-bench wine-bare-windows >/dev/null

# shellcheck source=../../tests/wine/wine-env.sh
source tests/wine/wine-env.sh
wine_session bench
work=$wine_scratch
wine_env_start

bench=$build/bench/wine
exe=$(winepath -w "$build/app/kelvadin.exe")
unit3000=$(winepath -w "$work/Unit3000.pas")
unit5000=$(winepath -w "$work/Unit5000.pas")
sample=$(winepath -w "$work/Sample.pas")
cp examples/Sample.pas "$work/Sample.pas"
wine "$bench/wine-start-bench.exe" write-unit "$unit3000" 32767 3000 </dev/null
wine "$bench/wine-start-bench.exe" write-unit "$unit5000" 32767 5000 </dev/null

# The rows each unit gives, as the program's own scanner finds them.
rows_of() {
  wine "$build/tools/routines/kelvadin-routines.exe" "$1" </dev/null | tr -d '\r' |
    sed '/^#objects$/,$d' | wc -l
}
echo "$(wine --version 2>/dev/null); $(nproc) cores; display $DISPLAY"
echo "units: $(wc -l <"$work/Unit3000.pas") lines, $(rows_of "$unit3000") routines;" \
  "$(wc -l <"$work/Unit5000.pas") lines, $(rows_of "$unit5000") routines"

echo
echo "=== 1. process start to the filled list, beside Notepad: 32,767 lines, 3,000 routines ==="
wine "$bench/wine-start-bench.exe" start "$exe" "$unit3000" "$(rows_of "$unit3000")" "$runs" </dev/null
echo
echo "=== the same on the bundled sample unit ($(rows_of "$sample") routines) ==="
wine "$bench/wine-start-bench.exe" start "$exe" "$sample" "$(rows_of "$sample")" "$runs" </dev/null

echo
echo "=== the same windows in a bare program: no framework, no unit, 3,000 rows ==="
bare=$(winepath -w "$bench/wine-bare-windows.exe")
wine "$bench/wine-start-bench.exe" start "$bare" 3000 3000 "$runs" </dev/null

echo
echo "=== 2. the list and the search on real windows; 3a. hand-overs in this process ==="
wine "$bench/wine-list-bench.exe" "$unit5000" x 0 "$unit3000" </dev/null

echo
echo "=== 3b. 1,000 hand-overs to a running kelvadin.exe ==="
wine "$bench/wine-handover-bench.exe" "$exe" "$unit3000" "$unit5000" 1000 </dev/null
