# shellcheck shell=bash disable=SC2154 # ide, kelvadin_w and scratch come from the sourcing script
# The stand-in IDE and the fixture units, for the end-to-end tests that start
# Kelvadin from the IDE's Tools entry. Source it after e2e-lib.sh; set ide
# (ide-standin.exe) and kelvadin_w (kelvadin.exe's Windows path) first.

# --- What the fixture says ------------------------------------------------------

# header_line UNIT NAME: the line of the routine's header in the
# implementation part; every routine of the fixtures starts at the
# beginning of a line.
header_line() {
  tr -d '\r' <"$1" |
    awk -v name="$2" '/implementation/ { impl = 1 }
      impl && $0 ~ "^(procedure|function|constructor|destructor) ([A-Za-z]+[.])?" name "[(:;]" {
        print NR; exit }'
}

# end_line UNIT START: the routine's last line, its first "end;" at the start
# of a line below its header (the fixtures keep inner blocks indented).
end_line() {
  tr -d '\r' <"$1" | awk -v start="$2" 'NR > start && /^end;/ { print NR; exit }'
}

# row_of UNIT START: the routine's row; the list is in the order of the
# start lines and shows every routine.
row_of() {
  tr -d '\r' <"$1" |
    awk -v start="$2" '/implementation/ { impl = 1 }
      impl && NR < start && /^ *(procedure|function|constructor|destructor) / { n++ }
      END { print n + 0 }'
}

# --- The IDEs -----------------------------------------------------------------------

# ide_caption FILE: the caption of the IDE window that shows FILE.
ide_caption() {
  probe list | awk -F'\t' -v marker=" - $1 - Line " '$2 == "TAppBuilder" && index($3, marker) { print $3; exit }'
}

ide_line() {
  local caption
  caption=$(ide_caption "$1" 2>/dev/null) || true
  echo "${caption##* - Line }"
}

ide_caption_ends() {
  local caption
  caption=$(ide_caption "$1") || return 1
  [ -n "$caption" ] && [ "${caption##* - Line }" = "$2" ]
}

# ide_open UNIT: a stand-in IDE on UNIT whose Tools entry starts Kelvadin.
ide_open() {
  wine "$ide" --tool "$kelvadin_w" "$(win_path "$1")" </dev/null >>"$scratch/ide.log" 2>&1 &
  _e2e_pids+=($!)
  wait_until "the stand-in IDE did not open $1" ide_caption_ends "$(basename "$1")" 1
  wait_until "the new IDE's editor has no focus" focus_in Edit TAppBuilder
}

# ide_go_to FILE LINE: the go-to-line prompt of the IDE in front, by its keys.
ide_go_to() {
  wait_until "the IDE's editor has no focus" focus_in Edit TAppBuilder
  press alt+s g
  wait_until "Alt+S, G opened no go-to-line prompt with the focus in its field" \
    focus_in Edit '#32770'
  type_text "$2"
  press Return
  wait_until "the IDE's caret did not go to line $2 (it is on $(ide_line "$1"))" \
    ide_caption_ends "$1" "$2"
  wait_until "the focus did not come back to the IDE's editor" focus_in Edit TAppBuilder
}

