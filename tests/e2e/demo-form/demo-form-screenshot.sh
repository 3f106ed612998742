#!/usr/bin/env bash
# Starts the demo form under Wine, waits until it has drawn every control (its
# title says so), and writes a screenshot of the screen to OUT_DIR/demo-form.png
# for a person to look at. Checks that the picture has the screen's size and
# that the form's part of it holds the owner-drawn rows (teal and maroon) among
# many colours; then closes the demo, which must end with exit code 0.
#   demo-form-screenshot.sh WINPROBE_EXE DEMO_EXE OUT_DIR
# Runs in the private display and prefix of tests/wine/run-windows-tests.sh,
# or starts its own.
set -euo pipefail
usage='usage: demo-form-screenshot.sh WINPROBE_EXE DEMO_EXE OUT_DIR'
probe=${1:?$usage}
demo=${2:?$usage}
out=${3:?$usage}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../../wine/wine-env.sh
source "$here/../../wine/wine-env.sh"

ready_title='Kelvadin demo - every control'
# Where the demo puts its form on the desktop, and the form's size.
form_area=480x380+40+40

wine_session demo
work=$wine_scratch
demo_pid=
wine_session_cleanup() {
  # Only when a check failed on the way: the demo must not outlive the test.
  [ -z "$demo_pid" ] || wine_end_programs "$demo_pid"
}
wine_env_ensure

# A query's output goes through a file, never a pipe that a Wine process
# started on the way could hold open.
query() {
  local status=0
  wine "$probe" "$@" </dev/null >"$work/query" 2>"$work/query-errors" || status=$?
  cat "$work/query"
  return "$status"
}

fail() {
  echo "FAIL: $*" >&2
  echo "top-level windows (handle, class, caption, visible, process):" >&2
  query list >&2 || true
  exit 1
}

drawn() {
  [ "$(query text TDemoForm 2>/dev/null)" = "$ready_title" ]
}

if ! command -v identify >/dev/null || ! command -v convert >/dev/null; then
  fail "identify and convert missing (install imagemagick)"
fi
[ "$(query count TDemoForm)" = 0 ] || fail "a demo form is open already"

wine "$demo" </dev/null >"$work/demo.log" 2>&1 &
demo_pid=$!
query wait TDemoForm 20 >/dev/null || fail "the demo form did not come up"
wine_wait_for drawn || fail "the demo form did not finish drawing"

mkdir -p "$out"
shot=$out/demo-form.png
rm -f "$shot"
wine_screenshot "$shot" || fail "no screenshot"
[ -s "$shot" ] || fail "$shot is empty"
size=$(identify -format '%w %h' "$shot") || fail "$shot is no picture"
screen=$(xdotool getdisplaygeometry) || fail "no screen size"
[ "$size" = "$screen" ] || fail "$shot is $size, the screen $screen"

# The form's part: not one flat colour but frames, captions, texts and rows.
convert "$shot" -crop "$form_area" +repage "$work/form.png" || fail "could not cut the form out"
colours=$(identify -format '%k' "$work/form.png")
((colours >= 16)) || fail "the form's part has only $colours colours"
convert "$work/form.png" -format %c histogram:info:- >"$work/histogram"
for colour in '#008080' '#800000'; do
  grep -qi "$colour" "$work/histogram" || fail "no row of colour $colour in the form's part"
done

query close TDemoForm >/dev/null || fail "could not close the demo form"
query gone TDemoForm 10 >/dev/null || fail "the demo form did not close"
rc=0
wait "$demo_pid" || rc=$?
demo_pid=
[ "$rc" = 0 ] || fail "the demo ended with exit code $rc"
echo "wrote $shot ($size; $colours colours in the form's part)"
