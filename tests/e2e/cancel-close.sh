#!/usr/bin/env bash
# Cancel minimizes Kelvadin and leaves it running; a later start brings it
# back. Close ends the program with exit code 0: the Close button, the Close
# item of the menu bar (by a click and by its keys) and the system menu's
# Alt+F4 each take that road, and the program can be started afresh after it.
#   cancel-close.sh WINPROBE_EXE KELVADIN_EXE
usage='usage: cancel-close.sh WINPROBE_EXE KELVADIN_EXE'
e2e_probe=${1:?$usage}
e2e_kelvadin=${2:?$usage}
# shellcheck source=e2e-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
e2e_setup

unit=$scratch/GoToUnit.pas
cp "$e2e_fixtures/GoToUnit.pas" "$unit"
unit_w=$(win_path "$unit")
rows=$(routine_count "$unit")

shown() {
  kelvadin_shows "$rows" "Kelvadin [$unit_w]"
}

ready() {
  shown && focus_in TEdit TForm1
}

start() {
  kelvadin_start "$unit_w" Increment 1
  wait_until "Kelvadin did not come up on $unit_w with the focus in the Find edit" ready
}

# click_button CAPTION: a click on the push button with that caption.
click_button() {
  local rect
  rect=$(probe rect TForm1 TButton "$1") || fail "no button '$1' in Kelvadin's window"
  click_in "$rect"
}

# The menu bar lies right above the client area; "&Close" is its first item.
click_close_menu_item() {
  local rect left top right bottom
  rect=$(probe client TForm1) || fail "no client area of Kelvadin's window"
  read -r left top right bottom <<<"$rect"
  click_at $((left + 16)) $((top - 9))
}

# expect_minimized_and_back HOW FOCUS_CLASS FOCUS_TEXT: HOW minimized
# Kelvadin; a later start brings it back with the focus where it was.
expect_minimized_and_back() {
  local how=$1 rc
  wait_until "$how did not minimize Kelvadin" kelvadin_minimized
  kill -0 "$kelvadin_pid" 2>/dev/null || fail "$how ended Kelvadin"
  # shellcheck disable=SC2119 # a later start without parameters
  rc=$(kelvadin_later)
  [ "$rc" = 0 ] || fail "a later start without parameters ended with exit code $rc"
  wait_until "a later start did not bring Kelvadin back after $how" shown
  wait_until "after $how the focus is not back on the $2 '$3'" focus_on "$2" "$3"
  echo "ok: $how minimizes, a later start brings it back with the focus on the $2 '$3'"
}

expect_closed() {
  local how=$1
  wait_until "$how did not close Kelvadin's window" probe_is 0 count TForm1
  kelvadin_wait_end
  [ "$kelvadin_rc" = 0 ] || fail "after $how Kelvadin ended with exit code $kelvadin_rc"
  echo "ok: $how ends Kelvadin with exit code 0"
}

start
press alt+c
# Alt+C leaves the focus in the Find edit; a click puts it on the button.
expect_minimized_and_back "Cancel by Alt+C" TEdit ""
click_button '&Cancel'
expect_minimized_and_back "a click on Cancel" TButton "&Cancel"
# The session's input log, which a failing test prints, saw that click.
grep -q ' taken TButton WM_LBUTTONUP ' "$scratch"/input-logs/kelvadin-*.log ||
  fail "the session's input log holds no click that Kelvadin took"
click_button '&Close'
expect_closed "a click on Close"

start
click_close_menu_item
expect_closed "a click on the menu bar's Close"

start
press F10 c
expect_closed "F10, C (the menu bar's Close)"

start
press alt+F4
expect_closed "Alt+F4"
