#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them on one core: ScanUnit on the
# two generated units of 32,767 lines and on the largest real units of the
# Free Pascal sources (CR LF), then, on each of the same units,
# kelvadin-routines whole process against whole process: against cat, which
# only reads the file, and Universal Ctags, beside a program that does
# nothing (the floor of any process).
#   bench/run-benchmarks.sh [UNIT...]     (UNIT: compare on these files too)
# The machine may be shared: the load is printed first, and every figure is
# taken on one core, the least busy one, so that a short process does not
# start on a core that sleeps or holds nothing of the unit in its caches.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
build=build/bench
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 6 ] && jobs=6
cmake --preset native -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$jobs" --target kelvadin_bench kelvadin_do_nothing kelvadin-routines >/dev/null

# The core that was least busy over one second, of those this script may
# run on (taskset -c 5-9 bench/run-benchmarks.sh keeps it to those).
idle_core() {
  local before after allowed
  allowed=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status)
  before=$(grep '^cpu[0-9]' /proc/stat)
  sleep 1
  after=$(grep '^cpu[0-9]' /proc/stat)
  paste <(echo "$before") <(echo "$after") | awk -v allowed="$allowed" '
    BEGIN { k = split(allowed, parts, ","); for (i = 1; i <= k; ++i) {
              if (split(parts[i], r, "-") == 2) { for (c = r[1]; c <= r[2]; ++c) ok[c] = 1 }
              else ok[parts[i]] = 1 } }
    !((substr($1, 4) + 0) in ok) { next }
    { n = NF / 2; busy1 = $2 + $3 + $4 + $7 + $8; busy2 = $(n + 2) + $(n + 3) + $(n + 4) + $(n + 7) + $(n + 8)
      total1 = 0; total2 = 0; for (i = 2; i <= n; ++i) { total1 += $i; total2 += $(n + i) }
      load = (total2 > total1) ? (busy2 - busy1) / (total2 - total1) : 1
      if (best == "" || load < bestLoad) { best = substr($1, 4); bestLoad = load } }
    END { print best }'
}
core=$(idle_core 2>/dev/null || true)
pin=()
if [ -n "$core" ] && taskset -c "$core" true 2>/dev/null; then
  pin=(taskset -c "$core")
fi
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores; measuring on core ${core:-any}"

echo "=== ScanUnit (one core) ==="
"${pin[@]}" "$build/bench/kelvadin_bench" --benchmark_counters_tabular=true \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mapfile -t units < <("$build/bench/kelvadin_bench" --write-units="$work")
units+=("$@")
tool=$build/tools/routines/kelvadin-routines
nothing=$build/bench/kelvadin_do_nothing
ctags=(ctags -x --language-force=Pascal)

# The median of the command's run times in milliseconds, from hyperfine's
# JSON, or without hyperfine from the best of many runs. hyperfine itself
# is pinned, and so the command it starts: a taskset in front of each run
# would be timed with it.
median_ms() {
  if command -v hyperfine >/dev/null; then
    "${pin[@]}" hyperfine -N --warmup 20 --runs "${RUNS:-200}" --export-json "$work/run.json" "$*" \
      >/dev/null 2>&1
    sed -n 's/.*"median": *\([0-9.e+-]*\).*/\1/p' "$work/run.json" | head -1 |
      awk '{ printf "%.3f", $1 * 1000 }'
  else
    local best=""
    for ((i = 0; i < 100; ++i)); do
      local start end
      start=$(date +%s%N)
      "${pin[@]}" "$@" >/dev/null
      end=$(date +%s%N)
      [ -z "$best" ] || [ $((end - start)) -lt "$best" ] && best=$((end - start))
    done
    awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e6 }'
  fi
}

# The median of the medians of rounds that take kelvadin-routines and cat
# in turn, so that a change of the machine's load falls on both.
rounds=${ROUNDS:-5}
interleaved_ms() {
  local unit=$1 ours=() cats=()
  for ((r = 0; r < rounds; ++r)); do
    ours+=("$(RUNS=60 median_ms "$tool" "$unit")")
    cats+=("$(RUNS=60 median_ms cat "$unit")")
  done
  printf '%s\n' "${ours[@]}" | sort -n | awk '{ a[NR] = $1 } END { printf "%s ", a[int((NR + 1) / 2)] }'
  printf '%s\n' "${cats[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}

echo
echo "=== whole process, one core: medians in ms ==="
printf '%-34s %8s %9s %9s %9s %8s %8s %9s %8s %8s\n' unit lines bytes routines kelvadin cat \
  "vs cat" ctags "vs ctags" nothing
for unit in "${units[@]}"; do
  routines=$("$tool" "$unit" | sed '/^#objects$/,$d' | wc -l)
  read -r ours cats < <(interleaved_ms "$unit")
  theirs=$(median_ms "${ctags[@]}" "$unit")
  floor=$(median_ms "$nothing")
  printf '%-34s %8s %9s %9s %9s %8s %7.2fx %9s %7.1fx %8s\n' "$(basename "$unit" .pas)" \
    "$(tr -cd '\r' <"$unit" | wc -c)" "$(wc -c <"$unit")" "$routines" "$ours" "$cats" \
    "$(awk -v a="$ours" -v b="$cats" 'BEGIN { print a / b }')" "$theirs" \
    "$(awk -v a="$theirs" -v b="$ours" 'BEGIN { print a / b }')" "$floor"
done
echo "(vs cat: kelvadin-routines' time over that of cat FILE >/dev/null, the two taken in turn in"
echo " $rounds rounds; vs ctags: ctags' time over kelvadin-routines'; nothing: a static program"
echo " that does nothing)"
