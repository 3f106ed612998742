# shellcheck shell=bash
# Shared pieces of the stand-in IDE's tests. Source it with the programs as
# arguments: ide-standin.exe ide-query.exe args-recorder.exe.
# It reuses the Wine environment of the test harness (or starts its own),
# gives the test a scratch folder and ends every IDE the test started.
set -euo pipefail

standin_exe=${1:?usage: TEST ide-standin.exe ide-query.exe args-recorder.exe}
query_exe=${2:?}
recorder_exe=${3:?}
# shellcheck disable=SC2034 # used by the tests that source this file
fixtures=$(cd "$(dirname "${BASH_SOURCE[0]}")/fixtures" && pwd)
# shellcheck source=../../../tests/wine/wine-env.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../../tests/wine/wine-env.sh"

_standin_pids=()
scratch=""

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

wine_session_cleanup() {
  wine_end_programs "${_standin_pids[@]}"
}

standin_setup() {
  wine_session standin
  wine_env_ensure
  scratch=$wine_scratch
}

# Runs a Wine program and prints what it wrote. The output goes through a
# file: a program that starts Wine's desktop process hands it its output
# handles, and a pipe ($(...)) would stay open until the desktop ends.
wine_output() {
  local out="$scratch/wine-output.txt" status=0
  "$@" </dev/null >"$out" 2>&1 || status=$?
  tr -d '\r' <"$out"
  [ "$status" -eq 0 ] || echo "[exit code $status]"
  return "$status"
}

query() {
  wine_output wine "$query_exe" "$@"
}

win_path() {
  wine_output winepath -w "$1"
}

# standin_start UNIT [ide-standin options]: starts the IDE on UNIT with the
# recorder beside the unit as its tool, and waits for its window.
standin_start() {
  local unit=$1
  shift
  cp "$recorder_exe" "$(dirname "$unit")/recorder.exe"
  local tool path
  tool=$(win_path "$(dirname "$unit")/recorder.exe")
  path=$(win_path "$unit")
  wine "$standin_exe" --tool "$tool" "$@" "$path" </dev/null >/dev/null 2>&1 &
  _standin_pids+=($!)
  # Keys go to the active window: wait until the new IDE's editor has the focus.
  local answer
  answer=$(query "$(basename "$unit")" wait-focus "Stand-in IDE") ||
    fail "the stand-in IDE did not open $unit with the focus in its editor: $answer"
}

# standin_stop FILE: closes the IDE that shows FILE.
standin_stop() {
  query "$1" close 5000 >/dev/null || fail "the stand-in IDE showing $1 did not close"
}

# An ended child stays a zombie until waited for; kill -0 would still succeed.
_standin_running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

# expect_exit_by_menu: File > Exit ends the IDE started last, with exit code 0.
expect_exit_by_menu() {
  local pid=${_standin_pids[-1]} status=0
  press alt+f
  press x
  WINE_WAIT_SECONDS=5 wine_wait_for eval '! _standin_running '"$pid" || fail "File > Exit did not end the IDE"
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "the IDE ended with exit code $status"
}

# Real key input through the X server, as a user types.
press() {
  xdotool key --delay 40 "$@"
}

type_text() {
  xdotool type --delay 40 -- "$1"
}

expect_line() {
  local file=$1 line=$2 caption
  caption=$(query "$file" wait-caption " - Line $line" 5000) ||
    fail "expected the caret on line $line: $caption ($(query "$file" focus))"
}

expect_editor_focus() {
  local answer
  answer=$(query "$1" wait-focus "Stand-in IDE" 5000) || fail "the editor did not get the focus back: $answer"
}

# go_to_line FILE INPUT KEY: Alt+S, G, INPUT into the prompt, then KEY.
go_to_line() {
  local file=$1 input=$2 finish=$3 answer
  press alt+s
  press g
  answer=$(query "$file" wait-focus "Go to Line Number" 5000) ||
    fail "Alt+S, G did not open the prompt with the focus in its field: $answer"
  [ -z "$input" ] || type_text "$input"
  press "$finish"
  expect_editor_focus "$file"
}

# run_tool FILE DIR: Alt+T, K in the IDE showing FILE, then prints what the
# tool beside it in DIR was started with.
run_tool() {
  local file=$1 dir=$2
  rm -f "$dir/recorded-args.txt"
  press alt+t
  press k
  wine_wait_for test -f "$dir/recorded-args.txt" ||
    fail "Tools > Kelvadin started no program ($(query "$file" caption); $(query "$file" focus))"
  tr -d '\r' <"$dir/recorded-args.txt"
}
