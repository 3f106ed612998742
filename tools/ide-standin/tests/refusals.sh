#!/usr/bin/env bash
# A unit the stand-in IDE cannot open whole, or a wrong command line, gets a
# message box saying why, and the IDE ends without a window and a unit saved.
# shellcheck source=standin-lib.sh
source "$(dirname "$0")/standin-lib.sh"
standin_setup

# (A unit may not be named Nul: that is a device name on Windows.)
printf 'unit ZeroByte;\n\0interface\n' >"$scratch/ZeroByte.pas"
cp "$scratch/ZeroByte.pas" "$scratch/ZeroByte.expected"

# expect_refusal EXIT_CODE TEXT ARGUMENTS...: starts the IDE, reads the box,
# closes it with Enter and checks the exit code.
expect_refusal() {
  local code=$1 text=$2 pid box status=0
  shift 2
  wine "$standin_exe" "$@" </dev/null >/dev/null 2>&1 &
  pid=$!
  _standin_pids+=("$pid")
  box=$(query - box "Stand-in IDE" 10000) || fail "no message box for: $*: $box"
  [[ $box == *"$text"* ]] || fail "message box for $*: expected '$text', got '$box'"
  press Return
  WINE_WAIT_SECONDS=5 wine_wait_for eval '! _standin_running '"$pid" || fail "the IDE did not end after the box"
  wait "$pid" || status=$?
  [ "$status" -eq "$code" ] || fail "exit code for $*: expected $code, got $status"
}

expect_refusal 1 "holds a NUL byte" "$(win_path "$scratch/ZeroByte.pas")"
expect_refusal 1 "Cannot open" "$(win_path "$scratch")\\Missing.pas"
expect_refusal 2 "Usage: ide-standin" --tool x.exe
expect_refusal 2 "Usage: ide-standin" A.pas B.pas
expect_refusal 2 "Usage: ide-standin" --beside 84,2,488 "$(win_path "$scratch/ZeroByte.pas")"
cmp "$scratch/ZeroByte.expected" "$scratch/ZeroByte.pas" || fail "the refused unit changed"
[ ! -e "$scratch/ZeroByte.pas.saving" ] || fail "a save was started"
echo "ok"
