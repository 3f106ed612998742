#!/usr/bin/env bash
# The lint stage of ./test.sh: the formatting of every C++ file, shellcheck
# on every shell script, and clang-tidy's bug-prone and performance checks
# (.clang-tidy) over the sources of a configured native build and, given a
# configured Windows build, over the sources only that build compiles (the
# Win32 backend, the program's entry, the stand-in IDE, the Wine tools).
#   tools/lint.sh [NATIVE_BUILD_DIR [WINDOWS_BUILD_DIR]]   (default build/native)
# Test code is spared the two checks about a container's growth and
# temporary strings: its speed is not measured.
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/native}
windows=${2:-}
jobs=$(nproc 2>/dev/null || echo 2)
here=$(pwd)
status=0

mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.cpp.in')
mapfile -t scripts < <(git ls-files '*.sh' .ci/run)

echo "lint: formatting of ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}" || status=1

echo "lint: shellcheck on ${#scripts[@]} scripts"
shellcheck -x --source-path=SCRIPTDIR "${scripts[@]}" || status=1

need_database() {
  [ -f "$1/compile_commands.json" ] || {
    echo "lint: no $1/compile_commands.json (configure the $2 preset first)" >&2
    exit 1
  }
}

# tidy LABEL BUILD FILE_REGEX [ARGS...]: clang-tidy over the build's files
# that match, product code with every check, test code without the two.
tidy() {
  local label=$1 build=$2 files=$3
  shift 3
  local tests="^$here/([^/]+/)*(tests|testing)/"
  echo "lint: clang-tidy, $label product code"
  run-clang-tidy -quiet -p "$build" -j "$jobs" "$@" "(?!$tests)$files" \
    >"$build/clang-tidy-product.log" 2>&1 || { status=1; cat "$build/clang-tidy-product.log"; }
  echo "lint: clang-tidy, $label test code"
  run-clang-tidy -quiet -p "$build" -j "$jobs" "$@" \
    -checks=-performance-inefficient-vector-operation,-performance-inefficient-string-concatenation \
    "(?=$tests)$files" >"$build/clang-tidy-tests.log" 2>&1 || { status=1; cat "$build/clang-tidy-tests.log"; }
}

# The files of a compile database, one absolute path a line.
database_files() {
  python3 -c 'import json, sys
for entry in json.load(open(sys.argv[1])): print(entry["file"])' "$1/compile_commands.json" | sort -u
}

need_database "$native" native
tidy native "$native" "^$here/(app|browser|controls|framework|index|keys|platform|rtl|tools|bench|tests)/"

if [ -n "$windows" ]; then
  need_database "$windows" windows
  mapfile -t only_windows < <(comm -13 <(database_files "$native") <(database_files "$windows") |
    grep "^$here/" || true)
  ((${#only_windows[@]})) || { echo "lint: the Windows build compiles no file of its own" >&2; exit 1; }
  # clang reads the MinGW build's command lines as a MinGW target, with the
  # cross compiler's C++ library (its own intrinsics headers, not gcc's).
  mingw=(-extra-arg=--target=x86_64-w64-mingw32 -extra-arg=-Wno-unknown-warning-option
    -extra-arg=-nostdinc++)
  while read -r folder; do mingw+=("-extra-arg=-isystem$folder"); done < <(
    x86_64-w64-mingw32-g++-posix -xc++ -E -v - </dev/null 2>&1 |
      sed -n '/#include <...> search starts here/,/End of search list/p' | grep '/include/c++' |
      sed 's/^ *//')
  regex=$(printf '%s\n' "${only_windows[@]}" | sed 's/[][\.*^$+?(){}|]/\\&/g' | paste -sd'|')
  echo "lint: ${#only_windows[@]} files only the Windows build compiles"
  tidy windows "$windows" "^($regex)$" "${mingw[@]}"
fi

if [ "$status" -ne 0 ]; then
  echo "lint: failed" >&2
else
  echo "lint: clean"
fi
exit "$status"
