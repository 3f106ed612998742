#!/usr/bin/env bash
# Types a key string into Wine's own Notepad with kelvadin-keys, ten runs in a
# row, and checks after every run that Notepad's edit holds exactly the text
# and the new line the string stands for; the edit is cleared (and checked
# empty) between runs, and Notepad closes without asking at the end.
#   notepad-keys.sh WINPROBE_EXE KEYS_EXE
# Runs in the private display and prefix of tests/wine/run-windows-tests.sh,
# or starts its own.
set -euo pipefail
usage='usage: notepad-keys.sh WINPROBE_EXE KEYS_EXE'
probe=${1:?$usage}
keys=${2:?$usage}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../wine/wine-env.sh
source "$here/../wine/wine-env.sh"

runs=10
key_string='Hi There, ABC! {(}x{+}y{)}=5 {{}ok{}}{ENTER}'
clear_string='^a{DEL}'

wine_session e2e
work=$wine_scratch
notepad=
wine_session_cleanup() {
  # Only when a check failed on the way: Notepad must not outlive the test.
  [ -z "$notepad" ] || wine_end_programs "$notepad"
}
wine_env_ensure

printf 'Hi There, ABC! (x+y)=5 {ok}\r\n' >"$work/expected"
: >"$work/empty"

query() { wine "$probe" "$@" </dev/null; }
# What kelvadin-keys (or Wine starting it) said is shown when it fails.
send_keys() {
  local rc=0
  WINEDEBUG=$wine_telling_debug wine "$keys" --window-class Notepad "$1" </dev/null \
    >"$work/keys.log" 2>&1 || rc=$?
  if [ "$rc" != 0 ]; then
    echo "kelvadin-keys '$1' ended with $rc:" >&2
    cat "$work/keys.log" >&2
  fi
  return "$rc"
}

fail() {
  echo "FAIL: $*" >&2
  echo "top-level windows (handle, class, caption, visible, process):" >&2
  query list >&2 || true
  exit 1
}

# The edit's text as bytes, compared with a file; a difference is shown.
edit_holds() {
  local want=$1 what=$2
  local rc=0
  query text Notepad Edit >"$work/text" 2>"$work/query.err" || rc=$?
  [ "$rc" = 0 ] || fail "$what: could not read Notepad's edit (exit code $rc: $(cat "$work/query.err"))"
  if ! cmp -s "$work/text" "$want"; then
    echo "expected:" >&2
    od -c "$want" >&2
    echo "found:" >&2
    od -c "$work/text" >&2
    return 1
  fi
}

# Shown, and its edit has the focus: typing can start.
notepad_ready() {
  [ "$(query visible Notepad 2>/dev/null)" = 1 ] &&
    [ "$(query focus 2>/dev/null)" = Edit ]
}

[ "$(query count Notepad)" = 0 ] || fail "a Notepad is open already"
wine notepad </dev/null >"$work/notepad.log" 2>&1 &
notepad=$!
query wait Notepad 20 || fail "Notepad did not come up"
wine_wait_for notepad_ready || fail "Notepad's edit did not get the focus"
edit_holds "$work/empty" "a new Notepad" || fail "a new Notepad's edit is not empty"

failures=0
for run in $(seq "$runs"); do
  rc=0
  send_keys "$key_string" || rc=$?
  [ "$rc" = 0 ] || fail "run $run: kelvadin-keys ended with $rc"
  if ! edit_holds "$work/expected" "run $run"; then
    echo "FAIL: run $run typed a different text" >&2
    failures=$((failures + 1))
  fi
  send_keys "$clear_string" || fail "run $run: clearing the edit failed"
  edit_holds "$work/empty" "run $run" || fail "run $run: the edit is not empty after $clear_string"
done

# The edit is empty, so Notepad has nothing to save and closes without asking.
query close Notepad || fail "could not close Notepad"
query gone Notepad 10 || fail "Notepad did not close"
rc=0
wait "$notepad" || rc=$?
notepad=
[ "$rc" = 0 ] || fail "Notepad ended with exit code $rc"

if ((failures)); then
  echo "$failures of $runs runs typed a different text" >&2
  exit 1
fi
echo "$runs of $runs runs typed exactly the key string's text"
