#!/usr/bin/env bash
# A later start of kelvadin.exe reaches the running copy: the later copy ends
# with exit code 0 and shows no window, the running copy shows the unit the
# later one was given (caption, rows, search text) and is brought back when
# it was minimized. Two later copies started at the same moment both end
# with 0 and still leave one window.
#   later-copy.sh WINPROBE_EXE KELVADIN_EXE
usage='usage: later-copy.sh WINPROBE_EXE KELVADIN_EXE'
e2e_probe=${1:?$usage}
e2e_kelvadin=${2:?$usage}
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
# The running copy is restored before the text goes. A unit that cannot be
# read keeps the running copy's error box open while the later copy still
# waits for its text to be handled: by then the running copy is back.
press alt+c
wait_until "Alt+C did not minimize Kelvadin" kelvadin_minimized
missing_w=$(win_path "$scratch/Missing.pas")
rc_missing=$scratch/rc-missing
(kelvadin_later "$missing_w" Describe 1 >"$rc_missing") &
wait_until "a later copy with a missing unit brought no error box" probe_is 1 count '#32770'
[ ! -s "$rc_missing" ] || fail "the later copy ended while its text was still being handled"
if ! { probe_is 0 iconic TApplication && probe_is 1 visible TForm1; }; then
  fail "the text of the later copy reached the running copy before it was restored"
fi
probe close '#32770' >/dev/null || fail "could not close the error box"
wait_until "the later copy did not end once its text was handled" test -s "$rc_missing"
[ "$(cat "$rc_missing")" = 0 ] || fail "the later copy with a missing unit ended with $(cat "$rc_missing")"
echo "ok: the running copy is restored before the text reaches it"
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

probe close TForm1 >/dev/null || fail "could not close Kelvadin"
kelvadin_wait_end
[ "$kelvadin_rc" = 0 ] || fail "the running copy ended with exit code $kelvadin_rc"
echo "later copies reached the running copy"
