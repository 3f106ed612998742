#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them: ScanUnit on a generated
# unit of 32,767 lines and on the largest real units of the Free Pascal
# sources, then kelvadin-routines against Universal Ctags on the same large
# unit, whole process against whole process.
#   bench/run-benchmarks.sh [UNIT]     (UNIT: compare on this file instead)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
build=build/bench
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset native -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$jobs" --target kelvadin_bench kelvadin-routines >/dev/null

echo "=== ScanUnit (one core) ==="
"$build/bench/kelvadin_bench" --benchmark_counters_tabular=true

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unit=${1:-}
if [ -z "$unit" ]; then
  unit=$work/Generated.pas
  "$build/bench/kelvadin_bench" --write-unit="$unit"
fi
tool=$build/tools/routines/kelvadin-routines
echo
echo "=== whole process on $(basename "$unit"): $(wc -l <"$unit") lines, $(wc -c <"$unit") bytes ==="
echo "kelvadin-routines lists $("$tool" "$unit" | sed '/^#objects$/,$d' | wc -l) routines;" \
  "ctags lists $(ctags -x --language-force=Pascal "$unit" | wc -l) tags"
# Both on one core first, as ScanUnit's figures are: on a machine with many
# mostly idle cores, a process a few milliseconds long is often started on a
# core that is asleep or whose caches hold nothing of the unit, and that
# costs the short process far more, relative to its length, than the long
# one. Then as the system places them, for comparison.
core=$(taskset -pc $$ 2>/dev/null | sed 's/.*: //; s/.*[,-]//')
compare() {
  if command -v hyperfine >/dev/null; then
    "$@" hyperfine -N --warmup 20 --runs 300 \
      "$tool $unit" "ctags -x --language-force=Pascal $unit"
  else
    # Without hyperfine: the mean of many runs of each, one after the other.
    for command in "$tool $unit" "ctags -x --language-force=Pascal $unit"; do
      runs=300
      start=$(date +%s%N)
      # shellcheck disable=SC2086 # the command line is split into its words
      for ((i = 0; i < runs; ++i)); do "$@" $command >/dev/null; done
      end=$(date +%s%N)
      echo "$command: $(((end - start) / runs / 1000)) us per run"
    done
  fi
}
if [ -n "$core" ]; then
  echo "--- both on core $core ---"
  compare taskset -c "$core"
  echo "--- placed by the system ---"
fi
compare
