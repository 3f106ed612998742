#!/usr/bin/env bash
# Builds Kelvadin and shows the routines of a unit (the bundled sample unit
# when none is given).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
unit=${1:-examples/Sample.pas}
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc 2>/dev/null || echo 2)" --target kelvadin-routines >/dev/null
build/native/tools/kelvadin-routines "$unit"
