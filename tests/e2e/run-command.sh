#!/usr/bin/env bash
# The run command as a new user meets it: ./run.sh on a display of its own
# with no window manager and a Wine prefix it has to make first. Both
# programs come up in a Wine virtual desktop with title bars, the stand-in
# IDE beside Kelvadin's window, Kelvadin started from the IDE's Tools entry
# in front with the word at the IDE's caret; closing both ends the command.
# At 144 pixels per inch the IDE stands beside Kelvadin's larger window.
# A unit whose lines end with LF alone is named before the windows open and
# stays as it was, byte for byte; --crlf-copy shows its routines from a copy.
# Last, with a window manager (openbox) on the display, the two windows
# open on the display itself, framed by it.
#
# The command builds the windows preset itself, so it runs after the build,
# outside CTest (whose tests use the same build folder).
#   run-command.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: run-command.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
e2e_probe=$build/tests/wine/winprobe.exe
e2e_kelvadin=$build/app/kelvadin.exe
# Making the prefix on a loaded machine takes a while; every wait still ends.
WINE_WAIT_SECONDS=180
# shellcheck source=e2e-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"

# The desktop the run command names for its programs.
e2e_probe_desktop=Kelvadin
# Kelvadin's window: 488 x 477 at 84, 2.
kelvadin_rect="84 2 572 479"

wine_session run-command
wine_display_start
scratch=$wine_scratch
# A prefix that does not exist yet, and a home of its own: nothing of the
# user's is touched.
export WINEPREFIX=$KELVADIN_WINE_DIR/prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$scratch/home"

# run_command NAME ARGS...: ./run.sh in the background, its output in
# $scratch/NAME.log.
run_command() {
  local name=$1
  shift
  run_log=$scratch/$name.log
  HOME=$scratch/home bash "$root/run.sh" "$@" </dev/null >"$run_log" 2>&1 &
  run_pid=$!
  _e2e_pids+=("$run_pid")
}

said() {
  grep -qxF -- "$1" "$run_log"
}

# said_before FIRST SECOND: both lines were printed, FIRST earlier.
said_before() {
  local first second
  first=$(grep -nxF -- "$1" "$run_log" | head -n 1 | cut -d: -f1)
  second=$(grep -nxF -- "$2" "$run_log" | head -n 1 | cut -d: -f1)
  [ -n "$first" ] && [ -n "$second" ] && ((first < second))
}

# rect_of QUERY...: "left top right bottom" of a winprobe rect or client query.
rect_of() {
  probe "$@" 2>/dev/null || fail "no rectangle for '$*'"
}

# A caption band above the client area: deeper than the side frame by at
# least a title bar.
has_title_bar() {
  local l t cl ct
  read -r l t _ <<<"$(rect_of rect "$1")"
  read -r cl ct _ <<<"$(rect_of client "$1")"
  ((ct - t >= cl - l + 18))
}

# Wine draws the frames itself only inside its desktop window; a program
# window of its own on the X root would have none, with no window manager.
frames_drawn_by_wine() {
  local children
  children=$(xwininfo -root -children)
  grep -qF '"Kelvadin - Wine desktop"' <<<"$children" || return 1
  ! grep -qE '"(Stand-in IDE|Kelvadin \[)' <<<"$children"
}

# kelvadin_up ROWS CAPTION_END WORD: Kelvadin in front with the focus in
# the Find edit, the unit's rows, the word at the IDE's caret to find.
kelvadin_up() {
  local caption
  focus_in TEdit TForm1 && probe_is "$1" rows TForm1 TListBox &&
    probe_is "$3" text TForm1 TEdit && caption=$(probe text TForm1) &&
    [[ $caption == "Kelvadin ["*"$2]" ]]
}

close_both_and_wait() {
  probe_ok "could not close Kelvadin" close TForm1
  probe_ok "could not close the stand-in IDE" close TAppBuilder
  local deadline=$((SECONDS + 60))
  while kill -0 "$run_pid" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "./run.sh did not end when both windows were closed"
    sleep 0.2
  done
  local status=0
  wait "$run_pid" || status=$?
  ((status == 0)) || { cat "$run_log" >&2; fail "./run.sh ended with exit code $status"; }
  said "run.sh: both windows are closed." || fail "./run.sh did not say that both windows are closed"
}

window_manager_up() {
  xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id #'
}

# framed_by_the_window_manager TITLE: the X window of that title (a regular
# expression) has a frame with a title bar from the window manager.
framed_by_the_window_manager() {
  local id
  id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
  [ -n "$id" ] && xprop -id "$id" -notype _NET_FRAME_EXTENTS 2>/dev/null |
    grep -qE '= [0-9]+, [0-9]+, [1-9]'
}

# Cancel (Alt+C) minimizes Kelvadin, and the keys typed next reach the IDE
# that comes forward: Alt+S, G opens its go-to-line prompt, which takes the
# caret to line 3.
cancel_leaves_the_keyboard_to_the_ide() {
  press alt+c
  wait_until "Alt+C did not minimize Kelvadin ($1)" kelvadin_minimized
  press alt+s g
  wait_until "after Cancel the keys typed next did not reach the IDE ($1)" focus_in Edit '#32770'
  type_text 3
  press Return
  wait_until "after Cancel the IDE's prompt did not take the caret to line 3 ($1)" \
    ide_caption_ends Sample.pas 3
  echo "ok: after Cancel the IDE has the keyboard ($1)"
}

# The word at the caret: the IDE opens a unit with the caret at its start.
first_word() {
  head -n 1 "$1" | grep -oE '^[A-Za-z0-9_.]+'
}

# --- The bundled sample, first use of the prefix ----------------------------------

sample=$root/examples/Sample.pas
# Its routines, counted in the file: 13 headers in the implementation part,
# one of them inside a comment.
sample_rows=12
run_command sample
# The test's queries run Wine in the same prefix: none may run before
# ./run.sh has made it, or the first of them would make it instead.
wait_until "./run.sh did not make the Wine prefix $WINEPREFIX" said "run.sh: the Wine prefix is made"
wait_until "./run.sh brought up no Kelvadin in front with the sample's $sample_rows rows" \
  kelvadin_up "$sample_rows" '\Sample.pas' "$(first_word "$sample")"
WINE_WAIT_SECONDS=20
progress=(
  "run.sh: checking the Debian packages the build needs (tools/install-deps.sh)"
  "run.sh: building Kelvadin and the stand-in IDE for Windows (build/windows; the first build takes a few minutes)"
  "run.sh: making the Wine prefix $WINEPREFIX (first use only; it takes a minute or less)"
  "run.sh: Wine prefix $WINEPREFIX on display $DISPLAY: no window manager answers there, so both"
)
for ((i = 1; i < ${#progress[@]}; ++i)); do
  said_before "${progress[i - 1]}" "${progress[i]}" ||
    { cat "$run_log" >&2; fail "./run.sh did not say, in this order: '${progress[i - 1]}', then '${progress[i]}'"; }
done
probe_is 1 count TAppBuilder || fail "not one stand-in IDE in the desktop Kelvadin"
for class in TForm1 TAppBuilder; do
  has_title_bar "$class" || fail "the $class window has no title bar: $(rect_of rect "$class") around $(rect_of client "$class")"
done
frames_drawn_by_wine || fail "the windows are not in Wine's desktop window: $(xwininfo -root -children)"
[ "$(rect_of rect TForm1)" = "$kelvadin_rect" ] || fail "Kelvadin's window is at $(rect_of rect TForm1), not $kelvadin_rect"
editor=$(rect_of rect TAppBuilder Edit)
! overlap "$kelvadin_rect" "$editor" || fail "Kelvadin's window $kelvadin_rect covers the IDE's editor $editor"
cancel_leaves_the_keyboard_to_the_ide "in the virtual desktop"
close_both_and_wait
echo "ok: the sample in a virtual desktop, Kelvadin in front of the IDE's editor, not over it"

# --- A unit with LF line ends -------------------------------------------------------

lf_unit=$scratch/LfUnit.pas
tr -d '\r' <"$sample" >"$lf_unit"
before=$(sha256sum <"$lf_unit")
lf_note="run.sh: $lf_unit: its lines end with LF alone; Kelvadin splits lines at CR LF only, so it reads this unit as one line and lists no routines."
run_command lf "$lf_unit"
wait_until "./run.sh on an LF unit brought up no Kelvadin with 0 rows" \
  kelvadin_up 0 "\\LfUnit.pas" "$(first_word "$lf_unit")"
said_before "$lf_note" "run.sh: opening the stand-in IDE on $lf_unit; its Tools entry starts Kelvadin in front, beside it" ||
  { cat "$run_log" >&2; fail "./run.sh did not name the LF line ends before it opened the windows"; }
said "run.sh: your file stays as it is." || fail "./run.sh did not say what becomes of the file"
close_both_and_wait
[ "$(sha256sum <"$lf_unit")" = "$before" ] || fail "the LF unit changed"
echo "ok: an LF unit is named before the windows open and keeps its bytes"

run_command crlf --crlf-copy "$lf_unit"
wait_until "./run.sh --crlf-copy brought up no Kelvadin with the unit's $sample_rows rows" \
  kelvadin_up "$sample_rows" "\\LfUnit.pas" "$(first_word "$lf_unit")"
said "$lf_note" || fail "./run.sh --crlf-copy did not name the LF line ends"
close_both_and_wait
[ "$(sha256sum <"$lf_unit")" = "$before" ] || fail "the LF unit changed when a copy was opened"
echo "ok: --crlf-copy lists the LF unit's routines from a copy and leaves the unit as it was"

# --- A screen of 144 pixels per inch ------------------------------------------------

# Kelvadin's window grows with the screen: 488 x 477 at 96 in a frame of
# 8 x 46 holds a client area of 480 x 431, which grows to 720 x 647 (646.5
# rounded), in Wine's frame at 144 of 10 x 66. The IDE stands clear of it.
wine_set_pixels_per_inch 144 || fail "could not give the prefix 144 pixels per inch"
run_command dpi144
wait_until "./run.sh at 144 pixels per inch brought up no Kelvadin in front with the sample's rows" \
  kelvadin_up "$sample_rows" '\Sample.pas' "$(first_word "$sample")"
large_rect="84 2 814 715"
[ "$(rect_of rect TForm1)" = "$large_rect" ] ||
  fail "at 144 pixels per inch Kelvadin's window is at $(rect_of rect TForm1), not $large_rect"
ide_rect=$(rect_of rect TAppBuilder)
! overlap "$large_rect" "$ide_rect" || fail "at 144 pixels per inch the IDE's window $ide_rect lies over Kelvadin's $large_rect"
close_both_and_wait
wine_set_pixels_per_inch 96 || fail "could not give the prefix 96 pixels per inch again"
echo "ok: at 144 pixels per inch the IDE stands beside Kelvadin's larger window"

# --- With a window manager: the display itself ---------------------------------------

openbox </dev/null >"$scratch/openbox.log" 2>&1 &
_e2e_pids+=($!)
wait_until "openbox did not start on $DISPLAY" window_manager_up
e2e_probe_desktop=
run_command wm
wait_until "./run.sh with a window manager brought up no Kelvadin in front with the sample's rows" \
  kelvadin_up "$sample_rows" '\Sample.pas' "$(first_word "$sample")"
said "run.sh: Wine prefix $WINEPREFIX on display $DISPLAY, on your desktop" ||
  { cat "$run_log" >&2; fail "./run.sh did not say that it uses the desktop"; }
for title in '^Kelvadin \[' '^Stand-in IDE'; do
  wait_until "no window manager's frame around the window '$title'" framed_by_the_window_manager "$title"
done
editor=$(rect_of rect TAppBuilder Edit)
! overlap "$(rect_of rect TForm1)" "$editor" || fail "Kelvadin's window covers the IDE's editor $editor"
cancel_leaves_the_keyboard_to_the_ide "with a window manager"
close_both_and_wait
echo "ok: with a window manager both windows open framed on the display, Kelvadin in front"
