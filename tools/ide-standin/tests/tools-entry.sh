#!/usr/bin/env bash
# Tools > Kelvadin saves the unit in its own line-end style and starts the
# tool with the unit's full path, the word at the caret and the caret's row.
# shellcheck source=standin-lib.sh
source "$(dirname "$0")/standin-lib.sh"
standin_setup

# expect_args FILE DIR PATH TOKEN ROW: checks what the tool was started with.
expect_args() {
  local actual expected
  actual=$(run_tool "$1" "$2")
  expected=$(printf '3\n%s\n%s\n%s' "$3" "$4" "$5")
  [ "$actual" = "$expected" ] || fail "tool arguments: expected
$expected
got
$actual"
}

# An LF-only unit in a folder with blanks, left as it is: the same bytes come
# back, and the path reaches the tool as one argument.
dir="$scratch/unit folder"
mkdir -p "$dir"
unit="$dir/Tool Entry.pas"
cp "$fixtures/Sample.pas" "$unit"
standin_start "$unit"
go_to_line "Tool Entry.pas" 26 Return
press Home Right Right Right Right Right Right Right Right Right Right Right Right
expect_args "Tool Entry.pas" "$dir" "$(win_path "$unit")" "TForm1.FormCreate" 26
cmp "$fixtures/Sample.pas" "$unit" || fail "an unchanged LF unit was not saved as it was"
standin_stop "Tool Entry.pas"

# A CR LF unit edited on line 3, caret on an empty line: CR LF stays, the
# edit is saved, and the empty word keeps its place as "".
dir="$scratch/crlf"
mkdir -p "$dir"
unit="$dir/CrLf.pas"
sed 's/$/\r/' "$fixtures/Sample.pas" >"$unit"
sed '3s/^/X/' "$unit" >"$scratch/CrLf.expected"
standin_start "$unit"
go_to_line CrLf.pas 3 Return
type_text X
go_to_line CrLf.pas 31 Return
expect_args CrLf.pas "$dir" "$(win_path "$unit")" "" 31
cmp "$scratch/CrLf.expected" "$unit" || fail "the edited CR LF unit was not saved as expected"
standin_stop CrLf.pas

# An LF-only unit gains a line typed with Enter: saved with LF only. The word
# ends at the caret here (caret before the ';').
dir="$scratch/lf"
mkdir -p "$dir"
unit="$dir/LfEdit.pas"
cp "$fixtures/Sample.pas" "$unit"
sed '47a\  Beep;' "$fixtures/Sample.pas" >"$scratch/LfEdit.expected"
standin_start "$unit"
go_to_line LfEdit.pas 47 Return
press End Return
type_text "  Beep;"
go_to_line LfEdit.pas 46 Return
press End Left
expect_args LfEdit.pas "$dir" "$(win_path "$unit")" "Unused_Helper" 46
cmp "$scratch/LfEdit.expected" "$unit" || fail "the edited LF unit was not saved as expected"
standin_stop LfEdit.pas

# A saved unit keeps its permissions: it is written into, not replaced.
dir="$scratch/mode"
mkdir -p "$dir"
unit="$dir/Kept.pas"
cp "$fixtures/Sample.pas" "$unit"
chmod 640 "$unit"
sed '3s/^/X/' "$fixtures/Sample.pas" >"$scratch/Kept.expected"
standin_start "$unit"
go_to_line Kept.pas 3 Return
type_text X
expect_args Kept.pas "$dir" "$(win_path "$unit")" Xinterface 3
cmp "$scratch/Kept.expected" "$unit" || fail "the edited unit was not saved as expected"
[ "$(stat -c %a "$unit")" = 640 ] || fail "saving changed the unit's mode to $(stat -c %a "$unit")"
[ ! -e "$unit.saving" ] || fail "the text saved is left beside the unit"
standin_stop Kept.pas

# A read-only unit stays read-only and as it was: unchanged, nothing is
# saved; edited, the IDE says it cannot save, then starts the tool on the
# file as it is.
dir="$scratch/readonly"
mkdir -p "$dir"
unit="$dir/ReadOnly.pas"
cp "$fixtures/Sample.pas" "$unit"
chmod 444 "$unit"
standin_start "$unit"
go_to_line ReadOnly.pas 5 Return
expect_args ReadOnly.pas "$dir" "$(win_path "$unit")" uses 5
type_text X
rm -f "$dir/recorded-args.txt"
press alt+t
press k
box=$(query - box "Stand-in IDE" 10000) || fail "no box for a read-only unit: $box"
[[ $box == *"Cannot save $(win_path "$unit"): the file is read-only"* ]] ||
  fail "the box for a read-only unit says '$box'"
[ ! -e "$dir/recorded-args.txt" ] || fail "the tool started before the box was closed"
press Return
wine_wait_for test -f "$dir/recorded-args.txt" || fail "no tool after the read-only box"
cmp "$fixtures/Sample.pas" "$unit" || fail "the read-only unit changed"
[ "$(stat -c %a "$unit")" = 444 ] || fail "the read-only unit's mode is $(stat -c %a "$unit")"
[ ! -e "$unit.saving" ] || fail "a save of the read-only unit was started"
standin_stop ReadOnly.pas
echo "ok"
