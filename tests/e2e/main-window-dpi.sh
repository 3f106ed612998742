#!/usr/bin/env bash
# The main window at 96, 120, 144 and 192 pixels per inch, as a user who has
# raised the screen's resolution meets it: Kelvadin on the bundled sample
# unit, in a Wine prefix of the test's own whose resolution it sets in turn.
# At each, read back from the windows: the system hands the program that
# resolution; the whole window stands on the screen (at 144 on one of
# 1280 x 1024); every control lies inside its parent's client area and over
# none of its siblings; every caption is whole in its control, measured in
# the control's font; the check group's boxes stand below its caption; the
# list's and the combo box's rows are at least as high as their text; the
# Find edit has the focus and shows its hint. Then a picture of the window,
# OUT_DIR/main-window-DPI.png, in which the three buttons' captions and the
# count of rows are read (tesseract).
#   main-window-dpi.sh WINPROBE_EXE KELVADIN_EXE SAMPLE_UNIT OUT_DIR
usage='usage: main-window-dpi.sh WINPROBE_EXE KELVADIN_EXE SAMPLE_UNIT OUT_DIR'
e2e_probe=${1:?$usage}
e2e_kelvadin=${2:?$usage}
sample=${3:?$usage}
out=${4:?$usage}
# The resolution belongs to the prefix and the session: this test makes its
# own, on an X screen large enough for the largest window.
unset KELVADIN_WINE_DIR WINEPREFIX
WINE_SCREEN=1920x1200x24
# shellcheck source=e2e-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"
e2e_setup
for tool in import convert tesseract; do
  command -v "$tool" >/dev/null || fail "$tool missing (install imagemagick and tesseract-ocr)"
done
mkdir -p "$out"
cp "$sample" "$scratch/Sample.pas"
sample_w=$(win_path "$scratch/Sample.pas")
# The sample's routines, counted in the file: 13 headers in the
# implementation part, one of them inside a comment.
sample_rows=12

# number * numerator / denominator, rounded to the nearest (halves away
# from zero): how the layout's figures, made for 96, scale.
mul_div() {
  local product=$(($1 * $2)) d=$3
  if ((product < 0)); then echo $((-((-product + d / 2) / d))); else echo $(((product + d / 2) / d)); fi
}

# --- The windows as winprobe reads them back ------------------------------------------

# read_layout: the main window and its descendants into arrays by handle.
declare -A parent_of class_of text_of rect_of client_of visible_of rows_of
handles=()
read_layout() {
  local handle parent class text rect client visible rows
  parent_of=() class_of=() text_of=() rect_of=() client_of=() visible_of=() rows_of=()
  handles=()
  probe layout TForm1 >"$scratch/layout.txt" || fail "no layout of the main window"
  # Tabs are blanks to read, and an empty text would vanish between two.
  while IFS=$'\037' read -r handle parent class text rect client visible rows; do
    handles+=("$handle")
    parent_of[$handle]=$parent class_of[$handle]=$class text_of[$handle]=$text
    rect_of[$handle]=$rect client_of[$handle]=$client visible_of[$handle]=$visible
    rows_of[$handle]=$rows
  done < <(tr '\t' '\037' <"$scratch/layout.txt")
  form=${handles[0]}
}

# inside "L T R B" "L T R B": the first rectangle lies within the second.
inside() {
  local l t r b pl pt pr pb
  read -r l t r b <<<"$1"
  read -r pl pt pr pb <<<"$2"
  ((l >= pl && t >= pt && r <= pr && b <= pb))
}

# find_window CLASS TEXT: the handle of the first window of that class and text.
find_window() {
  local h
  for h in "${handles[@]}"; do
    if [ "${class_of[$h]}" = "$1" ] && [ "${text_of[$h]}" = "$2" ]; then
      echo "$h"
      return 0
    fi
  done
}

# The window's name for a message: its class and text.
named() {
  echo "${class_of[$1]} '${text_of[$1]}' at ${rect_of[$1]}"
}

# The face and height of the font a window draws in: the panel's and what it
# holds draw in the panel's "MS Serif", the rest in the window's "System",
# both 13 pixels high at 96.
font_of() {
  local h=$1 face=System
  while [ "$h" != "$form" ] && [ -n "$h" ]; do
    [ "${class_of[$h]}" = TPanel ] && face='MS Serif'
    h=${parent_of[$h]}
  done
  echo "$face|$(mul_div -13 "$dpi" 96)"
}

# measure HANDLE: text_height, letters_height (without the internal leading),
# width and height of the window's text in its font (called directly, so
# that a failure ends the test).
measure() {
  local font measured status=0 size
  font=$(font_of "$1")
  measured=$(probe extent "${font%|*}" "${font#*|}" "${text_of[$1]}") || status=$?
  ((status == 0)) || fail "winprobe measured no text for $(named "$1") (exit code $status, '$measured')"
  IFS=$'\t' read -r _ text_height letters_height size <<<"$measured"
  read -r width height <<<"$size"
}

check_whole_and_inside() {
  local h screen=$1
  inside "${rect_of[$form]}" "$screen" || fail "at $dpi the window, ${rect_of[$form]}, is not whole on the screen $screen"
  for h in "${handles[@]:1}"; do
    [ "${visible_of[$h]}" = 1 ] || continue
    inside "${rect_of[$h]}" "${client_of[${parent_of[$h]}]}" ||
      fail "at $dpi $(named "$h") is not inside the client area ${client_of[${parent_of[$h]}]} of $(named "${parent_of[$h]}")"
  done
}

# No control lies over a sibling. The check group's boxes are the group's
# to place: a box whose caption is wider than it in the screen's font takes
# the caption's own line height, which may reach a little into the next row
# (at 96, in Wine's "System" face, "Constructors" and "Object Name" do); each
# box still shows three quarters of its height above the next one.
check_no_sibling_overlaps() {
  local a b
  for a in "${handles[@]:1}"; do
    [ "${visible_of[$a]}" = 1 ] || continue
    for b in "${handles[@]:1}"; do
      if [[ $a > $b || $a == "$b" ]] || [ "${visible_of[$b]}" != 1 ] ||
        [ "${parent_of[$a]}" != "${parent_of[$b]}" ]; then
        continue
      fi
      if [ "${class_of[$a]}${class_of[$b]}" = TGroupCheckTGroupCheck ]; then
        check_boxes_apart "$a" "$b"
        continue
      fi
      ! overlap "${rect_of[$a]}" "${rect_of[$b]}" || fail "at $dpi $(named "$a") lies over $(named "$b")"
    done
  done
}

check_boxes_apart() {
  local upper=$1 lower=$2 al at ar ab bl bt br bb
  read -r al at ar ab <<<"${rect_of[$upper]}"
  read -r bl bt br bb <<<"${rect_of[$lower]}"
  if ((bt < at)); then
    check_boxes_apart "$lower" "$upper"
    return
  fi
  if ((al < br && bl < ar && bt < ab)); then
    ((4 * (bt - at) >= 3 * (ab - at))) ||
      fail "at $dpi $(named "$lower") covers more than a quarter of $(named "$upper")"
  fi
}

# A caption is whole when its text, in the control's font, fits the control:
# a button with a margin for its frame, a label as it sized itself, a check
# box's letters beside its mark in the row the group gave it, the group's
# caption in its top edge with the boxes below it.
check_captions() {
  local h left top right bottom mark room group_top caption_height=0
  mark=$(mul_div 16 "$dpi" 96)
  for h in "${handles[@]:1}"; do
    if [ -z "${text_of[$h]}" ] || [ "${visible_of[$h]}" != 1 ]; then continue; fi
    read -r left top right bottom <<<"${rect_of[$h]}"
    measure "$h"
    case ${class_of[$h]} in
    TButton) room="$((right - left - 6)) $((bottom - top - 4))" ;;
    TLabel) room="$((right - left)) $((bottom - top))" ;;
    TGroupCheck)
      room="$((right - left - mark)) $((bottom - top))"
      height=$letters_height
      ;;
    TCheckGroup)
      room="$((right - left - 16)) $((bottom - top))"
      group_top=$top caption_height=$height
      ;;
    *) continue ;;
    esac
    ((width <= ${room% *} && height <= ${room#* })) ||
      fail "at $dpi the caption of $(named "$h") takes $width x $height (text height $text_height), more than its room $room"
  done
  for h in "${handles[@]:1}"; do
    [ "${class_of[$h]}" = TGroupCheck ] || continue
    read -r _ top _ <<<"${rect_of[$h]}"
    ((top >= group_top + caption_height)) ||
      fail "at $dpi $(named "$h") reaches into the group's caption, $caption_height high from $group_top"
  done
}

check_rows() {
  local h
  for h in "${handles[@]:1}"; do
    case ${class_of[$h]} in TListBox | TComboBox) ;; *) continue ;; esac
    measure "$h"
    ((${rows_of[$h]} >= text_height)) ||
      fail "at $dpi the rows of $(named "$h") are ${rows_of[$h]} high, less than the text's $text_height"
  done
}

# --- What a person reads in the picture -----------------------------------------------------

# read_text "L T R B" [DIGITS]: what tesseract reads as one line in that
# part of the screen, letters and digits only; with DIGITS, digits only.
read_text() {
  local left top right bottom options=()
  read -r left top right bottom <<<"$1"
  [ -z "${2:-}" ] || options=(-c tessedit_char_whitelist=0123456789)
  convert "$scratch/screen.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
    -colorspace Gray -resize 400% -threshold 60% -bordercolor white -border 20 png:- |
    tesseract stdin stdout --psm 7 "${options[@]}" 2>/dev/null | tr -cd '[:alnum:]'
}

inset() {
  local left top right bottom
  read -r left top right bottom <<<"$1"
  echo "$((left + $2)) $((top + $2)) $((right - $2)) $((bottom - $2))"
}

check_picture() {
  local h name left top right bottom read_back frame
  frame=$(mul_div 4 "$dpi" 96)
  wine_screenshot "$scratch/screen.png" || fail "no screenshot"
  read -r left top right bottom <<<"${rect_of[$form]}"
  convert "$scratch/screen.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
    "$out/main-window-$dpi.png" || fail "could not cut main-window-$dpi.png"
  echo "wrote $out/main-window-$dpi.png"
  for name in GoTo Cancel Close; do
    h=$(find_window TButton "&$name")
    [ -n "$h" ] || fail "at $dpi no button &$name"
    read_back=$(read_text "$(inset "${rect_of[$h]}" "$frame")")  # inside its frame
    [ "${read_back,,}" = "${name,,}" ] || fail "at $dpi the button $name reads '$read_back' in the picture"
  done
  h=$(find_window TLabel "$sample_rows")
  [ -n "$h" ] || fail "at $dpi no count label showing $sample_rows"
  read_back=$(read_text "$(inset "${rect_of[$h]}" -2)" digits)
  [ "$read_back" = "$sample_rows" ] || fail "at $dpi the count reads '$read_back' in the picture, not $sample_rows"
}

# --- The hint and the focus -------------------------------------------------------------------

hint_shown() {
  probe_is 1 visible THintWindow
}

check_hint() {
  local left top right bottom shown
  read -r left top right bottom <<<"$(probe rect TForm1 TEdit)" || fail "no Find edit"
  xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2))
  wait_until "at $dpi no hint came up over the Find edit" hint_shown
  shown=$(probe text THintWindow) || fail "no hint text"
  [ "$shown" = "Type charaters to find" ] || fail "at $dpi the Find edit's hint says '$shown'"
  inside "$(probe rect THintWindow)" "$1" || fail "at $dpi the hint is not whole on the screen"
  park_pointer
}

ready() {
  probe_is 1 visible TForm1 && probe_is FormCreate text TForm1 TEdit &&
    probe_is "$sample_rows" rows TForm1 TListBox && focus_in TEdit TForm1
}

text_height=0 letters_height=0 width=0 height=0

# --- Each resolution ----------------------------------------------------------------------------

# The largest window needs more than 1280 x 1024 at 192: a screen of that
# resolution is larger.
for case in 96:1280x1024 120:1280x1024 144:1280x1024 192:1920x1200; do
  dpi=${case%%:*} size=${case#*:}
  wine_set_pixels_per_inch "$dpi" "$size" || fail "could not set $dpi pixels per inch"
  _e2e_start_input_logs
  probe_is "$dpi" dpi || fail "the system gives $(probe dpi) pixels per inch, not $dpi"
  kelvadin_start "$sample_w" TAddressForm.FormCreate 1
  wait_until "at $dpi Kelvadin did not come up on the sample unit with the focus in its Find edit" ready
  read_layout
  cp "$scratch/layout.txt" "$out/main-window-$dpi.layout"
  screen="0 0 ${size%x*} ${size#*x}"
  check_whole_and_inside "$screen"
  check_no_sibling_overlaps
  check_captions
  check_rows
  check_hint "$screen"
  check_picture
  probe close TForm1 >/dev/null || fail "could not close Kelvadin"
  kelvadin_wait_end
  [ "$kelvadin_rc" = 0 ] || fail "at $dpi Kelvadin ended with exit code $kelvadin_rc"
  echo "ok: at $dpi pixels per inch the window ${rect_of[$form]} is whole, its controls in place and their captions read"
done
