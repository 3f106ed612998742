#!/usr/bin/env bash
# Units that are no disk file, names outside the ANSI code page and a path
# too long, each given at start-up and by a later copy's hand-over. A device
# (CON, NUL, COM1, ..., with or without a folder or an extension, Z:\dev\zero),
# a FIFO and a folder are refused before anything is read, with a box that
# says so; a Cyrillic and a Greek name are read, and a Latin-1 one as before;
# a path of 260 characters is named as too long. Afterwards the running copy
# answers (its Find edit is read within 2 s) and takes the next hand-over.
#   bad-units.sh WINPROBE_EXE KELVADIN_EXE IDE_QUERY_EXE
usage='usage: bad-units.sh WINPROBE_EXE KELVADIN_EXE IDE_QUERY_EXE'
e2e_probe=${1:?$usage}
# shellcheck disable=SC2034 # read by e2e-lib.sh
e2e_kelvadin=${2:?$usage}
ide_query=${3:?$usage}
# shellcheck source=e2e-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
e2e_setup

good=$scratch/GoToUnit.pas
cp "$e2e_fixtures/GoToUnit.pas" "$good"
good_w=$(win_path "$good")
good_rows=$(routine_count "$good")
cyrillic=$scratch/Пример.pas
greek=$scratch/Μονάδα.pas
latin=$scratch/Café.pas # in the ANSI code page: read as before
cp "$good" "$cyrillic"
cp "$good" "$greek"
cp "$good" "$latin"
mkfifo "$scratch/unit.fifo"
mkdir -p "$scratch/Units.pas"
# 260 characters in all, in folders that exist: nothing cut would be found.
long_w=$(win_path "$scratch")
while ((${#long_w} < 250)); do
  long_w+="\\$(printf 'd%.0s' $(seq 1 20))"
done
long_w+="\\$(printf 'u%.0s' $(seq 1 $((255 - ${#long_w}))))x.pas"
long_w=${long_w:0:260}
long=${long_w#Z:}
long=${long//\\//}
mkdir -p "$(dirname "$long")"
cp "$good" "$long"
((${#long_w} == 260)) || fail "the long path has ${#long_w} characters"

not_disk="Not a disk file"
# Each case: the unit's path, then what the box says; no box: the rows shown.
cases=(
  "CON|$not_disk" "NUL|$not_disk" "nul.pas|$not_disk" "AUX|$not_disk" "PRN|$not_disk"
  "COM1|$not_disk" "com9.pas|$not_disk" "LPT1|$not_disk" "lpt9.txt|$not_disk"
  "$(win_path "$scratch")\\COM1.pas|$not_disk" "C:\\windows\\nul.txt|$not_disk"
  "Z:\\dev\\zero|$not_disk" "$(win_path "$scratch/unit.fifo")|$not_disk"
  "$(win_path "$scratch/Units.pas")|File access denied"
  "$long_w|The unit's path is longer than 255 characters: ${long_w:0:255}..."
  "$(win_path "$cyrillic")|" "$(win_path "$greek")|" "$(win_path "$latin")|"
)

# answers: the running copy's Find edit is read within 2 s.
answers() {
  local status=0
  timeout 2 wine "$e2e_probe" text TForm1 TEdit </dev/null >/dev/null 2>&1 || status=$?
  ((status == 0)) || fail "Kelvadin's Find edit was not read within 2 s (status $status)"
}

# shows_good: the running copy shows the good unit, as handed over last.
shows_good() {
  kelvadin_shows "$good_rows" "Kelvadin [$good_w]" && probe_is Total text TForm1 TEdit
}

# box_text: what the box in front says (ide-query reads the box by its
# caption, Kelvadin's title).
box_text() {
  local caption
  caption=$(probe list | awk -F'\t' '$2 == "#32770" { print $3; exit }')
  _e2e_run wine "$ide_query" - box "$caption" "$((WINE_WAIT_SECONDS * 1000))"
}

# outcome PATH SAID [during]: the box says SAID and closes, or without SAID
# the unit's rows are shown; then the program answers. With "during", the
# main window is there beside the box (a hand-over), and answers meanwhile.
outcome() {
  local path=$1 said=$2 text
  if [ -n "$said" ]; then
    wait_until "no box after ${path:0:60}" probe_is 1 count '#32770'
    [ "${3:-}" != during ] || answers
    text=$(box_text) || fail "the box after ${path:0:60} could not be read"
    [ "$text" = "$said" ] || fail "the box after ${path:0:60}... says '$text', not '$said'"
    probe close '#32770' >/dev/null || fail "could not close the box"
    wait_until "the box after ${path:0:60} did not close" probe_is 0 count '#32770'
  else
    wait_until "${path:0:60} is not shown" probe_is "$good_rows" rows TForm1 TListBox
    probe_is 0 count '#32770' || fail "a box after ${path:0:60}: $(probe text '#32770' Static)"
  fi
}

for case in "${cases[@]}"; do
  path=${case%%|*}
  said=${case#*|}
  kelvadin_start "$path" TCounter.Total 5
  # The box of a start-up comes before the window is shown.
  outcome "$path" "$said"
  wait_until "no window after a start with ${path:0:60}" probe_is 1 visible TForm1
  answers
  rc=$(kelvadin_later "$good_w" TCounter.Total 3)
  [ "$rc" = 0 ] || fail "the later copy after ${path:0:60} ended with $rc"
  wait_until "after a start with ${path:0:60} a hand-over is not shown" shows_good
  probe close TForm1 >/dev/null || fail "could not close Kelvadin"
  kelvadin_wait_end
  [ "$kelvadin_rc" = 0 ] || fail "Kelvadin started with ${path:0:60} ended with $kelvadin_rc"
  echo "ok: at start-up: ${path:0:60}"
done

kelvadin_start "$good_w" TCounter.Total 3
wait_until "the first copy did not come up" shows_good
for case in "${cases[@]}"; do
  path=${case%%|*}
  said=${case#*|}
  rc=$(kelvadin_later "$path" TCounter.Total 5)
  [ "$rc" = 0 ] || fail "the later copy with ${path:0:60} ended with $rc"
  outcome "$path" "$said" during
  answers
  rc=$(kelvadin_later "$good_w" TCounter.Total 3)
  [ "$rc" = 0 ] || fail "the later copy after ${path:0:60} ended with $rc"
  wait_until "after a hand-over of ${path:0:60} the next one is not shown" shows_good
  echo "ok: by hand-over: ${path:0:60}"
done
probe close TForm1 >/dev/null || fail "could not close Kelvadin"
kelvadin_wait_end
[ "$kelvadin_rc" = 0 ] || fail "the running copy ended with exit code $kelvadin_rc"
echo "units that are no disk file, wide names and long paths: all handled"
