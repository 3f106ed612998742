#!/usr/bin/env bash
# Alt+S, G typed on the X server opens the go-to-line prompt with the focus in
# its field; a number and Enter move the caret, and the caption follows it.
# shellcheck source=standin-lib.sh
source "$(dirname "$0")/standin-lib.sh"
standin_setup

unit="$scratch/GoToKeys.pas"
cp "$fixtures/Sample.pas" "$unit"
file=$(basename "$unit")
standin_start "$unit"
expect_line "$file" 1

# input | key that ends the prompt | caret line afterwards
# The fixture has 50 lines and a final line end: the editor's last line is 51.
cases=(
  "27|Return|27"
  "9999|Return|51"
  "abc|Return|51"
  "12|Escape|51"
  " 8 |Return|8"
  "|Return|8"
  "0|Return|1"
  "50|Return|50"
)
for row in "${cases[@]}"; do
  IFS='|' read -r input finish expected <<<"$row"
  go_to_line "$file" "$input" "$finish"
  expect_line "$file" "$expected"
done

# Caret keys move the caption as well.
press Up Up
expect_line "$file" 48
press ctrl+Home
expect_line "$file" 1

# Nothing typed went into the unit itself.
run_tool "$file" "$scratch" >/dev/null
cmp "$fixtures/Sample.pas" "$unit" || fail "the unit changed"
expect_editor_focus "$file"
expect_exit_by_menu
echo "ok"
