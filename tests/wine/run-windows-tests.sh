#!/usr/bin/env bash
# Runs the Windows tests under Wine on a private display and Wine prefix.
set -euo pipefail
build=${1:?build folder}
ctest --test-dir "$build" --output-on-failure --no-tests=error
