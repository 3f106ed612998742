#!/usr/bin/env bash
# The fuzz runner fails when a target finds a crash, says which target and
# shows the input, and keeps that input in the build folder, not in the
# repository. Two stand-in targets play libFuzzer: one crashes, one passes.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT

cat >"$build/fuzz_crashing" <<'TARGET'
#!/usr/bin/env bash
for arg; do case $arg in -artifact_prefix=*) prefix=${arg#-artifact_prefix=} ;; esac; done
printf 'procedure X;' >"${prefix:-./}crash-0123"
echo "==1==ERROR: AddressSanitizer: heap-buffer-overflow"
exit 1
TARGET
cat >"$build/fuzz_passing" <<'TARGET'
#!/usr/bin/env bash
echo "Done 10 runs in 1 second(s)"
TARGET
chmod +x "$build/fuzz_crashing" "$build/fuzz_passing"

fail() { echo "run-fuzzers-test: $*"; exit 1; }
status=0
output=$(cd "$build" && FUZZ_SECONDS=1 bash "$here/../run-fuzzers.sh" "$build" 2>&1) || status=$?
[ "$status" -ne 0 ] || fail "the runner ended with 0 although a target crashed"
grep -q "fuzz_crashing failed with exit code 1" <<<"$output" || fail "the crashing target is not named: $output"
grep -q "heap-buffer-overflow" <<<"$output" || fail "the target's report is not shown: $output"
grep -q "procedure X;" <<<"$output" || fail "the crashing input is not shown: $output"
[ -f "$build/fuzz-artifacts/crashing/crash-0123" ] || fail "the crashing input was not kept in the build folder"
grep -q "Done 10 runs" <<<"$output" || fail "the target after the crashing one did not run: $output"
[ -z "$(find "$build" -maxdepth 1 -name 'crash-*')" ] || fail "a crash file landed in the working folder"
echo "run-fuzzers-test: passed"
