#!/usr/bin/env bash
# Builds Kelvadin and walks a user's road with it: the stand-in IDE opens a
# unit (the bundled sample unit when none is given), placed so that
# Kelvadin's window will not cover it, and starts Kelvadin from its Tools
# entry, saving first, with the unit, the word at the caret and the caret's
# row ($SAVE $EDNAME $CURTOKEN $ROW). Under Wine on Linux, directly on
# Windows. The command ends when both windows are closed.
#
#   ./run.sh [--virtual-desktop | --no-virtual-desktop] [--crlf-copy] [UNIT]
#
# On Linux the windows open on your desktop when a window manager answers on
# DISPLAY; when none does, both programs run in a Wine virtual desktop of
# their own, which gives them title bars and an icon for a minimized
# Kelvadin. --virtual-desktop and --no-virtual-desktop choose either way.
# --crlf-copy opens a copy of UNIT with CR LF line ends (Kelvadin splits
# lines only there) and leaves UNIT as it is.
#
# Without a display (no DISPLAY on Linux) it prints the unit's routines with
# kelvadin-routines instead, and says so.
set -euo pipefail

# say LINE [MORE_LINES...]: the lines after the first are indented under it.
say() {
  printf 'run.sh: %s\n' "$1"
  shift
  (($# == 0)) || printf '        %s\n' "$@"
}
fail() {
  printf 'run.sh: %s\n' "$*" >&2
  exit 1
}
usage() {
  sed -n 's/^#   \(\.\/run\.sh .*\)/usage: \1/p' "$0"
}

desktop=auto
crlf_copy=
unit=
while (($#)); do
  case $1 in
  --virtual-desktop) desktop=virtual ;;
  --no-virtual-desktop) desktop=none ;;
  --crlf-copy) crlf_copy=1 ;;
  -h | --help)
    usage
    exit 0
    ;;
  -*)
    usage >&2
    fail "unknown option $1"
    ;;
  *)
    [ -z "$unit" ] || fail "one unit at a time ($unit, $1)"
    unit=$1
    ;;
  esac
  shift
done
# A unit given by a relative path is taken from where the script was called.
[ -n "$unit" ] && [ "${unit#/}" = "$unit" ] && unit=$PWD/$unit
cd "$(dirname "$0")"
jobs=$(nproc 2>/dev/null || echo 2)

on_windows=
case "$(uname -s)" in
MINGW* | MSYS* | CYGWIN*) on_windows=1 ;;
esac

# Logs of the programs and the copies of units, removed on every way out.
work=$(mktemp -d "${TMPDIR:-/tmp}/kelvadin-run.XXXXXX")
trap 'rm -rf "$work"' EXIT

# --- The unit ------------------------------------------------------------------

# The bundled sample is shown from a copy: the stand-in IDE saves the unit
# it has open whenever its Tools entry starts Kelvadin.
if [ -z "$unit" ]; then
  cp examples/Sample.pas "$work/Sample.pas"
  unit=$work/Sample.pas
fi
[ -f "$unit" ] || fail "no unit $unit"

# The number of line feeds in the file that no carriage return comes before.
lone_line_feeds() {
  perl -0777 -ne 'my $n = () = /(?<!\r)\n/g; print $n' "$1"
}

# Kelvadin reads a lone LF as an ordinary character of the line, as the IDE
# writes units with CR LF. Said before the windows open, with the ways out;
# with "windows", also what the stand-in IDE's save will do to the file.
check_line_ends() {
  local lone answer copy
  lone=$(lone_line_feeds "$unit")
  ((lone > 0)) || return 0
  say "$unit: its lines end with LF alone; Kelvadin splits lines at CR LF only, so it reads this unit as one line and lists no routines."
  if [ -z "$crlf_copy" ] && [ -t 0 ] && [ -t 1 ]; then
    read -r -p "run.sh: open a copy with CR LF line ends instead (your file stays as it is)? [y/N] " answer || true
    case $answer in [yY]*) crlf_copy=1 ;; esac
  fi
  if [ -n "$crlf_copy" ]; then
    copy=$work/crlf/$(basename "$unit")
    mkdir -p "$work/crlf"
    perl -pe 's/(?<!\r)\n/\r\n/g' "$unit" >"$copy"
    say "opening a copy with CR LF line ends, $copy; your file stays as it is, and the copy" \
      "(with what you change in it) is removed at the end."
    unit=$copy
    return 0
  fi
  if [ "${1:-}" = windows ] && grep -q $'\r$' "$unit"; then
    say "it has CR LF line ends as well: the stand-in IDE saves such a unit with CR LF line ends" \
      "throughout, so starting Kelvadin from it rewrites your file that way."
  else
    say "your file stays as it is."
  fi
  say "to see its routines, run ./run.sh --crlf-copy $unit, which opens a copy with" \
    "CR LF line ends, or give the file itself CR LF line ends (unix2dos $unit," \
    "from the dos2unix package, rewrites it in place)."
}

# --- Without a display: the routines as text ------------------------------------

show_routines() {
  say "building kelvadin-routines (build/native)"
  [ -f build/native/CMakeCache.txt ] || cmake --preset native >"$work/configure.log" ||
    { cat "$work/configure.log" >&2; fail "configuring build/native failed"; }
  cmake --build --preset native -j "$jobs" --target kelvadin-routines
  build/native/tools/routines/kelvadin-routines "$1"
}

if [ -z "$on_windows" ]; then
  say "checking the Debian packages the build needs (tools/install-deps.sh)"
  bash tools/install-deps.sh
  if [ -z "${DISPLAY:-}" ]; then
    check_line_ends
    show_routines "$unit"
    echo
    say "no display (DISPLAY is not set), so the routines are listed above."
    say "Kelvadin's window needs an X display: run ./run.sh again in a desktop session."
    exit 0
  fi
fi
check_line_ends windows

# --- The build ---------------------------------------------------------------------

build=build/windows
if [ -z "$on_windows" ]; then
  say "building Kelvadin and the stand-in IDE for Windows ($build; the first build takes a few minutes)"
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake --preset windows >"$work/configure.log" ||
      { cat "$work/configure.log" >&2; fail "configuring $build failed"; }
  fi
  cmake --build --preset windows -j "$jobs" --target kelvadin ide-standin winprobe
elif [ ! -f "$build/app/kelvadin.exe" ]; then
  fail "build the windows preset first (on Linux: cmake --preset windows &&" \
    "cmake --build --preset windows), then copy build/windows here"
fi
kelvadin=$build/app/kelvadin.exe
ide=$build/tools/ide-standin/ide-standin.exe
probe=$build/tests/wine/winprobe.exe

# --- Wine ------------------------------------------------------------------------------

# Is there a window manager? One that follows the desktop conventions names
# its check window on the root window, and the window names itself again.
window_manager_answers() {
  local id
  id=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null |
    sed -n 's/.*window id # \(0x[0-9a-fA-F]*\).*/\1/p')
  [ -n "$id" ] &&
    xprop -id "$id" -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id # $id"
}

screen_size() {
  xdpyinfo 2>/dev/null | sed -n 's/^ *dimensions: *\([0-9]*x[0-9]*\) pixels.*/\1/p' | head -n 1
}

# Your own Wine prefix (WINEPREFIX, else ~/.wine), made on first use.
wine_prefix_ready() {
  export WINEPREFIX=${WINEPREFIX:-$HOME/.wine}
  export WINEDEBUG=${WINEDEBUG:--all}
  # No install prompts for parts Kelvadin does not use, no menu entries.
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES-mscoree,mshtml=;winemenubuilder.exe=d}
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    say "making the Wine prefix $WINEPREFIX (first use only; it takes a minute or less)"
    wineboot -i </dev/null >"$work/wineboot.log" 2>&1 ||
      { cat "$work/wineboot.log" >&2; fail "making the Wine prefix failed"; }
    say "the Wine prefix is made"
  else
    # The server keeps the output handles of whoever starts it; started
    # here with none, it cannot hold up a pipe that reads this output.
    wineserver </dev/null >/dev/null 2>&1 || true
  fi
  # shellcheck source=tests/wine/wine-env.sh
  source tests/wine/wine-env.sh
  wine_copy_fonts
}

if [ -n "$on_windows" ]; then
  run() { "$@"; }
  windows_path() { cygpath -w "$1"; }
  desktop=none
else
  run() { wine "$@"; }
  windows_path() { winepath -w "$1" 2>/dev/null; }
  wine_prefix_ready
  if [ "$desktop" = auto ]; then
    if window_manager_answers; then desktop=none; else desktop=virtual; fi
  fi
fi

desktop_name=Kelvadin
if [ "$desktop" = virtual ]; then
  size=$(screen_size)
  [ -n "$size" ] || size=1280x1024
  say "Wine prefix $WINEPREFIX on display $DISPLAY: no window manager answers there, so both" \
    "programs run in a Wine virtual desktop of their own ($desktop_name, $size), which" \
    "gives them title bars and an icon for a minimized Kelvadin." \
    "(./run.sh --no-virtual-desktop opens them on the display itself.)"
  start_ide() { wine explorer "/desktop=$desktop_name,$size" "$@"; }
  probe_args=(--desktop "$desktop_name")
else
  [ -n "$on_windows" ] || say "Wine prefix $WINEPREFIX on display $DISPLAY, on your desktop" \
    "(./run.sh --virtual-desktop opens a Wine virtual desktop instead)."
  start_ide() { run "$@"; }
  probe_args=()
fi

# --- The windows ------------------------------------------------------------------------

# Where Kelvadin's main window will stand, as left,top,width,height: at 84, 2,
# 488 x 477 pixels on a screen of 96 pixels per inch. On a screen of more it
# grows with their ratio (its client area by it, its frame as the system
# draws it, by less): the whole box scaled, rounded up, holds it. The answer
# goes through a file: Wine's desktop process, which the query may start,
# would hold a pipe open.
kelvadin_box() {
  local dpi=96
  if run "$probe" dpi </dev/null >"$work/dpi.txt" 2>/dev/null; then
    dpi=$(tr -d '\r' <"$work/dpi.txt")
  fi
  [[ $dpi =~ ^[0-9]+$ ]] && ((dpi > 96)) || dpi=96
  echo "84,2,$(((488 * dpi + 95) / 96)),$(((477 * dpi + 95) / 96))"
}

unit_w=$(windows_path "$unit")
say "opening the stand-in IDE on $unit; its Tools entry starts Kelvadin in front, beside it"
# Wine's desktop starts the IDE by its Windows path; a Windows shell by its own.
ide_program=$ide
[ -n "$on_windows" ] || ide_program=$(windows_path "$ide")
start_ide "$ide_program" --tool "$(windows_path "$kelvadin")" --beside "$(kelvadin_box)" \
  --start-tool "$unit_w" </dev/null >"$work/programs.log" 2>&1 &
ide_pid=$!
say "in the IDE, Tools > Kelvadin (Alt+T, K) hands Kelvadin the word at the caret and its row;" \
  "in Kelvadin, type part of a routine's name and press Enter (GoTo)."
say "close both windows to end."
wait "$ide_pid" || true
# In a desktop of their own, the desktop ends with its last program. On the
# user's desktop, Kelvadin may outlive the IDE that started it.
kelvadin_gone() {
  local status=0
  run "$probe" "${probe_args[@]}" gone TForm1 "$1" </dev/null >/dev/null 2>&1 || status=$?
  ((status != 1))  # 1: still there when the wait ended
}
if [ "$desktop" != virtual ] && ! kelvadin_gone 0; then
  say "the IDE is closed; close Kelvadin's window to end."
  until kelvadin_gone 3600; do :; done
fi
say "both windows are closed."
