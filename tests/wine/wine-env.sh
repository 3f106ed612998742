# shellcheck shell=bash
# Shell pieces for running Windows programs under Wine on a private X display
# and a private, fresh Wine prefix. Source this file, then:
#
#   wine_env_start        start Xvfb (US keymap) and a new prefix; exports DISPLAY,
#                         WINEPREFIX, WINEDEBUG, WINEDLLOVERRIDES, KELVADIN_WINE_DIR
#   wine_env_ensure       reuse the environment a caller (the test harness)
#                         has set up, or start one
#   wine_display_start    start only the Xvfb (US keymap), no prefix: exports
#                         DISPLAY and KELVADIN_WINE_DIR, for a caller that
#                         makes its own prefix; wine_env_stop ends it
#   wine_env_stop         end Wine, the display and remove the prefix (idempotent);
#                         only what this shell started is stopped
#   wine_session NAME     a scratch folder of the script's own, $wine_scratch, and
#                         one EXIT trap: on every way out it runs the script's
#                         wine_session_cleanup (when defined: its programs end),
#                         removes the folder and runs wine_env_stop
#   wine_screenshot FILE  write the whole screen as a PNG
#   wine_end_programs PID...  end background programs of this shell and wait for them
#   $wine_telling_debug   a WINEDEBUG for one program whose unexpected end must
#                         explain itself: Wine's own errors and the exceptions it
#                         dispatches, on stderr
#   wine_wait_for CMD...  run CMD until it succeeds, at most WINE_WAIT_SECONDS (10)
#   wine_wait_window NAME print the X window id of the first window whose title
#                         matches NAME (a regular expression), waiting for it
#   wine_type TEXT        type TEXT with X key events into the active window
#                         (xdotool; Wine gives them to its focus window)
#   wine_copy_fonts       copy Debian's fonts-wine fonts that WINEPREFIX lacks
#                         into its windows/Fonts (the run command uses it too)
#   wine_set_pixels_per_inch DPI [WIDTHxHEIGHT]
#                         give the screen of a prefix this shell made DPI pixels
#                         per inch (LogPixels, as the user's and the machine's
#                         setting) and, when given, its virtual desktop that
#                         size; the prefix's server restarts, as Wine reads them
#                         when a session starts
#
# Nothing of the user's is touched: no display of the machine, no ~/.wine.
# Functions return non-zero with a message on stderr when something fails.

: "${WINE_SCREEN:=1280x1024x24}"
: "${WINE_DESKTOP_SIZE:=1024x768}"
: "${WINE_WAIT_SECONDS:=10}"
# Wine dispatches exceptions at warn level; the rest of its channels stay quiet.
# shellcheck disable=SC2034  # read by the scripts that source this file
wine_telling_debug=-all,err+all,warn+seh

_wine_log() { printf 'wine-env: %s\n' "$*" >&2; }

# Polls a command (0.05 s steps) until it succeeds or the bound passes.
wine_wait_for() {
  local deadline=$((SECONDS + WINE_WAIT_SECONDS + 1))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

_wine_has_number() { grep -qE '^[0-9]+$' "$1" 2>/dev/null; }

_wine_start_display() {
  local fdfile="$KELVADIN_WINE_DIR/display"
  : >"$fdfile"
  Xvfb -displayfd 3 -screen 0 "$WINE_SCREEN" -noreset -nolisten tcp \
    3>"$fdfile" </dev/null >"$KELVADIN_WINE_DIR/xvfb.log" 2>&1 &
  _wine_xvfb_pid=$!
  if ! wine_wait_for _wine_has_number "$fdfile"; then
    _wine_log "Xvfb did not start:"
    cat "$KELVADIN_WINE_DIR/xvfb.log" >&2
    return 1
  fi
  DISPLAY=":$(cat "$fdfile")"
  export DISPLAY
  # A US keymap, for VkKeyScan. Not with the evdev rules: they also give the
  # keypad's keys 187 and 188 parenleft and parenright unshifted, Wine finds
  # those keys first and they have no virtual key, so '(' and ')' had none.
  setxkbmap -rules base -model pc105 -layout us || {
    _wine_log "setxkbmap failed on $DISPLAY"
    return 1
  }
}

# One virtual desktop (window frames, programs see each other's windows, exit
# codes pass through) and no crash dialog, which would hang a headless run.
# A crash runs the AeDebug debugger; Wine's own one ends the crashed program
# with exit code 5 or, every other time, 0. A debugger that cannot start lets
# the crash end the program with its exception code: always 5 (0xC0000005).
_wine_registry_file() {
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Explorer]' '"Desktop"="Default"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]' "\"Default\"=\"$WINE_DESKTOP_SIZE\"" '' \
    '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' '"ShowCrashDialog"=dword:00000000' '' \
    '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]' \
    '"Debugger"="no-debugger.exe"' '"Auto"="1"' ''
}

# The server inherits the stdio of whoever starts it; a pipe reading a Wine
# program's output would wait for the server's end, so it gets /dev/null.
_wine_start_server() {
  wineserver -p </dev/null >/dev/null 2>&1
}

_wine_make_prefix() {
  export WINEPREFIX="$KELVADIN_WINE_DIR/prefix"
  export WINEDEBUG=-all
  # No Mono or Gecko install prompts, no menu entries written into $HOME.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  mkdir -p "$WINEPREFIX"
  _wine_start_server || { _wine_log "wineserver did not start"; return 1; }
  wineboot -i </dev/null >"$KELVADIN_WINE_DIR/wineboot.log" 2>&1 || {
    _wine_log "wineboot failed:"
    cat "$KELVADIN_WINE_DIR/wineboot.log" >&2
    return 1
  }
  _wine_registry_file >"$KELVADIN_WINE_DIR/setup.reg"
  wine reg import "$(winepath -w "$KELVADIN_WINE_DIR/setup.reg")" </dev/null >/dev/null 2>&1 || {
    _wine_log "importing the prefix settings failed"
    return 1
  }
  wine_copy_fonts
  # The boot session's desktop has no virtual desktop yet; end that session
  # so the next program starts the desktop with the settings above.
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  _wine_start_server || { _wine_log "wineserver did not restart"; return 1; }
  # Warm up: starts the virtual desktop and loads what every program needs.
  wine reg query 'HKCU\Software\Wine\Explorer' </dev/null >/dev/null 2>&1 || {
    _wine_log "the prefix does not answer"
    return 1
  }
}

# Debian's fonts-wine makes caption buttons draw as symbols, not letters.
# A font the prefix has already is left as it is: it may be the user's own.
wine_copy_fonts() {
  local fonts=/usr/share/wine/fonts target=$WINEPREFIX/drive_c/windows/Fonts font
  if [ -d "$fonts" ]; then
    mkdir -p "$target"
    for font in "$fonts"/*; do
      [ -e "$target/${font##*/}" ] || cp "$font" "$target/"
    done
  else
    _wine_log "warning: $fonts missing (install fonts-wine); caption buttons draw as letters"
  fi
}

wine_set_pixels_per_inch() {
  local dpi=${1:?wine_set_pixels_per_inch DPI [WIDTHxHEIGHT]} size=${2:-} hex file
  if [ -z "${_wine_owned:-}" ] || [ ! -d "${WINEPREFIX:-}/drive_c" ]; then
    _wine_log "the resolution is set only in a prefix this shell made"
    return 1
  fi
  hex=$(printf '%08x' "$dpi")
  file=$KELVADIN_WINE_DIR/pixels-per-inch.reg
  {
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
      '[HKEY_CURRENT_USER\Control Panel\Desktop]' "\"LogPixels\"=dword:$hex" '' \
      '[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts]' \
      "\"LogPixels\"=dword:$hex" ''
    [ -z "$size" ] ||
      printf '%s\r\n' '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]' "\"Default\"=\"$size\"" ''
  } >"$file"
  wine reg import "$(winepath -w "$file")" </dev/null >/dev/null 2>&1 || {
    _wine_log "setting $dpi pixels per inch failed"
    return 1
  }
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  _wine_start_server || { _wine_log "wineserver did not restart"; return 1; }
}

_wine_check_tools() {
  local tool missing=()
  for tool in Xvfb setxkbmap wine wineserver wineboot winepath; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  if ((${#missing[@]})); then
    _wine_log "missing programs: ${missing[*]} (run tools/install-deps.sh)"
    return 1
  fi
}

wine_display_start() {
  if [ -n "${_wine_owned:-}" ]; then
    _wine_log "already started"
    return 1
  fi
  _wine_check_tools || return 1
  _wine_saved_display=${DISPLAY-}
  _wine_saved_display_set=${DISPLAY+x}
  KELVADIN_WINE_DIR=$(mktemp -d "${TMPDIR:-/tmp}/kelvadin-wine.XXXXXX") || return 1
  export KELVADIN_WINE_DIR
  _wine_owned=1
  _wine_start_display || { wine_env_stop; return 1; }
}

wine_env_start() {
  wine_display_start || return 1
  _wine_make_prefix || { wine_env_stop; return 1; }
}

# True when a harness has exported a live private environment.
wine_env_active() {
  [ -n "${KELVADIN_WINE_DIR:-}" ] && [ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] &&
    [ -d "$WINEPREFIX/drive_c" ]
}

wine_env_ensure() {
  wine_env_active || wine_env_start
}

wine_end_programs() {
  local pid
  for pid in "$@"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}

wine_session() {
  wine_scratch=$(mktemp -d "${TMPDIR:-/tmp}/kelvadin-$1.XXXXXX")
  trap _wine_session_end EXIT
}

_wine_session_end() {
  # A command substitution that fails under set -e runs the EXIT trap too.
  [ "$BASHPID" = "$$" ] || return 0
  if declare -F wine_session_cleanup >/dev/null; then
    wine_session_cleanup || true
  fi
  [ -z "${wine_scratch:-}" ] || rm -rf "$wine_scratch"
  wine_env_stop
}

wine_env_stop() {
  [ -n "${_wine_owned:-}" ] || return 0
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
  fi
  [ -z "${_wine_xvfb_pid:-}" ] || wine_end_programs "$_wine_xvfb_pid"
  case "${KELVADIN_WINE_DIR:-}" in
  */kelvadin-wine.*) rm -rf "$KELVADIN_WINE_DIR" ;;
  esac
  unset KELVADIN_WINE_DIR WINEPREFIX WINEDEBUG WINEDLLOVERRIDES _wine_owned _wine_xvfb_pid
  if [ -n "${_wine_saved_display_set:-}" ]; then
    export DISPLAY="$_wine_saved_display"
  else
    unset DISPLAY
  fi
}

_wine_find_window() {
  local id
  id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
  [ -n "$id" ] && printf '%s\n' "$id"
}

wine_wait_window() {
  local name=${1:?wine_wait_window NAME}
  wine_wait_for _wine_find_window "$name" || {
    _wine_log "no window titled '$name' within ${WINE_WAIT_SECONDS} s"
    return 1
  }
}

wine_type() {
  xdotool type --delay 20 -- "${1:?wine_type TEXT}"
}

wine_screenshot() {
  local file=${1:?wine_screenshot FILE}
  command -v import >/dev/null 2>&1 || {
    _wine_log "import missing (install imagemagick)"
    return 1
  }
  import -window root "$file"
}
