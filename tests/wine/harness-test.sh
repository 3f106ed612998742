#!/usr/bin/env bash
# Checks the Wine test set-up itself: exit codes pass through, a crash fails
# every time, the display has the US keymap and a program of Wine's own can be
# typed into and read back.
#   harness-test.sh WINPROBE_EXE
set -euo pipefail
probe=${1:?usage: harness-test.sh WINPROBE_EXE}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=wine-env.sh
source "$here/wine-env.sh"
trap wine_env_stop EXIT
wine_env_ensure

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

exit_code() {
  local rc=0
  wine "$probe" "$@" </dev/null >/dev/null 2>&1 || rc=$?
  echo "$rc"
}

for code in 0 1 7; do
  [ "$(exit_code exit "$code")" = "$code" ] || fail "exit code $code did not pass through"
done
# Wine's own crash debugger ended a crashed program with 0 every other time.
for run in 1 2 3; do
  rc=$(exit_code crash)
  [ "$rc" = 5 ] || fail "crash run $run ended with $rc, not 5"
done

# Wine reads the key of each character from the X keymap.
keys=$(wine "$probe" keyscan '()aA' </dev/null | tr -d '\r')
[ "$keys" = "0139 0130 0041 0141 " ] || fail "VkKeyScan of ( ) a A gave '$keys' (keymap not US?)"

wine notepad </dev/null >/dev/null 2>&1 &
notepad=$!
if wine "$probe" wait Notepad </dev/null; then
  wine_wait_window 'Notepad$' >/dev/null || fail "no X window for Notepad"
  edit_has_focus() { [ "$(wine "$probe" focus </dev/null 2>/dev/null | tr -d '\r')" = Edit ]; }
  wine_wait_for edit_has_focus || fail "Notepad's edit did not get the focus"
  # Typed by the X server's keymap: the shifted symbols need the US layout.
  typed='Hi There (x+y)={ok}!'
  wine_type "$typed"
  expected=$typed
  read_back() { [ "$(wine "$probe" text Notepad Edit </dev/null)" = "$expected" ]; }
  wine_wait_for read_back || fail "Notepad holds '$(wine "$probe" text Notepad Edit </dev/null)', not '$typed'"
  [ -z "${WINE_SCREENSHOT:-}" ] || wine_screenshot "$WINE_SCREENSHOT"
  # An unchanged text lets Notepad close without asking to save.
  wine "$probe" settext Notepad Edit "" </dev/null
  wine "$probe" close Notepad </dev/null
  wine "$probe" gone Notepad </dev/null || fail "Notepad did not close"
else
  fail "Notepad did not come up"
fi
wait "$notepad" 2>/dev/null || true

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "Wine set-up checks passed"
