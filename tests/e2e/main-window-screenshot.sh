#!/usr/bin/env bash
# Screenshots of the main window after start-up on the bundled sample unit,
# as the IDE starts it (the word at the cursor TAddressForm.FormCreate, row 1),
# for a person to look at: the window alone, and the window with the hint of
# the "Show:" group and with the hint of the search-again button. Written as
# PNG files into OUT_DIR; the test fails when the window does not come up, a
# picture is not written, or a hint does not come back after the pointer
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

# hover NAME X Y: the mouse rests at X Y until a hint shows, then a picture
# of the window and the hint.
hover() {
  local name=$1
  mouse_away
  wait_until "a hint is still shown" hint_hidden
  move_to "$2" "$3"
  wait_until "no hint came up for $name" probe_is 1 visible THintWindow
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

kelvadin_start "$(win_path "$sample")" TAddressForm.FormCreate 1
wait_until "Kelvadin did not come up on the sample unit" ready
mouse_away
window=$(probe rect TForm1) || fail "no main window"
shoot main-window "$window"

# The group's frame lets the pointer through to the panel; its items show
# the group's hint.
item=$(probe rect TForm1 TGroupCheck) || fail "no item of the check group"
read -r left top right bottom <<<"$item"
hover hint-show $(((left + right) / 2)) $(((top + bottom) / 2))

# The search-again button draws itself in the panel, right of the Find edit.
edit=$(probe rect TForm1 TEdit) || fail "no Find edit"
read -r left top right bottom <<<"$edit"
hover hint-search $((right + 12)) $(((top + bottom) / 2))

# The pointer leaves the window while the hint shows, and comes back to the
# same button: the hint goes, and comes again.
move_to 900 600
wait_until "the hint stayed after the pointer left the window" hint_hidden
move_to $((right + 12)) $(((top + bottom) / 2))
wait_until "no hint came back when the pointer returned" probe_is 1 visible THintWindow

probe close TForm1 >/dev/null || fail "could not close Kelvadin"
kelvadin_wait_end
[ "$kelvadin_rc" = 0 ] || fail "Kelvadin ended with exit code $kelvadin_rc"
