#!/usr/bin/env bash
# The single instance on the real desktop: a later copy hands its unit to the
# running copy and ends with exit code 0, one window stays, and every
# hand-over is shown in the order the copies were started, also when a later
# copy starts before the first copy's window exists. Close ends the program.
#   single-instance-wine.sh WINPROBE_EXE KELVADIN_EXE
# Runs in the private display and prefix of tests/wine/run-windows-tests.sh,
# or starts its own.
set -euo pipefail
usage='usage: single-instance-wine.sh WINPROBE_EXE KELVADIN_EXE'
probe=$(realpath "${1:?$usage}")
kelvadin=$(realpath "${2:?$usage}")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../../tests/wine/wine-env.sh
source "$here/../../tests/wine/wine-env.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/kelvadin-instance.XXXXXX")
first=
cleanup() {
  [ -z "$first" ] || wine_end_programs "$first"
  rm -rf "$work"
  wine_env_stop
}
trap cleanup EXIT
wine_env_ensure

query() { wine "$probe" "$@" </dev/null; }
fail() {
  echo "FAIL: $*" >&2
  query list >&2 || true
  exit 1
}

# Units named without a folder: the program runs in the work folder.
for name in A B C D E F; do
  printf 'unit %s;\r\nimplementation\r\nprocedure T%s.Run;\r\nbegin\r\nend;\r\nend.\r\n' \
    "$name" "$name" >"$work/$name.PAS"
done
cd "$work"

caption_is() { [ "$(query text TForm1 2>/dev/null)" = "Kelvadin [$1]" ]; }
later_copy() {
  local rc=0
  wine "$kelvadin" "$@" </dev/null >>"$work/later.log" 2>&1 || rc=$?
  [ "$rc" = 0 ] || fail "a later copy with $* ended with $rc"
}
start_first() {
  wine "$kelvadin" "$@" </dev/null >>"$work/first.log" 2>&1 &
  first=$!
}
stop_first() {
  query close TForm1 >/dev/null || fail "no main window to close"
  query gone TForm1 20 || fail "Close did not end the program"
  wait "$first" || fail "the first copy ended with $?"
  first=
}

[ "$(query count TForm1)" = 0 ] || fail "a main window is open already"

# One after the other: each later copy's unit is shown before the next starts.
start_first A.PAS TA.Run 3
query wait TForm1 30 || fail "the first copy's window did not come up"
wine_wait_for caption_is A.PAS || fail "the first copy does not show A.PAS"
for name in B C D; do
  later_copy "$name.PAS" "T$name.Run" 3
  # The running copy answers once it has kept the block and shows the unit
  # from its loop afterwards.
  wine_wait_for caption_is "$name.PAS" || fail "the hand-over of $name.PAS is not shown"
  [ "$(query count TForm1)" = 1 ] || fail "more than one main window after $name.PAS"
done
# Without a parameter the running copy is only brought forward.
later_copy
caption_is D.PAS || fail "a later copy without parameters changed the unit"
stop_first

# At the same moment: two copies start together; either may be the first.
# The other one hands over and ends with 0, and a copy started afterwards
# still reaches the one window that stays.
one_has_ended() { ! kill -0 "$1" 2>/dev/null || ! kill -0 "$2" 2>/dev/null; }
for round in 1 2 3; do
  wine "$kelvadin" A.PAS </dev/null >>"$work/first.log" 2>&1 &
  a=$!
  wine "$kelvadin" E.PAS TE.Run 1 </dev/null >>"$work/first.log" 2>&1 &
  e=$!
  first=$a
  WINE_WAIT_SECONDS=30 wine_wait_for one_has_ended "$a" "$e" ||
    fail "round $round: neither copy of a pair ended"
  if kill -0 "$a" 2>/dev/null; then
    later=$e later_unit=E.PAS
  else
    later=$a later_unit=A.PAS first=$e
  fi
  rc=0
  wait "$later" || rc=$?
  [ "$rc" = 0 ] || fail "round $round: the later copy of a pair ended with $rc"
  wine_wait_for caption_is "$later_unit" ||
    fail "round $round: the later copy's $later_unit is not shown"
  later_copy F.PAS TF.Run 1
  wine_wait_for caption_is F.PAS || fail "round $round: the hand-over after the pair is not shown"
  [ "$(query count TForm1)" = 1 ] || fail "round $round: more than one main window"
  stop_first
done
echo "single instance: all checks passed"
