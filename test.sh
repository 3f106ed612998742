#!/usr/bin/env bash
# Builds everything and runs every test: native, the lint stage, sanitizers,
# fuzzing (short, bounded runs) and the Windows build under Wine. Installs
# what is missing on a fresh Debian machine. Fails when any stage fails or
# runs no test.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc 2>/dev/null || echo 2)

bash tools/install-deps.sh

stage() { printf '\n=== %s ===\n' "$*"; }

stage "native build and tests"
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

stage "lint: formatting, shellcheck, clang-tidy"
cmake --preset windows >/dev/null  # its compile database, for the Windows-only code
bash tools/lint.sh build/native build/windows

stage "sanitizers (ASan, UBSan)"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset sanitize -j "$jobs"

stage "fuzzing"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
bash fuzz/tests/run-fuzzers-test.sh
bash fuzz/run-fuzzers.sh build/fuzz

stage "Windows build, tests under Wine"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
cmake --build --preset windows --target package
bash tests/wine/run-windows-tests.sh build/windows

stage "the run command on a display of its own, with no window manager"
bash tests/e2e/run-command.sh build/windows

stage "all stages passed"
