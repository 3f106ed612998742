#!/usr/bin/env bash
# Screenshots of the main window after start-up on the bundled sample unit,
# as the IDE starts it (the word at the cursor TAddressForm.FormCreate, row 1),
# for a person to look at: the window alone, and the window with the hint of
# the "Show:" group and with the hint of the search-again button. Written as
# PNG files into OUT_DIR; the test fails when the window does not come up, a
# picture is not written, a control shows another's hint or a box of the
# group shows one at all, or a hint does not come back after the pointer
# left the window.
#   main-window-screenshot.sh WINPROBE_EXE KELVADIN_EXE SAMPLE_UNIT OUT_DIR
usage='usage: main-window-screenshot.sh WINPROBE_EXE KELVADIN_EXE SAMPLE_UNIT OUT_DIR'
e2e_probe=${1:?$usage}
e2e_kelvadin=${2:?$usage}
sample=${3:?$usage}
out=${4:?$usage}
# shellcheck source=e2e-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
e2e_setup
if ! command -v import >/dev/null || ! command -v convert >/dev/null; then
  fail "import and convert missing (install imagemagick)"
fi
mkdir -p "$out"

ready() {
  probe_is 1 visible TForm1 && probe_is FormCreate text TForm1 TEdit &&
    ! probe_is -1 selected TForm1 TListBox && ! probe_is 0 rows TForm1 TListBox &&
    focus_in TEdit TForm1
}

# shoot NAME "LEFT TOP RIGHT BOTTOM": that part of the screen as OUT_DIR/NAME.png.
shoot() {
  local name=$1 left top right bottom
  read -r left top right bottom <<<"$2"
  wine_screenshot "$scratch/screen.png" || fail "no screenshot"
  convert "$scratch/screen.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
    "$out/$name.png" || fail "could not cut $name.png"
  local size
  size=$(identify -format '%wx%h' "$out/$name.png") || fail "$name.png is no picture"
  [ "$size" = "$((right - left))x$((bottom - top))" ] || fail "$name.png is $size"
  echo "wrote $out/$name.png ($size)"
}

# hover NAME X Y TEXT: the mouse rests at X Y until a hint shows, which must
# say TEXT, then a picture of the window and the hint.
hover() {
  local name=$1 shown
  mouse_away
  wait_until "a hint is still shown" hint_hidden
  move_to "$2" "$3"
  wait_until "no hint came up for $name" probe_is 1 visible THintWindow
  shown=$(probe text THintWindow) || fail "no hint text"
  [ "$shown" = "$4" ] || fail "the hint over $name says '$shown', not '$4'"
  local hint window
  hint=$(probe rect THintWindow) || fail "no hint window"
  window=$(probe rect TForm1) || fail "no main window"
  shoot "$name" "$(union "$window" "$hint")"
}

hint_hidden() {
  probe_is 0 count THintWindow || probe_is 0 visible THintWindow
}

# The Windows screen and the X screen share their coordinates (click_at).
move_to() {
  xdotool mousemove "$1" "$2"
}

# The pointer onto the list box, which has no hint: a hint shown goes, and
# the next control the pointer rests on shows its own.
mouse_away() {
  local rect left top right bottom
  rect=$(probe rect TForm1 TListBox) || fail "no list box"
  read -r left top right bottom <<<"$rect"
  move_to $(((left + right) / 2)) $((bottom - 10))
}

union() {
  local l1 t1 r1 b1 l2 t2 r2 b2
  read -r l1 t1 r1 b1 <<<"$1"
  read -r l2 t2 r2 b2 <<<"$2"
  echo "$((l1 < l2 ? l1 : l2)) $((t1 < t2 ? t1 : t2)) $((r1 > r2 ? r1 : r2)) $((b1 > b2 ? b1 : b2))"
}

# --- What a person looks at in the picture -------------------------------------

# colours "LEFT TOP WIDTH HEIGHT": the colours of that part of the last
# screenshot, one "#RRGGBB" a line.
colours() {
  local left top width height
  read -r left top width height <<<"$1"
  convert "$scratch/screen.png" -crop "${width}x${height}+${left}+${top}" +repage -depth 8 \
    -format %c histogram:info:- | grep -oE '#[0-9A-F]{6}' | sort -u
}

# A grey no lighter than the panel: text drawn on it.
is_ink() {
  local r=$((16#${1:1:2})) g=$((16#${1:3:2})) b=$((16#${1:5:2}))
  [ "$r" = "$g" ] && [ "$g" = "$b" ] && ((r < 16#${panel:1:2}))
}

# The count label's box holds only its digits' colours on the panel.
check_count() {
  local count=$1 box=$2 colour ink=0
  for colour in $(colours "$box"); do
    if [ "$colour" = "$panel" ]; then continue; fi
    is_ink "$colour" || fail "the count label's box shows $colour, not only digits on $panel"
    ink=1
  done
  [ "$ink" = 1 ] || fail "the count $count does not show"
}

# A label's box shows its text, and the strip from the box to the control
# it names is bare panel: neither the text nor the control covers it.
check_label() {
  local name=$1 box=$2 strip=$3 colour ink=0
  for colour in $(colours "$box"); do
    is_ink "$colour" && ink=1
  done
  [ "$ink" = 1 ] || fail "the label $name shows no text"
  [ "$(colours "$strip")" = "$panel" ] || fail "the strip right of $name is covered: $(colours "$strip" | tr '\n' ' ')"
}

# Rows of the list teal and maroon in turn, the selected one in the
# selection colour; sampled right of their texts.
check_rows() {
  local left top right bottom rows selected i y expected actual
  read -r left top right bottom <<<"$(probe client TForm1 TListBox)" || fail "no list box"
  rows=$(probe rows TForm1 TListBox) || fail "no rows"
  selected=$(probe selected TForm1 TListBox) || fail "no selection"
  for ((i = 0; i < rows && top + i * 16 + 16 <= bottom; i++)); do
    y=$((top + i * 16 + 8))
    if [ "$i" = "$selected" ]; then continue; fi
    expected='#008080'
    ((i % 2 == 0)) || expected='#800000'
    actual=$(colours "$((right - 6)) $y 1 1")
    [ "$actual" = "$expected" ] || fail "row $i is $actual, not $expected"
  done
  ((i >= 2)) || fail "fewer than two rows to look at"
}

kelvadin_start "$(win_path "$sample")" TAddressForm.FormCreate 1
wait_until "Kelvadin did not come up on the sample unit" ready
mouse_away
window=$(probe rect TForm1) || fail "no main window"
shoot main-window "$window"

# Places on the panel as the layout gives them (its client's top left is 0 0).
read -r px py _ _ <<<"$(probe client TForm1 TPanel)" || fail "no panel"
panel=$(colours "$((px + 200)) $((py + 70)) 1 1")
rows=$(probe rows TForm1 TListBox)
check_count "$rows" "$((px + 184)) $((py + 88)) 49 16"
check_label "Restrict to object:" "$((px + 2)) $((py + 8)) 93 16" "$((px + 95)) $((py + 8)) 2 16"
check_label "Find:" "$((px + 65)) $((py + 37)) 27 16" "$((px + 92)) $((py + 37)) 5 16"
check_label "Number of procedure/functions:" "$((px + 8)) $((py + 88)) 176 16" \
  "$((px + 233)) $((py + 88)) 40 16"
check_rows

# The group's caption shows the group's three-line hint.
group_hint=$'Object Name: eg : TForm1\nBlock Type: eg: Procedure\nBlockName: eg OnClick'
group=$(probe rect TForm1 TCheckGroup) || fail "no check group"
read -r left top right bottom <<<"$group"
hover hint-show $((left + 20)) $((top + 6)) "$group_hint"

# A box of the group shows no hint: from the caption onto the first box the
# group's hint goes, and none comes while the pointer rests there for well
# over the hint's pause (a loaded machine can only make a hint later).
item=$(probe rect TForm1 TGroupCheck) || fail "no item of the check group"
read -r left top right bottom <<<"$item"
move_to $(((left + right) / 2)) $(((top + bottom) / 2))
wait_until "the group's hint stayed over its box" hint_hidden
sleep 3
hint_hidden || fail "a box of the group shows a hint: '$(probe text THintWindow)'"

# The Find edit and the search-again button, which draws itself in the
# panel right of the edit, show their own hints.
edit=$(probe rect TForm1 TEdit) || fail "no Find edit"
read -r left top right bottom <<<"$edit"
hover hint-edit $(((left + right) / 2)) $(((top + bottom) / 2)) "Type charaters to find"
hover hint-search $((right + 12)) $(((top + bottom) / 2)) "Keep searching from last found"

# The pointer leaves the window while the hint shows, and comes back to the
# same button: the hint goes, and comes again.
move_to 900 600
wait_until "the hint stayed after the pointer left the window" hint_hidden
move_to $((right + 12)) $(((top + bottom) / 2))
wait_until "no hint came back when the pointer returned" probe_is 1 visible THintWindow

probe close TForm1 >/dev/null || fail "could not close Kelvadin"
kelvadin_wait_end
[ "$kelvadin_rc" = 0 ] || fail "Kelvadin ended with exit code $kelvadin_rc"
