#!/usr/bin/env bash
# Builds Kelvadin and opens it beside the stand-in IDE on a unit (the
# bundled sample unit when none is given), on your display: under Wine on
# Linux, directly on Windows. In the stand-in IDE, Tools > Kelvadin (Alt+T,
# K) starts Kelvadin again with the word at the caret and the caret's row,
# as the real IDE's Tools entry does.
#
# Without a display (no DISPLAY on Linux) it prints the unit's routines with
# kelvadin-routines instead, and says so.
#   ./run.sh [UNIT]
set -euo pipefail
# A unit given by a relative path is taken from where the script was called.
unit=${1:-}
[ -n "$unit" ] && [ "${unit#/}" = "$unit" ] && unit=$PWD/$unit
cd "$(dirname "$0")"
jobs=$(nproc 2>/dev/null || echo 2)

on_windows=
case "$(uname -s)" in
MINGW* | MSYS* | CYGWIN*) on_windows=1 ;;
esac

show_routines() {
  cmake --preset native >/dev/null
  cmake --build --preset native -j "$jobs" --target kelvadin-routines >/dev/null
  build/native/tools/routines/kelvadin-routines "$1"
}

if [ -z "$on_windows" ]; then
  bash tools/install-deps.sh
  if [ -z "${DISPLAY:-}" ]; then
    show_routines "${unit:-examples/Sample.pas}"
    echo
    echo "run.sh: no display (DISPLAY is not set), so the routines are listed above."
    echo "run.sh: Kelvadin's window needs an X display: run ./run.sh again in a desktop session."
    exit 0
  fi
fi

# The bundled sample is shown from a copy: the stand-in IDE saves the unit
# it has open whenever its Tools entry starts Kelvadin.
if [ -z "$unit" ]; then
  demo=$(mktemp -d "${TMPDIR:-/tmp}/kelvadin-demo.XXXXXX")
  trap 'rm -rf "$demo"' EXIT
  cp examples/Sample.pas "$demo/Sample.pas"
  unit=$demo/Sample.pas
fi
[ -f "$unit" ] || {
  echo "run.sh: no unit $unit" >&2
  exit 1
}

build=build/windows
if [ -z "$on_windows" ]; then
  cmake --preset windows >/dev/null
  cmake --build --preset windows -j "$jobs" --target kelvadin ide-standin winprobe >/dev/null
else
  [ -f "$build/app/kelvadin.exe" ] || {
    echo "run.sh: build the windows preset first (on Linux: cmake --preset windows &&" \
      "cmake --build --preset windows), then copy build/windows here" >&2
    exit 1
  }
fi
kelvadin=$build/app/kelvadin.exe
ide=$build/tools/ide-standin/ide-standin.exe
probe=$build/tests/wine/winprobe.exe

if [ -n "$on_windows" ]; then
  run() { "$@"; }
  windows_path() { cygpath -w "$1"; }
else
  # Your own Wine prefix (WINEPREFIX, else ~/.wine); Wine makes it on first
  # use. No install prompts for parts Kelvadin does not use.
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES-mscoree,mshtml=}
  run() { wine "$@"; }
  windows_path() { winepath -w "$1" 2>/dev/null; }
  echo "run.sh: Wine prefix ${WINEPREFIX:-$HOME/.wine} on display $DISPLAY"
fi

unit_w=$(windows_path "$unit")
run "$ide" --tool "$(windows_path "$kelvadin")" "$unit_w" </dev/null &
ide_pid=$!
# Kelvadin beside the IDE once the IDE is up with its editor focused, as its
# Tools entry would start it: an IDE still reading a large unit shows after
# Kelvadin and would come in front of it.
run "$probe" waitfocus TAppBuilder 120 </dev/null >/dev/null || {
  echo "run.sh: the stand-in IDE did not come up" >&2
  exit 1
}
run "$kelvadin" "$unit_w" </dev/null &
kelvadin_pid=$!
echo "run.sh: the stand-in IDE and Kelvadin show $unit"
echo "run.sh: in the IDE, Tools > Kelvadin (Alt+T, K) hands Kelvadin the word at the caret and"
echo "        its row; in Kelvadin, type part of a routine's name and press Enter (GoTo)."
echo "run.sh: close both windows to end."
wait "$ide_pid" "$kelvadin_pid" || true
