#!/usr/bin/env bash
# CTest's emulator for the Windows build: runs one program under Wine in the
# private display and prefix that run-windows-tests.sh has set up, and passes
# the program's exit code through.
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ] || [ ! -d "${WINEPREFIX:-}/drive_c" ]; then
  echo "wine-run: no private Wine prefix and display; run the Windows tests with" >&2
  echo "  bash tests/wine/run-windows-tests.sh BUILD_DIR" >&2
  exit 2
fi
export WINEDEBUG=${WINEDEBUG:--all}
exec wine "$@"
