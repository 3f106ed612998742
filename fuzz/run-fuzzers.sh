#!/usr/bin/env bash
# Runs every fuzz target (fuzz_*) of the given build folder for a short,
# bounded time each. A target starts from its checked-in seeds,
# fuzz/corpus/NAME (for the scanner also the sample unit and the end-to-end
# fixtures), and uses fuzz/NAME.dict when there is one; what it finds goes
# to a scratch folder, never into the checked-in seeds.
set -euo pipefail
build=${1:?build folder}
seconds=${FUZZ_SECONDS:-20}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mapfile -t targets < <(find "$build" -type f -name 'fuzz_*' -perm -u+x | sort)
((${#targets[@]})) || { echo "no fuzz target was built"; exit 1; }
for target in "${targets[@]}"; do
  name=$(basename "$target")
  name=${name#fuzz_}
  corpus=$(mktemp -d)
  seeds=$(mktemp -d)
  [ -d "$here/corpus/$name" ] && cp "$here/corpus/$name"/* "$seeds"/
  if [ "$name" = scanner ]; then
    cp "$here/../examples/"*.pas "$here/../tests/e2e/fixtures/"*.pas "$seeds"/
  fi
  options=()
  [ -f "$here/$name.dict" ] && options+=("-dict=$here/$name.dict")
  echo "fuzzing fuzz_$name for ${seconds}s from $(find "$seeds" -type f | wc -l) seeds"
  "$target" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=2048 "${options[@]}" \
    "$corpus" "$seeds" 2>&1 | tail -n 3
  status=${PIPESTATUS[0]}
  rm -rf "$corpus" "$seeds"
  [ "$status" -eq 0 ] || { echo "fuzz_$name failed"; exit "$status"; }
done
