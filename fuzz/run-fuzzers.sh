#!/usr/bin/env bash
# Runs every fuzz target (fuzz_*) of the given build folder for a short,
# bounded time each. A target starts from its checked-in seeds,
# fuzz/corpus/NAME (for the scanner also the sample unit and the end-to-end
# fixtures), and uses fuzz/NAME.dict when there is one; what it finds goes
# to a scratch folder, never into the checked-in seeds. An input that makes
# a target fail is kept in BUILD/fuzz-artifacts/NAME and shown, and the run
# fails.
set -euo pipefail
build=${1:?build folder}
seconds=${FUZZ_SECONDS:-20}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mapfile -t targets < <(find "$build" -type f -name 'fuzz_*' -perm -u+x | sort)
((${#targets[@]})) || { echo "no fuzz target was built"; exit 1; }

# Says why a target failed: the end of its log and each input it kept.
report_failure() {
  local name=$1 status=$2 log=$3 artifacts=$4
  echo "fuzz_$name failed with exit code $status; the end of its output:"
  tail -n 40 "$log"
  local input
  for input in "$artifacts"/*; do
    [ -f "$input" ] || continue
    echo "input kept in $input ($(wc -c <"$input") bytes), its first bytes:"
    head -c 512 "$input" | cat -v
    echo
  done
}

failed=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
  name=${name#fuzz_}
  corpus=$(mktemp -d)
  seeds=$(mktemp -d)
  log=$(mktemp)
  artifacts="$build/fuzz-artifacts/$name"
  rm -rf "$artifacts"
  mkdir -p "$artifacts"
  if [ -d "$here/corpus/$name" ]; then cp "$here/corpus/$name"/* "$seeds"/; fi
  if [ "$name" = scanner ]; then
    cp "$here/../examples/"*.pas "$here/../tests/e2e/fixtures/"*.pas "$seeds"/
  fi
  options=()
  if [ -f "$here/$name.dict" ]; then options+=("-dict=$here/$name.dict"); fi
  echo "fuzzing fuzz_$name for ${seconds}s from $(find "$seeds" -type f | wc -l) seeds"
  status=0
  "$target" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/" "${options[@]}" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    tail -n 3 "$log"
  else
    report_failure "$name" "$status" "$log" "$artifacts"
    failed=1
  fi
  rm -rf "$corpus" "$seeds" "$log"
done
exit "$failed"
