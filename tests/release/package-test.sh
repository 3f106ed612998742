#!/usr/bin/env bash
# The release zip holds what a Windows user needs and nothing else: one
# folder named with the version, with kelvadin.exe (stripped, at most 1 MB,
# importing only system libraries, with an icon, a version resource of
# that version and a manifest declaring it DPI-aware) and the README, the
# licence and the change log as CR LF text. The version is the newest one
# the change log names. Then the zip's kelvadin.exe is started under Wine on
# the bundled sample unit.
#   package-test.sh BUILD_DIR WINPROBE_EXE SOURCE_DIR
usage='usage: package-test.sh BUILD_DIR WINPROBE_EXE SOURCE_DIR'
build=${1:?$usage}
e2e_probe=${2:?$usage}
source_dir=${3:?$usage}
e2e_kelvadin=unset-until-unzipped
# shellcheck source=../e2e/e2e-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/e2e-lib.sh"
e2e_setup

# Libraries every Windows has; a C++ run-time library of MinGW's is none of them.
system_libraries="advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll
  ole32.dll oleaut32.dll psapi.dll shell32.dll user32.dll version.dll winmm.dll"
most_bytes=1000000

version=$(sed -n 's/^## \([0-9][0-9.]*\) .*/\1/p' "$source_dir/CHANGELOG.md" | head -n 1)
[ -n "$version" ] || fail "CHANGELOG.md names no release"
folder=kelvadin-$version-win64

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
zips=$(cd "$scratch/out" && ls -- *.zip)
[ "$zips" = "$folder.zip" ] || fail "the package is '$zips', not $folder.zip alone"

expected=$(printf '%s\n' "$folder/CHANGELOG.txt" "$folder/LICENSE.txt" "$folder/README.txt" \
  "$folder/kelvadin.exe")
listed=$(unzip -Z1 "$scratch/out/$folder.zip" | sort)
[ "$listed" = "$expected" ] || fail "the zip holds"$'\n'"$listed"$'\n'"not"$'\n'"$expected"
unzip -q "$scratch/out/$folder.zip" -d "$scratch/unzipped"
release=$scratch/unzipped/$folder
echo "ok: $folder.zip holds kelvadin.exe, the README, the licence and the change log"

# --- The text files ---------------------------------------------------------------

for pair in README.txt:README.md LICENSE.txt:LICENSE CHANGELOG.txt:CHANGELOG.md; do
  text=$release/${pair%%:*}
  original=$source_dir/${pair#*:}
  cmp -s <(tr -d '\r' <"$text") <(tr -d '\r' <"$original") || fail "${pair%%:*} is not ${pair#*:}"
  lone=$(perl -0777 -ne 'my $n = () = /(?<!\r)\n/g; print $n' "$text")
  ((lone == 0)) || fail "${pair%%:*} has $lone lines that end with LF alone"
done
echo "ok: the text files are the repository's, with CR LF line ends"

# --- kelvadin.exe ---------------------------------------------------------------------

exe=$release/kelvadin.exe
bytes=$(stat -c %s "$exe")
((bytes <= most_bytes)) || fail "kelvadin.exe has $bytes bytes, more than $most_bytes"
x86_64-w64-mingw32-objdump -h "$exe" | grep -q ' \.debug_' && fail "kelvadin.exe holds debug sections"
symbols=$(x86_64-w64-mingw32-nm "$exe" 2>&1 || true)
[[ $symbols == *"no symbols"* ]] || fail "kelvadin.exe is not stripped: it has symbols"
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr '[:upper:]' '[:lower:]')
[ -n "$imports" ] || fail "kelvadin.exe imports nothing the tool can see"
for library in $imports; do
  [[ " ${system_libraries//$'\n'/ } " == *" $library "* ]] || fail "kelvadin.exe imports $library"
done
resources=$(x86_64-w64-mingw32-windres -J coff -i "$exe" -O rc)
IFS=. read -r major minor patch <<<"$version"
grep -q "RT_GROUP_ICON" <<<"$resources" || fail "kelvadin.exe has no icon"
grep -qF " FILEVERSION $major, $minor, $patch, 0" <<<"$resources" ||
  fail "kelvadin.exe's version resource is not $version: $(grep FILEVERSION <<<"$resources")"
for value in FileVersion ProductVersion; do
  grep -qF "VALUE \"$value\", \"$version\"" <<<"$resources" || fail "kelvadin.exe's $value is not $version"
done
# The manifest the system reads at the start: the program draws at the
# screen's resolution itself (the resource text doubles its quotes).
grep -qF "1 24 /* RT_MANIFEST */" <<<"$resources" || fail "kelvadin.exe has no manifest"
grep -qF '<dpiAware xmlns=""http://schemas.microsoft.com/SMI/2005/WindowsSettings"">true</dpiAware>' \
  <<<"$resources" || fail "kelvadin.exe's manifest does not declare it DPI-aware"
echo "ok: kelvadin.exe: $bytes bytes, stripped, imports ${imports//$'\n'/ }, icon, version $version" \
  "and a DPI-aware manifest"

# --- It runs ------------------------------------------------------------------------------

e2e_kelvadin=$exe
cp "$source_dir/examples/Sample.pas" "$scratch/Sample.pas"
sample_w=$(win_path "$scratch/Sample.pas")
# The sample's routines, counted in the file: 13 headers in the
# implementation part, one of them inside a comment.
kelvadin_start "$sample_w"
wait_until "the zip's kelvadin.exe does not show the sample's 12 routines" \
  kelvadin_shows 12 "Kelvadin [$sample_w]"
probe close TForm1 >/dev/null || fail "could not close Kelvadin"
kelvadin_wait_end
((kelvadin_rc == 0)) || fail "the zip's kelvadin.exe ended with exit code $kelvadin_rc"
echo "ok: the zip's kelvadin.exe shows the sample's routines under Wine and ends with exit code 0"
