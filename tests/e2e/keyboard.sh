#!/usr/bin/env bash
# The main window by keyboard, as a Windows user expects it, with real key
# input in the virtual desktop beside the stand-in IDE:
# - Enter in the open "Restrict to object" list takes the item and closes
#   the list; it does not run GoTo (the default button) on the row selected;
#   Esc closes the list and leaves the window as it is;
# - Shift+Tab and Tab into the object combo box and the Find edit select all
#   of their text each time, so that typing replaces it; a click keeps the
#   caret where it falls, and Tab goes on from there to the Find edit;
# - after Cancel (Alt+C), GoTo (Enter), a minimize from the title bar's
#   system menu (Alt+Space, N) and Close (F10, C and Alt+F4), the IDE that comes
#   forward has the keyboard: the keys typed next open its go-to-line prompt;
#   and after Cancel in front of Wine's Notepad, the keys reach Notepad's text.
#   keyboard.sh WINPROBE_EXE KELVADIN_EXE IDE_STANDIN_EXE
usage='usage: keyboard.sh WINPROBE_EXE KELVADIN_EXE IDE_STANDIN_EXE'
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
# The rows of the unit's one object: every routine but the plain procedure.
object_rows=$((rows - 1))

in_front() {
  kelvadin_in_front && kelvadin_shows "$1" "Kelvadin [$unit_w]" && focus_in TEdit TForm1
}

# Kelvadin from the IDE's Tools entry, on a line with no word at the caret.
start_from_ide() {
  ide_go_to GoToUnit.pas "$1"
  press alt+t k
  wait_until "Tools > Kelvadin did not bring Kelvadin forward with the focus in the Find edit" \
    in_front "$rows"
}

# The combo box's own edit is of the system's class Edit, the Find edit ours.
combo_text() { probe text TForm1 Edit; }
list_open() { probe_is 1 visible ComboLBox; }
list_closed() { probe_is 0 visible ComboLBox; }

# expect_selected CLASS WHAT: the whole text of that edit is selected.
expect_selected() {
  local text sel
  text=$(probe text TForm1 "$1")
  sel=$(probe editsel TForm1 "$1")
  [ "$sel" = "0 ${#text}" ] || fail "$2: the selection is '$sel', not all of '$text' (0 ${#text})"
}

# keys_reach_the_ide HOW LINE: right after HOW the keys typed go to the IDE:
# its go-to-line prompt opens on Alt+S, G and takes the caret to LINE.
keys_reach_the_ide() {
  press alt+s g
  wait_until "after $1 the keys typed next did not reach the IDE (Alt+S, G opened no prompt)" \
    focus_in Edit '#32770'
  type_text "$2"
  press Return
  wait_until "after $1 the IDE's prompt did not take the caret to line $2" \
    ide_caption_ends GoToUnit.pas "$2"
  echo "ok: after $1 the IDE has the keyboard"
}

ide_open "$unit"
start_from_ide 2
type_text Total
total_row=$(row_of "$unit" 110)
wait_until "typing 'Total' did not choose its row" probe_is "$total_row" selected TForm1 TListBox

# --- The open list takes Enter and Esc ----------------------------------------

press shift+Tab
wait_until "Shift+Tab did not reach the object combo box" focus_in Edit TForm1
press alt+Down
wait_until "Alt+Down did not open the object list" list_open
press Down
wait_until "Down in the open list did not choose the object" probe_is TCounter text TForm1 Edit
press Return
wait_until "Enter did not close the object list" list_closed
wait_until "Enter in the list did not keep the object's rows" \
  probe_is "$object_rows" rows TForm1 TListBox
# GoTo would have minimized Kelvadin and moved the IDE's caret.
kelvadin_shows "$object_rows" "Kelvadin [$unit_w]" || fail "Enter in the open list did more than close it"
ide_caption_ends GoToUnit.pas 2 || fail "Enter in the open list ran GoTo: the IDE is on line $(ide_line GoToUnit.pas)"
focus_in Edit TForm1 || fail "after Enter in the list the focus is not in the combo box: $(probe focustop)"
echo "ok: Enter in the open list takes the object and closes the list, no GoTo"

press alt+Down
wait_until "Alt+Down did not open the object list again" list_open
press Up
wait_until "Up in the open list did not choose All" probe_is All text TForm1 Edit
press Escape
wait_until "Esc did not close the object list" list_closed
kelvadin_shows "$rows" "Kelvadin [$unit_w]" || fail "Esc in the open list did more than close it"
focus_in Edit TForm1 || fail "after Esc in the list the focus is not in the combo box: $(probe focustop)"
echo "ok: Esc closes the open list and leaves the window"

# --- Tab and Shift+Tab select all, every time -----------------------------------

press Tab
wait_until "Tab did not go from the combo box to the Find edit" focus_in TEdit TForm1
expect_selected TEdit "Tab into the Find edit"
for round in 1 2 3; do
  press End shift+Tab
  wait_until "Shift+Tab ($round) did not reach the object combo box" focus_in Edit TForm1
  expect_selected Edit "Shift+Tab into the combo box (time $round)"
  press End Tab
  wait_until "Tab ($round) did not come back to the Find edit" focus_in TEdit TForm1
  expect_selected TEdit "Tab into the Find edit (time $round)"
done
press shift+Tab
wait_until "Shift+Tab did not reach the object combo box" focus_in Edit TForm1
type_text TCounter
wait_until "typing into the combo box did not replace its text: it holds '$(combo_text)'" \
  probe_is TCounter text TForm1 Edit
wait_until "the object typed did not restrict the list" probe_is "$object_rows" rows TForm1 TListBox
echo "ok: Tab and Shift+Tab select the whole text each time; typing replaces it"

# A click in the combo box's text puts the caret there, selecting nothing.
read -r left top _ bottom <<<"$(probe rect TForm1 Edit)"
click_at $((left + 4)) $(((top + bottom) / 2))
wait_until "a click in the combo box's text did not give it the focus" focus_in Edit TForm1
read -r sel_start sel_end <<<"$(probe editsel TForm1 Edit)"
[ "$sel_start" = "$sel_end" ] || fail "a click in the combo box selected $sel_start to $sel_end"
echo "ok: a click in the combo box keeps the caret where it fell"
press Tab
wait_until "Tab after a click in the combo box did not go on to the Find edit: $(probe focustop)" \
  focus_in TEdit TForm1
echo "ok: Tab after a click in the combo box goes on to the Find edit"
press shift+Tab
wait_until "Shift+Tab did not reach the object combo box" focus_in Edit TForm1
type_text All
wait_until "typing All into the combo box did not show every row again" \
  probe_is "$rows" rows TForm1 TListBox
press Tab
wait_until "Tab did not go from the combo box to the Find edit" focus_in TEdit TForm1

# --- The IDE has the keyboard when Kelvadin goes ----------------------------------

press alt+c
wait_until "Alt+C did not minimize Kelvadin" kelvadin_minimized
keys_reach_the_ide "Cancel (Alt+C)" 3

start_from_ide 4
type_text Total
wait_until "typing 'Total' did not choose its row" probe_is "$total_row" selected TForm1 TListBox
press Return
# Total is a short routine below the IDE's caret: GoTo takes its end line.
total_end=$(end_line "$unit" 110)
wait_until "GoTo (Enter) did not take the IDE to line $total_end" \
  ide_caption_ends GoToUnit.pas "$total_end"
wait_until "Kelvadin did not minimize after GoTo" kelvadin_minimized
keys_reach_the_ide "GoTo (Enter)" 5

start_from_ide 6
press alt+space
probe wait '#32768' "$WINE_WAIT_SECONDS" >/dev/null || fail "Alt+Space opened no system menu"
press n
wait_until "Minimize in the title bar's system menu did not minimize Kelvadin" kelvadin_minimized
keys_reach_the_ide "a minimize from the title bar (Alt+Space, N)" 7

# Close by the keys of the menu bar's item and of the system menu.
line=8
for keys in "F10 c" "alt+F4"; do
  start_from_ide "$line"
  # shellcheck disable=SC2086 # the keys, one word each
  press $keys
  wait_until "Close ($keys) did not end Kelvadin" probe_is 0 count TForm1
  keys_reach_the_ide "Close ($keys)" $((line + 1))
  line=$((line + 2))
done

probe close TAppBuilder >/dev/null || fail "could not close the IDE"
wait_until "the IDE did not close" probe_is 0 count TAppBuilder

# The same with a program nobody here wrote behind Kelvadin: Wine's Notepad.
wine notepad </dev/null >"$scratch/notepad.log" 2>&1 &
_e2e_pids+=($!)
wait_until "Notepad did not come up with the focus in its edit" focus_in Edit Notepad
kelvadin_start "$unit_w" Total 1
wait_until "Kelvadin did not come up in front of Notepad" in_front "$rows"
press alt+c
wait_until "Alt+C did not minimize Kelvadin in front of Notepad" kelvadin_minimized
type_text typed
wait_until "after Cancel the keys typed next did not reach Notepad: its edit holds '$(probe text Notepad Edit)'" \
  probe_is typed text Notepad Edit
echo "ok: after Cancel (Alt+C) Notepad has the keyboard"
# An empty edit lets Notepad close without asking to save.
press ctrl+a BackSpace
wait_until "Notepad's edit did not become empty" probe_is "" text Notepad Edit
probe close Notepad >/dev/null || fail "could not close Notepad"
wait_until "Notepad did not close" probe_is 0 count Notepad
probe close TForm1 >/dev/null || fail "could not close Kelvadin"
wait_until "Kelvadin did not close" probe_is 0 count TForm1
echo "the main window took every key as a Windows user expects"
