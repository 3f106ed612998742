#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
# wine64-preloader reserves the addresses Wine needs before anything else is
# mapped; without it a program now and then fails to start ("failed to map
# the shared user data") and ends with exit code 1. tesseract-ocr reads the
# captions in the main window's screenshots.
packages=(
  cmake g++ make clang libclang-rt-14-dev googletest libgtest-dev libbenchmark-dev
  g++-mingw-w64-x86-64 wine wine64 wine64-preloader fonts-wine fonts-liberation xvfb x11-xkb-utils x11-utils xdotool
  imagemagick tesseract-ocr unzip openbox
  universal-ctags fpc-source hyperfine clang-format clang-tidy shellcheck
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
