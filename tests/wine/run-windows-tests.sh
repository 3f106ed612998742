#!/usr/bin/env bash
# Runs the Windows build's tests under Wine on a private Xvfb display and a
# private, fresh Wine prefix, both removed again on every way out.
#   run-windows-tests.sh BUILD_DIR [extra ctest arguments]
set -euo pipefail
build=${1:?usage: run-windows-tests.sh BUILD_DIR [ctest arguments]}
shift
[ -f "$build/CTestTestfile.cmake" ] || {
  echo "run-windows-tests: no CTest tests in $build (configure and build it first)" >&2
  exit 1
}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=wine-env.sh
source "$here/wine-env.sh"

trap wine_env_stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

start=$SECONDS
wine_env_start
echo "Wine ready on display $DISPLAY in $((SECONDS - start)) s"
status=0
# A test that hangs must not hang the run: each test gets a bound.
ctest --test-dir "$build" --output-on-failure --no-tests=error --timeout 120 "$@" || status=$?
echo "Wine part took $((SECONDS - start)) s"
exit "$status"
