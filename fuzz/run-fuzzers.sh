#!/usr/bin/env bash
# Runs every fuzz target (fuzz_*) of the given build folder for a short,
# bounded time each.
set -euo pipefail
build=${1:?build folder}
seconds=${FUZZ_SECONDS:-20}
mapfile -t targets < <(find "$build" -type f -name 'fuzz_*' -perm -u+x | sort)
((${#targets[@]})) || { echo "no fuzz target was built"; exit 1; }
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus=$(mktemp -d)
  echo "fuzzing $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=2048 "$corpus" 2>&1 | tail -n 3
  status=${PIPESTATUS[0]}
  rm -rf "$corpus"
  [ "$status" -eq 0 ] || { echo "$name failed"; exit "$status"; }
done
