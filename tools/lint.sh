#!/usr/bin/env bash
# The lint stage of ./test.sh: the formatting of every C++ file, shellcheck
# on every shell script, and clang-tidy's bug-prone and performance checks
# (.clang-tidy) over the sources of a configured native build.
#   tools/lint.sh [NATIVE_BUILD_DIR]   (default build/native)
# Test code is spared the two checks about a container's growth and
# temporary strings: its speed is not measured.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/native}
jobs=$(nproc 2>/dev/null || echo 2)
status=0

mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.cpp.in')
mapfile -t scripts < <(git ls-files '*.sh' .ci/run)

echo "lint: formatting of ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}" || status=1

echo "lint: shellcheck on ${#scripts[@]} scripts"
shellcheck -x --source-path=SCRIPTDIR "${scripts[@]}" || status=1

[ -f "$build/compile_commands.json" ] || {
  echo "lint: no $build/compile_commands.json (configure the native preset first)" >&2
  exit 1
}
here=$(pwd)
test_code="^$here/([^/]+/)*(tests|testing)/"
echo "lint: clang-tidy, product code"
run-clang-tidy -quiet -p "$build" -j "$jobs" \
  "^$here/(app|browser|controls|framework|index|keys|platform|rtl|tools|bench)/(?!([^/]+/)*(tests|testing)/)" \
  >"$build/clang-tidy-product.log" 2>&1 || { status=1; cat "$build/clang-tidy-product.log"; }
echo "lint: clang-tidy, test code"
run-clang-tidy -quiet -p "$build" -j "$jobs" \
  -checks=-performance-inefficient-vector-operation,-performance-inefficient-string-concatenation \
  "$test_code" >"$build/clang-tidy-tests.log" 2>&1 || { status=1; cat "$build/clang-tidy-tests.log"; }

if [ "$status" -ne 0 ]; then
  echo "lint: failed" >&2
else
  echo "lint: clean"
fi
exit "$status"
