#!/usr/bin/env bash
# Runs every fuzz target of the given build folder for a short, bounded time.
set -euo pipefail
build=${1:?build folder}
seconds=${FUZZ_SECONDS:-20}
found=0
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  found=1
  name=$(basename "$target")
  corpus=$(mktemp -d)
  echo "fuzzing $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=2048 "$corpus" 2>&1 | tail -n 3
  rm -rf "$corpus"
done
[ "$found" -eq 1 ] || { echo "no fuzz target was built"; exit 1; }
