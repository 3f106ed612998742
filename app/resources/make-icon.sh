#!/usr/bin/env bash
# Draws kelvadin.ico with ImageMagick: a page of list rows in the list's two
# row colours under a magnifying glass, at 16, 32 and 48 pixels. The icon is
# committed; run this only to draw it again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert -size 32x32 xc:none \
  -fill '#f4f4f4' -stroke '#303030' -strokewidth 1 -draw 'rectangle 3,1 24,30' \
  -stroke none -fill '#008080' -draw 'rectangle 5,5 22,8' \
  -fill '#800000' -draw 'rectangle 5,11 22,14' \
  -fill '#008080' -draw 'rectangle 5,17 22,20' \
  -fill '#800000' -draw 'rectangle 5,23 22,26' \
  -fill none -stroke '#1040c0' -strokewidth 3 -draw 'circle 21,19 26,19' \
  -stroke '#1040c0' -strokewidth 4 -draw 'line 25,24 30,30' "$work/32.png"
convert "$work/32.png" -resize 16x16 "$work/16.png"
convert "$work/32.png" -resize 48x48 "$work/48.png"
convert "$work/16.png" "$work/32.png" "$work/48.png" "$here/kelvadin.ico"
