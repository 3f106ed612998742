#!/usr/bin/env bash
# The whole road of a GoTo, as a user walks it: the stand-in IDE has a unit
# open, its Tools entry (Alt+T, K) starts Kelvadin with the unit, the word at
# the caret and the caret's row; the user types part of a routine's name in
# the Find edit and presses Enter, and the IDE's caret then stands on the
# routine's start line, or on its end line for a short routine below the
# caret. The first case starts Kelvadin, the later ones reach the running,
# minimized copy through a second start from the IDE; the last ones come
# from a second IDE window on another unit, which GoTo then reaches.
#   goto-from-ide.sh WINPROBE_EXE KELVADIN_EXE IDE_STANDIN_EXE
usage='usage: goto-from-ide.sh WINPROBE_EXE KELVADIN_EXE IDE_STANDIN_EXE'
e2e_probe=${1:?$usage}
e2e_kelvadin=${2:?$usage}
e2e_ide=${3:?$usage}
# shellcheck source=e2e-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
e2e_setup

cp "$e2e_fixtures/GoToUnit.pas" "$e2e_fixtures/OtherUnit.pas" "$scratch/"

# --- Kelvadin, started from the IDE -------------------------------------------------

# kelvadin_ready_for ROWS UNIT_W SEARCH ROW: Kelvadin shows the unit (ROWS
# rows, UNIT_W in the caption), the search text of the word at the caret is
# in the Find edit, row ROW is chosen (-1: none), and the Find edit has the
# focus.
kelvadin_ready_for() {
  kelvadin_shows "$1" "Kelvadin [$2]" && probe_is "$3" text TForm1 TEdit &&
    probe_is "$4" selected TForm1 TListBox && focus_in TEdit TForm1
}

# unit | cursor line | keys after the go-to (the caret's word) | the word | typed | routine | line
# The word at the caret becomes Kelvadin's search text: an indented line or a
# blank one gives none. "end" and "start" say which line of the routine
# GoTo must reach; the script checks that the case is one of that kind.
cases=(
  "GoToUnit|2|||Describe|Describe|end"       # first start; short routine below the cursor
  "GoToUnit|114|||Total|Total|start"         # the cursor inside the routine
  "GoToUnit|19|End Left|Reset||Reset|start"  # the IDE's word finds the row; a long routine below
  "GoToUnit|2|||create|Create|end"           # typed in lower case; a short routine below
  "GoToUnit|114|||Descr|Describe|start"      # the cursor below the routine's end
  "OtherUnit|2|||Greet|Greet|end"            # a second IDE on another unit
  "OtherUnit|22|||twice|Twice|start"         # there too, the cursor below the routine
)
declare -A reached  # the line each IDE's caret was last sent to
first=1
for case in "${cases[@]}"; do
  IFS='|' read -r name_of_unit cursor keys word typed name kind <<<"$case"
  unit=$scratch/$name_of_unit.pas
  file=$(basename "$unit")
  unit_w=$(win_path "$unit")
  unit_rows=$(routine_count "$unit")
  [ -n "$(ide_caption "$file")" ] || ide_open "$unit"
  start=$(header_line "$unit" "$name")
  end=$(end_line "$unit" "$start")
  row=$(row_of "$unit" "$start")
  if ((cursor < start && end - start <= 18)); then rule=end; else rule=start; fi
  [ "$rule" = "$kind" ] || fail "case '$case': the fixture gives the $rule line, not the $kind line"
  if [ "$kind" = end ]; then expected=$end; else expected=$start; fi

  ide_go_to "$file" "$cursor"
  # shellcheck disable=SC2086 # the keys are separate words
  [ -z "$keys" ] || press $keys
  press alt+t k
  if ((first)); then
    probe wait TForm1 "$WINE_WAIT_SECONDS" >/dev/null || fail "Tools > Kelvadin started no Kelvadin"
  fi
  found=-1
  [ -z "$word" ] || found=$row
  wait_until "case '$case': Kelvadin is not up on $file with '$word' to find" \
    kelvadin_ready_for "$unit_rows" "$unit_w" "$word" "$found"
  windows=$(probe count TForm1) || true
  [ "$windows" = 1 ] || fail "case '$case': $windows windows of class TForm1, not one"
  [ -z "$typed" ] || type_text "$typed"
  wait_until "case '$case': typing '$typed' did not choose row $row" \
    probe_is "$row" selected TForm1 TListBox
  press Return
  wait_until "case '$case': GoTo on $name did not take the IDE to line $expected (it is on $(ide_line "$file"))" \
    ide_caption_ends "$file" "$expected"
  wait_until "case '$case': Kelvadin did not minimize after GoTo" kelvadin_minimized
  wait_until "case '$case': the IDE's editor did not get the focus" focus_in Edit TAppBuilder
  reached[$file]=$expected
  echo "ok: $file, cursor $cursor, '${typed:-$word}' -> $name, line $expected ($kind)"
  first=0
done
# The first IDE kept its line: the keys went to the IDE in front only.
ide_caption_ends GoToUnit.pas "${reached[GoToUnit.pas]}" ||
  fail "the first IDE's caret moved from line ${reached[GoToUnit.pas]} to $(ide_line GoToUnit.pas)"

probe close TForm1 >/dev/null || fail "could not close Kelvadin"
probe gone TForm1 "$WINE_WAIT_SECONDS" >/dev/null || fail "Kelvadin did not close"
for open in 2 1; do
  probe close TAppBuilder >/dev/null || fail "could not close an IDE"
  wait_until "an IDE did not close" probe_is $((open - 1)) count TAppBuilder
done
echo "${#cases[@]} GoTo cases from the IDEs reached their lines"
