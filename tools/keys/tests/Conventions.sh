#!/usr/bin/env bash
# kelvadin-keys as a shell user meets it: output to a full disk, to a closed
# standard output and to a closed pipe, and options it does not know.
#   Conventions.sh TOOL
set -u
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# expect NAME CODE STDERR: the last run ended with CODE and wrote exactly
# STDERR on standard error.
expect() {
  local name=$1 code=$2 err=$3
  [ "$got" = "$code" ] || fail "$name: exit code $got, expected $code"
  [ "$(cat "$work/err")" = "$err" ] || fail "$name: stderr '$(cat "$work/err")', expected '$err'"
}

full="kelvadin-keys: cannot write the output: No space left on device"
for args in '{a 100}' 'a{ENTER 3 }' --help --version; do
  timeout 20 "$tool" "$args" >/dev/full 2>"$work/err"
  got=$?
  expect "full disk ($args)" 2 "$full"
done
timeout 20 "$tool" abc >&- 2>"$work/err"
got=$?
expect "closed standard output" 2 "kelvadin-keys: cannot write the output: Bad file descriptor"

# Far more than a pipe holds, read by head -1: the tool ends quietly, killed
# by SIGPIPE or, where that is ignored, on EPIPE with exit code 2.
first=$(timeout 20 "$tool" '{a 30000}' 2>"$work/err" | head -1)
[ -s "$work/err" ] && fail "closed pipe: stderr: $(cat "$work/err")"
[ "$first" = "WM_KEYDOWN 0x41 0x00000001" ] || fail "closed pipe: first line '$first'"
first=$(
  trap '' PIPE
  timeout 20 "$tool" '{a 30000}' 2>"$work/err" | head -1
  echo "${PIPESTATUS[0]}" >"$work/code"
)
got=$(cat "$work/code")
expect "closed pipe, SIGPIPE ignored" 2 ""
[ "$first" = "WM_KEYDOWN 0x41 0x00000001" ] || fail "closed pipe, SIGPIPE ignored: '$first'"

# An option it does not know is named, before the usage; after "--" the
# same text is a key string.
for option in --bogus -x --hepl; do
  timeout 20 "$tool" "$option" >"$work/out" 2>"$work/err"
  got=$?
  [ "$got" = 2 ] || fail "$option: exit code $got"
  [ "$(head -1 "$work/err")" = "kelvadin-keys: unknown option '$option'" ] ||
    fail "$option: stderr begins '$(head -1 "$work/err")'"
  [ "$(sed -n 2p "$work/err")" = "usage: kelvadin-keys KEYSTRING" ] ||
    fail "$option: no usage after the message"
  [ -s "$work/out" ] && fail "$option: something was typed"
  timeout 20 "$tool" -- "$option" >"$work/out" 2>"$work/err"
  got=$?
  expect "-- $option" 0 ""
  [ -s "$work/out" ] || fail "-- $option: nothing was typed"
done

[ "$failures" = 0 ] && echo "all cases passed"
exit $((failures > 0))
