#!/usr/bin/env bash
# kelvadin-routines as a shell user meets it: names that are no unit, files
# that are not regular, output to a full disk and to a closed pipe, and
# units whose lines end with LF alone.
#   Conventions.sh TOOL FIXTURE.pas
set -u
tool=$1
fixture=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# run NAME EXPECTED_CODE EXPECTED_STDERR_START ARGS...: runs the tool with
# a time limit, keeps its output in $work/NAME.out and .err.
run() {
  local name=$1 code=$2 err=$3
  shift 3
  timeout 20 "$tool" "$@" >"$work/$name.out" 2>"$work/$name.err"
  local got=$?
  [ "$got" = "$code" ] || fail "$name: exit code $got, expected $code"
  case "$(cat "$work/$name.err")" in
    "$err"*) ;;
    *) fail "$name: stderr '$(cat "$work/$name.err")' does not start with '$err'" ;;
  esac
  if [ -z "$err" ] && [ -s "$work/$name.err" ]; then
    fail "$name: stderr not empty: $(cat "$work/$name.err")"
  fi
}

# Refused at once, with nothing listed.
refused() {
  local name=$1 unit=$2 err=$3
  run "$name" 2 "$err" "$unit"
  [ -s "$work/$name.out" ] && fail "$name: something was listed"
}
refused empty_name "" "kelvadin-routines: the unit's name is empty"
mkfifo "$work/fifo"
refused fifo "$work/fifo" "kelvadin-routines: $work/fifo: not a regular file"
refused dev_zero /dev/zero "kelvadin-routines: /dev/zero: not a regular file"
refused directory "$work" "kelvadin-routines: $work: not a regular file"
# A unit that cannot be read: the message names the tool, the unit and the
# failure, and is all there is.
run missing 2 "kelvadin-routines: $work/none.pas: File not found" "$work/none.pas"
[ "$(cat "$work/missing.err")" = "kelvadin-routines: $work/none.pas: File not found" ] ||
  fail "missing: stderr '$(cat "$work/missing.err")'"
run no_folder 2 "kelvadin-routines: $work/no/u.pas: Path not found" "$work/no/u.pas"
# A link to a unit is read as the unit.
ln -s "$fixture" "$work/link.pas"
run link 0 "" "$work/link.pas"
cmp -s "$work/link.out" <("$tool" "$fixture") || fail "link: not the fixture's list"

# A full disk is told; the help text too goes to standard output.
for args in "$fixture" --help; do
  timeout 20 "$tool" "$args" >/dev/full 2>"$work/full.err"
  code=$?
  [ "$code" = 2 ] || fail "full disk ($args): exit code $code, expected 2"
  grep -q '^kelvadin-routines: cannot write the output: ' "$work/full.err" ||
    fail "full disk ($args): no message, stderr: $(cat "$work/full.err")"
done

# A unit whose list is far larger than a pipe holds, read by head -1: the
# tool ends quietly, killed by SIGPIPE or, where that is ignored, on EPIPE.
{
  printf 'unit Big;\r\ninterface\r\nimplementation\r\n'
  for ((i = 0; i < 20000; ++i)); do
    printf 'procedure TBigObject.Routine%d(Sender: TObject; const AName, ACaption, AHint: string; AValue: Integer);\r\nbegin\r\nend;\r\n' "$i"
  done
  printf 'end.\r\n'
} >"$work/Big.pas"
first=$(timeout 20 "$tool" "$work/Big.pas" 2>"$work/pipe.err" | head -1)
[ -s "$work/pipe.err" ] && fail "closed pipe: stderr: $(cat "$work/pipe.err")"
case "$first" in 4$'\t'*) ;; *) fail "closed pipe: first line '$first'" ;; esac
first=$(trap '' PIPE; timeout 20 "$tool" "$work/Big.pas" 2>"$work/epipe.err" | head -1)
[ -s "$work/epipe.err" ] && fail "closed pipe, SIGPIPE ignored: stderr: $(cat "$work/epipe.err")"
case "$first" in 4$'\t'*) ;; *) fail "closed pipe, SIGPIPE ignored: first line '$first'" ;; esac

# Lines that end with LF alone: the whole unit is one line, of which the
# first 255 characters are scanned. A note says so; the list is as found.
note="its lines end with LF alone; Kelvadin splits lines at CR LF only, so it reads this unit as one line and"
{
  printf '{ %0300d }\n' 0
  printf 'unit Lf;\ninterface\nimplementation\nprocedure P;\nbegin\nend;\nend.\n'
} >"$work/Lf.pas"
run lf_nothing_found 0 "kelvadin-routines: $work/Lf.pas: $note lists no routines." "$work/Lf.pas"
[ "$(cat "$work/lf_nothing_found.out")" = $'#objects\nAll' ] ||
  fail "lf_nothing_found: listed $(cat "$work/lf_nothing_found.out")"
[ "$(wc -l <"$work/lf_nothing_found.err")" = 1 ] || fail "lf_nothing_found: more than the note"
printf 'unit Lf;\ninterface\nimplementation\nprocedure P;\nbegin\nend;\nend.\n' >"$work/Lf1.pas"
run lf_one_found 0 "kelvadin-routines: $work/Lf1.pas: $note lists only the routine in its first 255 characters." \
  "$work/Lf1.pas"
[ "$(grep -c $'^1\t0\t0\t1\t0\t' "$work/lf_one_found.out")" = 1 ] ||
  fail "lf_one_found: not the one entry of line 1: $(cat "$work/lf_one_found.out")"
# CR LF line ends, also with a line feed alone inside, get no note.
printf 'unit Mixed;\r\nimplementation\r\nprocedure P;\nbegin\r\nend;\r\nend.\r\n' >"$work/Mixed.pas"
run mixed 0 "" "$work/Mixed.pas"

[ "$failures" = 0 ] && echo "all cases passed"
exit $((failures > 0))
