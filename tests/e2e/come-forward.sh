#!/usr/bin/env bash
# Kelvadin has the keyboard whenever it comes forward. On each road the user
# types at once, waiting only for what a user waits for (Kelvadin's window in
# front, its title active, painted), and the letters must reach the Find
# edit and choose the routine's row:
# - the first start from the IDE's Tools entry;
# - Kelvadin open behind the IDE, the user clicks in the IDE's text, then
#   Tools > Kelvadin;
# - after a GoTo by a mouse click on the button, Tools > Kelvadin again;
# - after Cancel, a restore from the icon by a double-click and by its
#   system menu (the Find edit had the focus before and has it again);
# - after Cancel, a later copy started without parameters;
# - the first start on a large unit.
# And one control shows the focus: after Tab out of the object combo box,
# the combo's text is no longer selected.
#   come-forward.sh WINPROBE_EXE KELVADIN_EXE IDE_STANDIN_EXE
usage='usage: come-forward.sh WINPROBE_EXE KELVADIN_EXE IDE_STANDIN_EXE'
e2e_probe=${1:?$usage}
e2e_kelvadin=${2:?$usage}
e2e_ide=${3:?$usage}
# shellcheck source=e2e-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
e2e_setup

unit=$scratch/GoToUnit.pas
cp "$e2e_fixtures/GoToUnit.pas" "$unit"
unit_w=$(win_path "$unit")
rows=$(routine_count "$unit")

# A large unit with CR LF line ends: 3,000 routines of ten lines each.
big=$scratch/BigUnit.pas
awk 'BEGIN {
  printf "unit BigUnit;\r\n\r\ninterface\r\n\r\nimplementation\r\n\r\n"
  for (i = 0; i < 3000; i++) {
    printf "procedure Routine%04d;\r\nvar\r\n  N: Integer;\r\nbegin\r\n", i
    printf "  N := %d;\r\n  if N > 0 then\r\n    N := N - 1;\r\n  N := N * 2;\r\nend;\r\n\r\n", i
  }
  printf "end.\r\n" }' >"$big"
big_w=$(win_path "$big")

# --- Steps --------------------------------------------------------------------

# in_front_on UNIT_W ROWS SEARCH: Kelvadin is in front on that unit with
# SEARCH in its Find edit.
in_front_on() {
  kelvadin_in_front && kelvadin_shows "$2" "Kelvadin [$1]" && probe_is "$3" text TForm1 TEdit
}

# types_into_find ROAD TEXT ROW: typed at once, TEXT is what the Find edit
# holds and it chooses row ROW.
types_into_find() {
  type_text "$2"
  wait_until "$1: typing '$2' did not choose row $3" probe_is "$3" selected TForm1 TListBox
  probe_is "$2" text TForm1 TEdit ||
    fail "$1: the Find edit holds '$(probe text TForm1 TEdit)', not the '$2' typed"
  echo "ok: $1, then '$2' reaches the Find edit"
}

# The user is in the IDE's text: a click in its editor where Kelvadin does
# not cover it, then the go-to-line prompt to a line with no word.
work_in_ide() {
  local left top right bottom
  read -r left top right bottom <<<"$(probe rect TAppBuilder Edit)"
  click_at $((right - 30)) $((bottom - 30))
  wait_until "a click in the IDE's text did not give it the focus" focus_in Edit TAppBuilder
  ide_go_to GoToUnit.pas 2
}

tools_kelvadin() {
  press alt+t k
  wait_until "$1: Kelvadin did not come forward on $2" in_front_on "$2" "$3" ""
}

click_button() {
  click_in "$(probe rect TForm1 TButton "$1")" || fail "no button '$1' in Kelvadin's window"
}

cancel_by_keys() {
  press alt+c
  wait_until "Alt+C did not minimize Kelvadin" kelvadin_minimized
}

# The icon: the minimized application window.
double_click_icon() {
  local left top right bottom
  read -r left top right bottom <<<"$(probe rect TApplication)"
  xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click --repeat 2 --delay 80 1
  park_pointer
}

restore_by_system_menu() {
  local left top right bottom
  read -r left top right bottom <<<"$(probe rect TApplication)"
  click_at $(((left + right) / 2)) $(((top + bottom) / 2))
  probe wait '#32768' "$WINE_WAIT_SECONDS" >/dev/null || fail "a click on the icon opened no system menu"
  press r
}

# --- The roads ------------------------------------------------------------------

ide_open "$unit"
ide_go_to GoToUnit.pas 2
press alt+t k
probe wait TForm1 "$WINE_WAIT_SECONDS" >/dev/null || fail "Tools > Kelvadin started no Kelvadin"
wait_until "Kelvadin's first start did not come forward" in_front_on "$unit_w" "$rows" ""
types_into_find "the first start from the Tools entry" Total "$(row_of "$unit" 110)"

work_in_ide
tools_kelvadin "Kelvadin open behind the IDE" "$unit_w" "$rows"
types_into_find "Kelvadin open behind the IDE, then Tools > Kelvadin" Describe "$(row_of "$unit" 102)"

# Into the combo box and out again: only the Find edit shows a selection.
press shift+Tab
wait_until "Shift+Tab did not reach the object combo box" focus_in Edit TForm1
press Tab
wait_until "Tab did not come back to the Find edit" focus_in TEdit TForm1
read -r sel_start sel_end <<<"$(probe editsel TForm1 Edit)"
[ "$sel_start" = "$sel_end" ] ||
  fail "the combo box still shows its text selected ($sel_start to $sel_end) beside the Find edit"
echo "ok: after Tab out of the combo box only the Find edit shows the focus"

# Describe is a short routine below the IDE's caret: GoTo takes its end line.
click_button '&GoTo'
describe_end=$(end_line "$unit" 102)
wait_until "a click on GoTo did not take the IDE to line $describe_end" \
  ide_caption_ends GoToUnit.pas "$describe_end"
wait_until "Kelvadin did not minimize after GoTo" kelvadin_minimized
work_in_ide
tools_kelvadin "after a GoTo by a click" "$unit_w" "$rows"
types_into_find "a GoTo by a click, then Tools > Kelvadin" Reset "$(row_of "$unit" 38)"

cancel_by_keys
double_click_icon
wait_until "a double-click on the icon did not bring Kelvadin back" kelvadin_in_front
types_into_find "Cancel, then a double-click on the icon" Total "$(row_of "$unit" 110)"

cancel_by_keys
restore_by_system_menu
wait_until "Restore in the icon's system menu did not bring Kelvadin back" kelvadin_in_front
types_into_find "Cancel, then Restore in the system menu" Create "$(row_of "$unit" 26)"

cancel_by_keys
# shellcheck disable=SC2119 # a later start without parameters
rc=$(kelvadin_later)
[ "$rc" = 0 ] || fail "a later copy without parameters ended with exit code $rc"
wait_until "a later copy without parameters did not bring Kelvadin back" kelvadin_in_front
types_into_find "Cancel, then a later copy without parameters" Total "$(row_of "$unit" 110)"

probe close TForm1 >/dev/null || fail "could not close Kelvadin"
probe gone TForm1 "$WINE_WAIT_SECONDS" >/dev/null || fail "Kelvadin did not close"
ide_open "$big"
ide_go_to BigUnit.pas 2
press alt+t k
probe wait TForm1 "$WINE_WAIT_SECONDS" >/dev/null || fail "Tools > Kelvadin started no Kelvadin on $big"
wait_until "Kelvadin's first start on a large unit did not come forward" in_front_on "$big_w" 3000 ""
types_into_find "the first start on a large unit" Routine2718 2718

probe close TForm1 >/dev/null || fail "could not close Kelvadin"
probe gone TForm1 "$WINE_WAIT_SECONDS" >/dev/null || fail "Kelvadin did not close"
for open in 2 1; do
  probe close TAppBuilder >/dev/null || fail "could not close an IDE"
  wait_until "an IDE did not close" probe_is $((open - 1)) count TAppBuilder
done
echo "Kelvadin had the keyboard on every road"
