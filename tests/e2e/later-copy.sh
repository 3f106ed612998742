#!/usr/bin/env bash
# A later start of kelvadin.exe reaches the running copy: the later copy ends
# with exit code 0 and shows no window, the running copy shows the unit the
# later one was given (caption, rows, search text) and is brought back when
# it was minimized. Two later copies started at the same moment both end
# with 0 and still leave one window. A path written with forward slashes
# arrives whole. A later copy naming a unit that cannot be read (missing, a
# folder, a path of 300 characters) ends with 0 while the running copy's box
# about it is still open in front; the box never holds the later copy. A copy
# started while a first copy's "No parameter." box is open runs as the
# first copy and shows its unit.
#   later-copy.sh WINPROBE_EXE KELVADIN_EXE IDE_QUERY_EXE
usage='usage: later-copy.sh WINPROBE_EXE KELVADIN_EXE IDE_QUERY_EXE'
e2e_probe=${1:?$usage}
e2e_kelvadin=${2:?$usage}
ide_query=${3:?$usage}
# shellcheck source=e2e-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
e2e_setup

first=$scratch/GoToUnit.pas
cp "$e2e_fixtures/GoToUnit.pas" "$first"
mkdir -p "$scratch/other folder"
second="$scratch/other folder/OtherUnit.pas"
cp "$e2e_fixtures/OtherUnit.pas" "$second"
first_w=$(win_path "$first")
second_w=$(win_path "$second")
first_rows=$(routine_count "$first")
second_rows=$(routine_count "$second")
[ "$first_rows" != "$second_rows" ] || fail "the two units must give different row counts"

# shows UNIT_W ROWS SEARCH: one Kelvadin window, shown, on that unit.
shows() {
  kelvadin_shows "$2" "Kelvadin [$1]" && probe_is "$3" text TForm1 TEdit &&
    probe_is 1 count TForm1 && probe_is 1 count TApplication
}

# later UNIT_W ROWS SEARCH ARGS...: a later copy with ARGS ends with 0, and
# the running copy then shows that unit.
later() {
  local unit_w=$1 rows=$2 search=$3 rc
  shift 3
  rc=$(kelvadin_later "$@")
  [ "$rc" = 0 ] || fail "the later copy with '$*' ended with exit code $rc"
  wait_until "after the later copy with '$*' the running copy does not show $unit_w" \
    shows "$unit_w" "$rows" "$search"
  kill -0 "$kelvadin_pid" 2>/dev/null || fail "the running copy ended"
  echo "ok: later copy with '$*'"
}

kelvadin_start "$first_w" TCounter.Total 3
wait_until "the first copy did not come up on $first_w" shows "$first_w" "$first_rows" Total

# While shown; the path with a blank reaches the running copy as one piece.
later "$second_w" "$second_rows" Greet "$second_w" Greet 12
# While minimized (Cancel): restored, then the new unit.
press alt+c
wait_until "Alt+C did not minimize Kelvadin" kelvadin_minimized
later "$first_w" "$first_rows" Reset "$first_w" Reset 40
# A minimized running copy comes back before it reads the new unit: the
# error box of a unit that cannot be read stands over the restored window.
# The later copy does not wait for that box.
press alt+c
wait_until "Alt+C did not minimize Kelvadin" kelvadin_minimized
rc=$(kelvadin_later "$(win_path "$scratch/Missing.pas")" Describe 1)
[ "$rc" = 0 ] || fail "the later copy with a missing unit ended with $rc"
wait_until "a later copy with a missing unit brought no error box" probe_is 1 count '#32770'
if ! { probe_is 0 iconic TApplication && probe_is 1 visible TForm1; }; then
  fail "the running copy read the later copy's unit before it was restored"
fi
probe close '#32770' >/dev/null || fail "could not close the error box"
echo "ok: the running copy is restored before it reads the unit handed over"
# Only the unit: no word and no row arrive, the Find edit is emptied.
later "$second_w" "$second_rows" "" "$second_w"
# Two at the same moment: both end with 0, one window stays, on either unit.
rc1=$scratch/rc1
rc2=$scratch/rc2
(kelvadin_later "$first_w" Describe 1 >"$rc1") &
(kelvadin_later "$second_w" Twice 1 >"$rc2") &
wait_until "the two later copies did not end" test -s "$rc1" -a -s "$rc2"
[ "$(cat "$rc1") $(cat "$rc2")" = "0 0" ] ||
  fail "two later copies at once ended with $(cat "$rc1") and $(cat "$rc2")"
either() {
  shows "$first_w" "$first_rows" Describe || shows "$second_w" "$second_rows" Twice
}
wait_until "after two later copies at once the running copy shows neither unit" either
echo "ok: two later copies at the same moment"

# Forward slashes: the path is one parameter, whatever it holds.
slashed_w=${second_w//\\//}
later "$slashed_w" "$second_rows" Greet "$slashed_w" Greet 12

# box_in_front: Kelvadin's box (its caption is the program's title) is the
# window in front; prints what it says.
box_in_front() {
  _e2e_run wine "$ide_query" - box Kelvadin "$((WINE_WAIT_SECONDS * 1000))"
}

# Units that cannot be read. The later copy has ended (with 0) by the time
# the box is looked for: nobody has closed the box, so it held nothing.
mkdir -p "$scratch/a folder.pas"
long=$scratch/$(printf 'L%.0s' $(seq 1 300)).pas
for unreadable in "$scratch/Missing.pas" "$scratch/a folder.pas" "$long"; do
  unreadable_w=$(win_path "$unreadable")
  rc=$(kelvadin_later "$unreadable_w" Foo 1)
  [ "$rc" = 0 ] || fail "the later copy with ${unreadable_w:0:60}... ended with $rc"
  said=$(box_in_front) || fail "no box of Kelvadin in front after ${unreadable_w:0:60}..."
  [ -n "$said" ] || fail "Kelvadin's box after ${unreadable_w:0:60}... says nothing"
  press Return
  wait_until "Kelvadin's box did not close" probe_is 0 count '#32770'
  # The window takes keys and clicks again: a new hand-over is shown.
  later "$first_w" "$first_rows" Total "$first_w" TCounter.Total 3
  echo "ok: a unit that cannot be read (${unreadable_w:0:40}...): '$said'"
done

probe close TForm1 >/dev/null || fail "could not close Kelvadin"
kelvadin_wait_end
[ "$kelvadin_rc" = 0 ] || fail "the running copy ended with exit code $kelvadin_rc"

# A first copy without parameters shows "No parameter." and waits for it to
# be closed; a copy started meanwhile does not wait for that box.
kelvadin_start
said=$(box_in_front) || fail "a copy without parameters showed no box"
[ "${said%%$'\n'*}" = "No parameter." ] || fail "the copy without parameters says '$said'"
no_parameter_pid=$kelvadin_pid
kelvadin_start "$first_w" Describe 1
# The copy of the box has an application window of its own, which owns it.
beside_box_shows() { kelvadin_shows "$first_rows" "Kelvadin [$first_w]" && probe_is Describe text TForm1 TEdit; }
wait_until "a copy started beside the 'No parameter.' box does not show $first_w" beside_box_shows
probe_is 2 count TApplication || fail "a copy beside the 'No parameter.' box: not two copies"
probe close '#32770' >/dev/null || fail "could not close the 'No parameter.' box"
wait_until "the copy without parameters did not end" eval "! kill -0 $no_parameter_pid 2>/dev/null"
rc=0
wait "$no_parameter_pid" || rc=$?
[ "$rc" = 0 ] || fail "the copy without parameters ended with exit code $rc"
# The copy that came second is the single instance now.
later "$second_w" "$second_rows" Greet "$second_w" Greet 12
echo "ok: a copy started beside a 'No parameter.' box"
probe close TForm1 >/dev/null || fail "could not close Kelvadin"
kelvadin_wait_end
[ "$kelvadin_rc" = 0 ] || fail "the running copy ended with exit code $kelvadin_rc"
echo "later copies reached the running copy"
