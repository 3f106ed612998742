#!/usr/bin/env bash
# The whole road of a GoTo, as a user walks it: the stand-in IDE has a unit
# open, its Tools entry (Alt+T, K) starts Kelvadin with the unit, the word at
# the caret and the caret's row; the user types part of a routine's name in
# the Find edit and presses Enter, and the IDE's caret then stands on the
# routine's start line, or on its end line for a short routine below the
# caret. The first case starts Kelvadin, the later ones reach the running,
# minimized copy through a second start from the IDE.
#   goto-from-ide.sh WINPROBE_EXE KELVADIN_EXE IDE_STANDIN_EXE
usage='usage: goto-from-ide.sh WINPROBE_EXE KELVADIN_EXE IDE_STANDIN_EXE'
e2e_probe=${1:?$usage}
e2e_kelvadin=${2:?$usage}
ide=${3:?$usage}
# shellcheck source=e2e-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
e2e_setup

unit=$scratch/GoToUnit.pas
cp "$e2e_fixtures/GoToUnit.pas" "$unit"
file=$(basename "$unit")
unit_w=$(win_path "$unit")
rows=$(routine_count "$unit")

# --- What the fixture says ------------------------------------------------------

# header_line NAME: the line of the routine's header; every routine of the
# fixture starts at the beginning of a line.
header_line() {
  tr -d '\r' <"$unit" |
    grep -nE "^(procedure|function|constructor|destructor) ([A-Za-z]+\.)?$1\b" | cut -d: -f1
}

# end_line START: the routine's last line, its first "end;" at the start of a
# line below its header (the fixture keeps inner blocks indented).
end_line() {
  tr -d '\r' <"$unit" | awk -v start="$1" 'NR > start && /^end;/ { print NR; exit }'
}

# row_of START: the routine's row; the list is in the order of the start
# lines and shows every routine.
row_of() {
  tr -d '\r' <"$unit" |
    awk -v start="$1" '/implementation/ { impl = 1 }
      impl && NR < start && /^ *(procedure|function|constructor|destructor) / { n++ }
      END { print n + 0 }'
}

# --- The IDE ----------------------------------------------------------------------

ide_caption_ends() {
  local caption
  caption=$(probe text TAppBuilder) || return 1
  [ "${caption% - Line *}" != "$caption" ] && [ "${caption##* - Line }" = "$1" ]
}

ide_line() {
  local caption
  caption=$(probe text TAppBuilder 2>/dev/null) || true
  echo "${caption##* - Line }"
}

# ide_go_to LINE: the IDE's own go-to-line prompt, by its keys.
ide_go_to() {
  wait_until "the IDE's editor has no focus" focus_in Edit TAppBuilder
  press alt+s g
  wait_until "Alt+S, G opened no go-to-line prompt with the focus in its field" \
    focus_in Edit '#32770'
  type_text "$1"
  press Return
  wait_until "the IDE's caret did not go to line $1 (it is on $(ide_line))" ide_caption_ends "$1"
  wait_until "the focus did not come back to the IDE's editor" focus_in Edit TAppBuilder
}

# --- Kelvadin, started from the IDE -----------------------------------------------

# The search text of the word at the caret is in the Find edit, no row is
# chosen unless that text finds one, and the Find edit has the focus.
kelvadin_ready_for() {
  local search=$1 row=$2
  kelvadin_shows "$rows" "Kelvadin [$unit_w]" &&
    probe_is "$search" text TForm1 TEdit && probe_is "$row" selected TForm1 TListBox &&
    focus_in TEdit TForm1
}

wine "$ide" --tool "$(win_path "$e2e_kelvadin")" "$unit_w" </dev/null \
  >"$scratch/ide.log" 2>&1 &
_e2e_pids+=($!)
wait_until "the stand-in IDE did not open $file" ide_caption_ends 1

# cursor line | keys after the go-to (the caret's word) | the word | typed | routine | line
# The word at the caret becomes Kelvadin's search text: an indented line or a
# blank one gives none. "end" and "start" say which line of the routine
# GoTo must reach; the script checks that the case is one of that kind.
cases=(
  "2|||Describe|Describe|end"        # first start; short routine below the cursor
  "114|||Total|Total|start"          # the cursor inside the routine
  "19|End Left|Reset||Reset|start"   # the IDE's word finds the row; a long routine below
  "2|||create|Create|end"            # typed in lower case; a short routine below
  "114|||Descr|Describe|start"       # the cursor below the routine's end
)
first=1
for case in "${cases[@]}"; do
  IFS='|' read -r cursor keys word typed name kind <<<"$case"
  start=$(header_line "$name")
  end=$(end_line "$start")
  row=$(row_of "$start")
  if ((cursor < start && end - start <= 18)); then rule=end; else rule=start; fi
  [ "$rule" = "$kind" ] || fail "case '$case': the fixture gives the $rule line, not the $kind line"
  if [ "$kind" = end ]; then expected=$end; else expected=$start; fi

  ide_go_to "$cursor"
  # shellcheck disable=SC2086 # the keys are separate words
  [ -z "$keys" ] || press $keys
  press alt+t k
  if ((first)); then
    probe wait TForm1 "$WINE_WAIT_SECONDS" >/dev/null || fail "Tools > Kelvadin started no Kelvadin"
  fi
  found=-1
  [ -z "$word" ] || found=$row
  wait_until "case '$case': Kelvadin is not up on $file with '$word' to find" \
    kelvadin_ready_for "$word" "$found"
  windows=$(probe count TForm1) || true
  [ "$windows" = 1 ] || fail "case '$case': $windows windows of class TForm1, not one"
  [ -z "$typed" ] || type_text "$typed"
  wait_until "case '$case': typing '$typed' did not choose row $row" \
    probe_is "$row" selected TForm1 TListBox
  press Return
  wait_until "case '$case': GoTo on $name did not take the IDE to line $expected (it is on $(ide_line))" \
    ide_caption_ends "$expected"
  wait_until "case '$case': Kelvadin did not minimize after GoTo" kelvadin_minimized
  wait_until "case '$case': the IDE's editor did not get the focus" focus_in Edit TAppBuilder
  echo "ok: cursor $cursor, '${typed:-$word}' -> $name, line $expected ($kind)"
  first=0
done

probe close TForm1 >/dev/null || fail "could not close Kelvadin"
probe gone TForm1 "$WINE_WAIT_SECONDS" >/dev/null || fail "Kelvadin did not close"
probe close TAppBuilder >/dev/null || fail "could not close the IDE"
probe gone TAppBuilder "$WINE_WAIT_SECONDS" >/dev/null || fail "the IDE did not close"
echo "${#cases[@]} GoTo cases from the IDE reached their lines"
