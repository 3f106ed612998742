#!/usr/bin/env bash
# Every road of a hand-over arrives or says it did not, and no box of
# Kelvadin hides out of reach, with real clicks and keys:
# - A hand-over sent while a GoTo waits for an IDE that does not take the
#   input (its own modal prompt is open) is answered during that wait, not
#   by the box that follows; a later copy started then ends with 0, and
#   once the box is closed Kelvadin shows the unit handed over.
# - A later copy started while the first copy's "File not found" box stands
#   (before its main window exists) ends with 0; once the box is closed the
#   window shows the later copy's unit.
# - A box ("No Selection.") is titled "Kelvadin" and stands centred over
#   Kelvadin's window; a click in the IDE puts it behind the IDE, a click on
#   Kelvadin brings it forward, and the keys typed next go to the box, not
#   into the IDE's text.
# - Thirty later copies with units that cannot be read, at once: they all
#   end with 0, never more than one box of Kelvadin is open, and a good one
#   afterwards shows its unit.
# - A running copy in a virtual desktop of its own: a later copy outside it
#   ends with 2, says so in a box and on standard error.
#   hand-over-roads.sh WINPROBE_EXE KELVADIN_EXE IDE_STANDIN_EXE IDE_QUERY_EXE
usage='usage: hand-over-roads.sh WINPROBE_EXE KELVADIN_EXE IDE_STANDIN_EXE IDE_QUERY_EXE'
e2e_probe=${1:?$usage}
e2e_kelvadin=${2:?$usage}
e2e_ide=${3:?$usage}
ide_query=${4:?$usage}
# shellcheck source=e2e-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
e2e_setup

cp "$e2e_fixtures/GoToUnit.pas" "$e2e_fixtures/OtherUnit.pas" "$scratch/"
unit=$scratch/GoToUnit.pas
unit_w=$(win_path "$unit")
unit_rows=$(routine_count "$unit")
other_w=$(win_path "$scratch/OtherUnit.pas")
other_rows=$(routine_count "$scratch/OtherUnit.pas")
missing_w=$(win_path "$scratch/Missing.pas")

kelvadin_on() { kelvadin_shows "$2" "Kelvadin [$1]"; }
box_of_kelvadin_in_front() { [ "$(probe foreground 2>/dev/null)" = $'#32770\tKelvadin' ]; }
row_chosen() { ! probe_is -1 selected TForm1 TListBox; }
second_desktop_shows_kelvadin() { e2e_probe_desktop=KelvadinSecond probe_is 1 count TForm1; }

# box_in_front: Kelvadin's box is the window in front; prints what it says.
box_in_front() {
  _e2e_run wine "$ide_query" - box Kelvadin "$((WINE_WAIT_SECONDS * 1000))"
}

# The keys follow the X input focus, which Wine moves a little after the
# window in front changed: a key is pressed at a box once the X focus is on
# a window named as Kelvadin's boxes are.
x_focus_on_box() { [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = Kelvadin ]; }
press_at_box() {
  wait_until "Kelvadin's box in front has no X input focus" x_focus_on_box
  press "$@"
}

close_box() {
  press_at_box Return
  wait_until "Kelvadin's box did not close" probe_is 0 count '#32770'
}

ide_focus() {
  click_in "$(probe rect TAppBuilder Edit)"
  wait_until "a click in the IDE's editor did not give it the focus" focus_in Edit TAppBuilder
}

ide_text_now() { probe text TAppBuilder Edit; }

# --- A later copy during the first copy's start-up box ---------------------------

kelvadin_start "$missing_w" Foo 1
said=$(box_in_front) || fail "a first copy on a missing unit showed no box"
probe_is 0 count TForm1 || fail "the start-up box stands after the main window was made"
rc=$(kelvadin_later "$other_w" Greet 12)
[ "$rc" = 0 ] || fail "a later copy during the start-up box '$said' ended with $rc"
probe_is 1 count '#32770' || fail "the later copy left a box"
close_box
wait_until "after the start-up box Kelvadin does not show the later copy's unit" \
  kelvadin_on "$other_w" "$other_rows"
echo "ok: a later copy during the first copy's start-up box ('$said') is shown after it"
probe close TForm1 >/dev/null || fail "could not close Kelvadin"
kelvadin_wait_end

# --- Kelvadin beside the IDE -------------------------------------------------------

ide_open "$unit" --at 600,0
ide_focus
press alt+t k
wait_until "Kelvadin did not come up on $unit_w" kelvadin_on "$unit_w" "$unit_rows"

# --- A box over Kelvadin, behind the IDE, brought forward by a click ----------------

probe settext TForm1 TEdit "no routine is named so" >/dev/null || fail "could not set the Find edit"
wait_until "the search left a row selected" probe_is -1 selected TForm1 TListBox
click_in "$(probe rect TForm1 TEdit)"
wait_until "a click in the Find edit did not give it the focus" focus_in TEdit TForm1
press Return
said=$(box_in_front) || fail "Enter with no row selected showed no box titled Kelvadin in front"
[ "$said" = "No Selection." ] || fail "the box says '$said'"
read -r fl ft fr fb <<<"$(probe rect TForm1)"
read -r bl bt br bb <<<"$(probe rect '#32770')"
dx=$(((fl + fr) - (bl + br)))
dy=$(((ft + fb) - (bt + bb)))
((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)) ||
  fail "the box ($bl $bt $br $bb) is not centred over Kelvadin ($fl $ft $fr $fb)"
echo "ok: the box is titled Kelvadin and stands centred over Kelvadin's window"
text_before=$(ide_text_now)
ide_focus
[ "$(probe foreground | cut -f1)" = TAppBuilder ] || fail "a click in the IDE left it behind"
click_in "$(probe rect TForm1 TListBox)"
wait_until "a click on Kelvadin did not bring its box forward" \
  box_of_kelvadin_in_front
wait_until "Kelvadin's box in front has no X input focus" x_focus_on_box
type_text abc
close_box
[ "$(ide_text_now)" = "$text_before" ] || fail "the keys typed at the box went into the IDE"
echo "ok: a click on Kelvadin brings its box forward from behind the IDE; the keys go to it"

# --- A hand-over during a GoTo into an IDE that does not take the input -----------

goto_button() { probe rect TForm1 TButton '&GoTo'; }
ready() {
  probe settext TForm1 TEdit Reset >/dev/null || fail "could not set the Find edit"
  wait_until "the search chose no row" row_chosen
  ide_focus
  press alt+s g
  wait_until "Alt+S, G opened no go-to-line prompt" focus_in Edit '#32770'
}
ready
answer=$scratch/handover.answer
probe handover TForm1 "$other_w" Greet 12 >"$answer" &
click_in "$(goto_button)"
wait_until "the hand-over sent during the GoTo had no answer" test -s "$answer"
[ "$(cat "$answer")" = "1 during the wait" ] ||
  fail "the hand-over sent during the GoTo was answered '$(cat "$answer")'"
said=$(box_in_front) || fail "GoTo against the IDE's prompt showed no box"
[ "$said" = "The IDE window could not be brought forward." ] || fail "Kelvadin's box says '$said'"
probe_is "Kelvadin [$unit_w]" text TForm1 || fail "the hand-over was taken while the box is open"
press_at_box Return
wait_until "Kelvadin's box did not close" probe_is 1 count '#32770'
wait_until "after the box Kelvadin does not show the unit handed over during the GoTo" \
  kelvadin_on "$other_w" "$other_rows"
echo "ok: a hand-over during a GoTo's wait is answered in the wait and shown after the box"
probe close '#32770' >/dev/null || fail "could not close the IDE's prompt"
wait_until "the IDE's prompt did not close" probe_is 0 count '#32770'

# The same with a later copy started right after the click.
ready
click_in "$(goto_button)"
rc=$(kelvadin_later "$unit_w" Total 3)
[ "$rc" = 0 ] || fail "a later copy during a GoTo ended with $rc"
said=$(box_in_front) || fail "GoTo against the IDE's prompt showed no box"
press_at_box Return
wait_until "Kelvadin's box did not close" probe_is 1 count '#32770'
wait_until "after the box Kelvadin does not show the later copy's unit" \
  kelvadin_on "$unit_w" "$unit_rows"
probe close '#32770' >/dev/null || fail "could not close the IDE's prompt"
wait_until "the IDE's prompt did not close" probe_is 0 count '#32770'
echo "ok: a later copy during a GoTo ends with 0 and its unit is shown after the box"

# --- Thirty failed hand-overs at once ----------------------------------------------

pids=()
for i in $(seq 1 30); do
  kelvadin_later "$(win_path "$scratch/Missing$i.pas")" Foo 1 >"$scratch/storm.$i" &
  pids+=($!)
done
most=0
while :; do
  boxes=$(probe count '#32770' 2>/dev/null || echo 0)
  ((boxes > most)) && most=$boxes
  running=0
  for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && running=1; done
  ((running)) || break
  sleep 0.2
done
((most <= 1)) || fail "thirty failed hand-overs opened $most boxes at once"
for i in $(seq 1 30); do
  [ "$(cat "$scratch/storm.$i")" = 0 ] || fail "later copy $i of the storm ended with $(cat "$scratch/storm.$i")"
done
# gone_or_other TEXT: the box that said TEXT has closed: none is open, or
# the one in front says something else.
gone_or_other() {
  local now
  probe_is 0 count '#32770' && return 0
  now=$(_e2e_run wine "$ide_query" - box Kelvadin 500) || return 1
  [ "$now" != "$1" ]
}
closed=0
while ! probe_is 0 count '#32770'; do
  said=$(box_in_front) || fail "a box of the storm is not in front"
  press_at_box Return
  closed=$((closed + 1))
  ((closed <= 2)) || fail "the storm left more than two boxes to close, one after the other"
  wait_until "the storm's box '${said:0:60}' did not close" gone_or_other "$said"
done
rc=$(kelvadin_later "$other_w" Greet 12)
[ "$rc" = 0 ] || fail "the good later copy after the storm ended with $rc"
wait_until "after the storm Kelvadin does not show the good unit" kelvadin_on "$other_w" "$other_rows"
echo "ok: thirty failed hand-overs at once: at most one box at a time, $closed to close"

probe close TForm1 >/dev/null || fail "could not close Kelvadin"
probe gone TForm1 "$WINE_WAIT_SECONDS" >/dev/null || fail "Kelvadin did not close"

# --- A running copy on another desktop ------------------------------------------------

wine explorer /desktop=KelvadinSecond,640x480 "$e2e_kelvadin" "$unit_w" </dev/null \
  >>"$scratch/second.log" 2>&1 &
_e2e_pids+=($!)
wait_until "Kelvadin did not come up in the second desktop" second_desktop_shows_kelvadin
probe_is 0 count TForm1 || fail "Kelvadin of the second desktop shows on the first one"
status=0
WINEDEBUG=-all timeout "$((WINE_WAIT_SECONDS + 10))" wine "$e2e_kelvadin" "$other_w" Greet 12 \
  </dev/null >"$scratch/other-desktop.out" 2>"$scratch/other-desktop.err" &
later=$!
said=$(box_in_front) || fail "a later copy beside another desktop's copy showed no box"
expected="Kelvadin is already running on another desktop; close it there or start it from that desktop."
[ "$said" = "$expected" ] || fail "the later copy beside another desktop's copy says '$said'"
press_at_box Return
wait "$later" || status=$?
[ "$status" = 2 ] || fail "the later copy beside another desktop's copy ended with $status"
grep -qxF -- "$expected" <(tr -d '\r' <"$scratch/other-desktop.err") ||
  fail "the later copy wrote '$(cat "$scratch/other-desktop.err")' on standard error"
e2e_probe_desktop=KelvadinSecond probe close TForm1 >/dev/null || fail "could not close Kelvadin"
echo "ok: a later copy beside a copy on another desktop says so and ends with 2"
echo "every hand-over arrived or said it did not"
