#!/usr/bin/env bash
# The keys posted the way Kelvadin posts them (Alt+S with lParam bit 29, G
# with Shift, the digits and Enter, each to the focus window) move the caret.
# shellcheck source=standin-lib.sh
source "$(dirname "$0")/standin-lib.sh"
standin_setup

unit="$scratch/GoToPosted.pas"
cp "$fixtures/Sample.pas" "$unit"
file=$(basename "$unit")
standin_start "$unit"
expect_line "$file" 1

# line | how G follows Alt+S
cases=("33|paced" "7|paced" "40|burst" "40|burst" "12|paced" "1|burst")
for row in "${cases[@]}"; do
  IFS='|' read -r line mode <<<"$row"
  answer=$(query "$file" post-goto "$line" "$mode" 5000) || fail "posting go to $line ($mode): $answer"
  expect_line "$file" "$line"
  expect_editor_focus "$file"
done

run_tool "$file" "$scratch" >/dev/null
cmp "$fixtures/Sample.pas" "$unit" || fail "the posted keys changed the unit"
standin_stop "$file"
echo "ok"
