#!/usr/bin/env bash
# Builds Kelvadin and shows the routines of a unit (the bundled sample unit
# when none is given).
set -euo pipefail
# A unit given by a relative path is taken from where the script was called.
unit=${1:-}
[ -n "$unit" ] && [ "${unit#/}" = "$unit" ] && unit=$PWD/$unit
cd "$(dirname "$0")"
unit=${unit:-examples/Sample.pas}
bash tools/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc 2>/dev/null || echo 2)" --target kelvadin-routines >/dev/null
build/native/tools/routines/kelvadin-routines "$unit"
