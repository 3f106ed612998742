#!/usr/bin/env bash
# GoTo tried by a hurried user, with real clicks and keys: the IDE's text is
# never damaged and the IDE's input works afterwards.
# - Ten clicks on GoTo 20 ms apart, with the IDE placed over Kelvadin's GoTo
#   button and beside it: the IDE's text stays byte for byte as it was, its
#   caret goes to the routine's line (beside: no click can reach the IDE),
#   and the IDE's go-to-line prompt still works by its keys.
# - A later copy started a little before the click on GoTo (several
#   timings): the jump is done, no menu or prompt is left open in the IDE,
#   and Kelvadin then shows the unit handed over.
# - The IDE reads Shift, Ctrl and Alt up after a GoTo, but a key the user
#   holds down through it still down.
# - GoTo while the IDE's own modal prompt is in front: nothing is typed
#   into it, and Kelvadin's box says that the IDE could not be brought
#   forward.
#   goto-hurried.sh WINPROBE_EXE KELVADIN_EXE IDE_STANDIN_EXE IDE_QUERY_EXE
usage='usage: goto-hurried.sh WINPROBE_EXE KELVADIN_EXE IDE_STANDIN_EXE IDE_QUERY_EXE'
e2e_probe=${1:?$usage}
e2e_kelvadin=${2:?$usage}
e2e_ide=${3:?$usage}
ide_query=${4:?$usage}
# shellcheck source=e2e-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
e2e_setup

cp "$e2e_fixtures/GoToUnit.pas" "$e2e_fixtures/OtherUnit.pas" "$scratch/"
unit=$scratch/GoToUnit.pas
file=GoToUnit.pas
unit_w=$(win_path "$unit")
unit_rows=$(routine_count "$unit")
other_w=$(win_path "$scratch/OtherUnit.pas")
other_rows=$(routine_count "$scratch/OtherUnit.pas")
# A long routine: GoTo takes its start line whatever the caret's row.
routine=Reset
start=$(header_line "$unit" "$routine")
row=$(row_of "$unit" "$start")

# The IDE's text as it was when the test began, to compare byte for byte.
# save_ide_text FILE: the IDE's text into FILE, or the test fails saying
# what winprobe answered.
save_ide_text() {
  local status=0
  probe text TAppBuilder Edit >"$1" || status=$?
  ((status == 0)) ||
    fail "the IDE's text cannot be read (winprobe: exit code $status, '$(head -c 300 "$1")')"
}

text_unchanged() {
  local now="$scratch/ide-text.now"
  save_ide_text "$now"
  cmp -s "$scratch/ide-text.before" "$now" && return 0
  echo "the IDE's text changed; the lines that differ (before, after):" >&2
  diff "$scratch/ide-text.before" "$now" | head -20 >&2 || true
  return 1
}

no_menu_or_prompt_open() {
  probe_is 0 count '#32768' && ! probe list | awk -F'\t' '$2 == "#32770"' | grep -q .
}

# kelvadin_on UNIT_W ROWS: Kelvadin shows that unit, its window up.
kelvadin_on() { kelvadin_shows "$2" "Kelvadin [$1]"; }

# A click in the IDE's editor makes the IDE the window in front.
ide_focus() {
  local rect
  local status=0
  rect=$(probe rect TAppBuilder Edit) || status=$?
  [ "$status" = 0 ] || fail "no editor in the IDE (winprobe: exit code $status, '$rect')"
  click_in "$rect"
  wait_until "a click in the IDE's editor did not give it the focus" focus_in Edit TAppBuilder
}

# Kelvadin on the IDE's unit with the routine's row chosen, the IDE's caret
# on line 1: the Tools entry hands the unit over (or starts Kelvadin).
ready_to_go() {
  ide_focus
  ide_go_to "$file" 1
  press alt+t k
  wait_until "Kelvadin did not come up on $unit_w" kelvadin_on "$unit_w" "$unit_rows"
  probe settext TForm1 TEdit "" >/dev/null || fail "could not empty the Find edit"
  click_in "$(probe rect TForm1 TEdit)"
  wait_until "a click in the Find edit did not give it the focus" focus_in TEdit TForm1
  type_text "$routine"
  wait_until "typing '$routine' did not choose row $row" probe_is "$row" selected TForm1 TListBox
}

goto_button() { probe rect TForm1 TButton '&GoTo'; }

# --- Ten fast clicks --------------------------------------------------------------

# where of the IDE | --at
placements=(
  "over GoTo|0,0"
  "beside Kelvadin|600,0"
)
for placement in "${placements[@]}"; do
  IFS='|' read -r where at <<<"$placement"
  ide_open "$unit" --at "$at"
  save_ide_text "$scratch/ide-text.before"
  ready_to_go
  read -r left top right bottom <<<"$(goto_button)"
  x=$(((left + right) / 2)) y=$(((top + bottom) / 2))
  ide_rect=$(probe rect TAppBuilder)
  read -r ileft itop iright ibottom <<<"$ide_rect"
  covered=0
  ((x >= ileft && x < iright && y >= itop && y < ibottom)) && covered=1
  [ "$covered" = "$([ "$where" = "over GoTo" ] && echo 1 || echo 0)" ] ||
    fail "the IDE ($ide_rect) is not $where (GoTo at $x $y)"
  xdotool mousemove "$x" "$y" click --repeat 10 --delay 20 1
  park_pointer
  wait_until "ten clicks ($where): Kelvadin did not minimize" kelvadin_minimized
  text_unchanged || fail "ten clicks on GoTo ($where) damaged the IDE's text"
  if [ "$where" = "beside Kelvadin" ]; then
    wait_until "ten clicks ($where): the IDE's caret is not on line $start (it is on $(ide_line "$file"))" \
      ide_caption_ends "$file" "$start"
  fi
  # The IDE takes keys: its go-to-line prompt opens and works.
  ide_go_to "$file" 7
  text_unchanged || fail "the IDE's text changed after the clicks ($where)"
  echo "ok: ten clicks on GoTo, the IDE $where"
  probe close TAppBuilder >/dev/null || fail "could not close the IDE"
  wait_until "the IDE did not close" probe_is 0 count TAppBuilder
done

# --- A hand-over racing a GoTo ------------------------------------------------------

ide_open "$unit" --at 600,0
save_ide_text "$scratch/ide-text.before"
race_rc=$scratch/race.rc
# The later copy's unit: its row found by the word, the line GoTo takes for
# it from the cursor row 1 (the end line of a short routine below).
greet_start=$(header_line "$scratch/OtherUnit.pas" Greet)
greet_end=$(end_line "$scratch/OtherUnit.pas" "$greet_start")
greet_line=$greet_start
((1 < greet_start && greet_end - greet_start <= 18)) && greet_line=$greet_end
# The jump is done: to the routine chosen, or to the new unit's row when the
# hand-over came first.
jumped() { ide_caption_ends "$file" "$start" || ide_caption_ends "$file" "$greet_line"; }
for delay in 0.1 0.07 0.05 0.03 0.02; do
  ready_to_go
  read -r left top right bottom <<<"$(goto_button)"
  rm -f "$race_rc"
  (kelvadin_later "$other_w" Greet 1 >"$race_rc") &
  race_pid=$!
  sleep "$delay"
  click_at $(((left + right) / 2)) $(((top + bottom) / 2))
  wait_until "hand-over $delay s before GoTo: the later copy did not end" test -s "$race_rc"
  [ "$(cat "$race_rc")" = 0 ] ||
    fail "hand-over $delay s before GoTo: the later copy ended with $(cat "$race_rc")"
  wait_until "hand-over $delay s before GoTo: the IDE's caret is on neither line" jumped
  if ide_caption_ends "$file" "$start"; then
    # The hand-over came while the GoTo ran: it waited for the jump.
    wait_until "hand-over $delay s before GoTo: Kelvadin does not show the unit handed over" \
      kelvadin_on "$other_w" "$other_rows"
    order="during the GoTo"
  else
    # It came before the click: GoTo jumped to the row of the new unit.
    wait_until "hand-over $delay s before GoTo: Kelvadin did not minimize" kelvadin_minimized
    probe_is "Kelvadin [$other_w]" text TForm1 ||
      fail "hand-over $delay s before GoTo: Kelvadin is not on the unit handed over"
    order="before the click"
  fi
  no_menu_or_prompt_open ||
    fail "hand-over $delay s before GoTo: a menu or a prompt is left open"
  text_unchanged || fail "hand-over $delay s before GoTo: the IDE's text changed"
  wait "$race_pid"
  echo "ok: a hand-over $delay s before the click on GoTo, taken $order"
done

# --- The modifier keys after a GoTo -------------------------------------------------

# After the GoTo the IDE reads Shift, Ctrl and Alt up, except a key the user
# holds down through the GoTo: that one is still down. The IDE's input log
# says what the IDE read when it took the next key, Right, which moves the
# caret or selects and changes no text.
rights_taken() {
  grep -c ' taken Edit WM_KEYDOWN wParam=0x27 ' "$scratch/ide-input.log" || true
}
# The shift, ctrl and alt entries at the last Right: D (down) or - each.
modifiers_at_right() {
  awk '$2 == "taken" && $3 == "Edit" && $4 == "WM_KEYDOWN" && $5 == "wParam=0x27" {
         sub(/^shift,ctrl,alt=/, "", $7); last = substr($7, 1, 1) " " substr($8, 1, 1) " " substr($9, 1, 1) }
       END { print last }' "$scratch/ide-input.log"
}
# held | the X key held | shift ctrl alt as the IDE reads them at the next key
holds=(
  "nothing||- - -"
  "Shift|shift|D - -"
  "Ctrl|ctrl|- D -"
)
for hold in "${holds[@]}"; do
  IFS='|' read -r held key expected <<<"$hold"
  ready_to_go
  before=$(rights_taken)
  [ -z "$key" ] || xdotool keydown "$key"
  click_in "$(goto_button)"
  wait_until "GoTo with $held held: the IDE's caret is not on line $start (it is on $(ide_line "$file"))" \
    ide_caption_ends "$file" "$start"
  wait_until "GoTo with $held held: Kelvadin did not minimize" kelvadin_minimized
  wait_until "GoTo with $held held: the IDE's editor has no focus" focus_in Edit TAppBuilder
  press Right
  [ -z "$key" ] || xdotool keyup "$key"
  wait_until "GoTo with $held held: the IDE took no Right key" \
    test "$(rights_taken)" -gt "$before"
  read_as=$(modifiers_at_right)
  [ "$read_as" = "$expected" ] ||
    fail "GoTo with $held held: the IDE read shift, ctrl, alt as '$read_as', not '$expected'"
  text_unchanged || fail "GoTo with $held held: the IDE's text changed"
  echo "ok: after a GoTo with $held held the IDE reads shift, ctrl, alt as $expected"
done

# --- GoTo while the IDE's own modal prompt is in front ----------------------------

ready_to_go
ide_focus
press alt+s g
wait_until "Alt+S, G opened no go-to-line prompt" focus_in Edit '#32770'
line_before=$(ide_line "$file")
click_in "$(goto_button)"
# Kelvadin's box (its caption is the program's title) comes up in front.
said=$(_e2e_run wine "$ide_query" - box Kelvadin 20000) ||
  fail "GoTo against the IDE's open prompt showed no box in front ($said)"
[ "$said" = "The IDE window could not be brought forward." ] || fail "Kelvadin's box says '$said'"
press Return
wait_until "Kelvadin's box did not close" probe_is 1 count '#32770'
probe_is "" text '#32770' Edit ||
  fail "GoTo typed '$(probe text '#32770' Edit)' into the IDE's prompt"
text_unchanged || fail "GoTo against the IDE's open prompt changed the IDE's text"
ide_caption_ends "$file" "$line_before" ||
  fail "the IDE's caret moved from line $line_before to $(ide_line "$file")"
probe_is 1 visible TForm1 || fail "Kelvadin did not stay up"
probe close '#32770' >/dev/null || fail "could not close the IDE's prompt"
wait_until "the IDE's prompt did not close" probe_is 0 count '#32770'
echo "ok: GoTo against a modal prompt of the IDE typed nothing"

probe close TForm1 >/dev/null || fail "could not close Kelvadin"
probe gone TForm1 "$WINE_WAIT_SECONDS" >/dev/null || fail "Kelvadin did not close"
echo "GoTo held against fast clicks, racing hand-overs and a modal prompt"
