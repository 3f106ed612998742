# shellcheck shell=bash
# Shared pieces of the end-to-end tests of kelvadin.exe under Wine. Source it
# after setting e2e_probe (winprobe.exe) and e2e_kelvadin (kelvadin.exe), then
# call e2e_setup. It reuses the Wine environment of the test harness (or
# starts its own), gives the test a scratch folder, and on every way out
# closes the windows and ends the programs the test started.
#
# The user's part is real input through the X server (xdotool); what came of
# it is read back with winprobe queries. Every wait has a bound. With
# e2e_probe_desktop set, the queries look at that desktop's windows (a Wine
# virtual desktop of its own that the programs were started in).
set -euo pipefail
: "${e2e_probe:?set e2e_probe to winprobe.exe before sourcing e2e-lib.sh}"
: "${e2e_kelvadin:?set e2e_kelvadin to kelvadin.exe before sourcing e2e-lib.sh}"
: "${e2e_ide:=}" # ide-standin.exe, for the scripts that open the stand-in IDE

# A loaded machine may start a Wine program slowly; a wait still ends.
: "${WINE_WAIT_SECONDS:=20}"
_e2e_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../wine/wine-env.sh
source "$_e2e_here/../wine/wine-env.sh"
# shellcheck disable=SC2034 # for the scripts that source this file
e2e_fixtures=$_e2e_here/fixtures

scratch=
_e2e_pids=()

e2e_diagnostics() {
  echo "top-level windows (handle, class, caption, visible, process):" >&2
  probe list >&2 || true
  echo "focus (class, top-level class, caption): $(probe focustop 2>&1 || true)" >&2
  echo "foreground window (class, caption): $(probe foreground 2>&1 || true)" >&2
  echo "X input focus (window, name): $(xdotool getwindowfocus 2>&1 || true)" \
    "$(xdotool getwindowfocus getwindowname 2>&1 || true)" >&2
  echo "Kelvadin's Find edit holds: '$(probe text TForm1 TEdit 2>&1 || true)'" >&2
  echo "each thread's input (active, focus, capture, menu owner):" >&2
  probe threads TForm1 TApplication TAppBuilder '#32770' >&2 || true
  if [ -s "$scratch/later.log" ]; then
    echo "what later copies (and Wine starting them) wrote, the last lines:" >&2
    tail -n 15 "$scratch/later.log" >&2
  fi
  if compgen -G "$scratch/input-logs/*.log" >/dev/null; then
    echo "the last input the programs took, merged by time (tick, program, how, class," \
      "message, its keys, window, thread):" >&2
    _e2e_merged_input_logs | tail -n 250 >&2
  fi
  if ! probe_is 0 count '#32770'; then
    echo "a message box or dialog says: $(probe text '#32770' Static 2>&1 || true)" >&2
  fi
}

fail() {
  echo "FAIL: $*" >&2
  e2e_diagnostics
  exit 1
}

# Runs a Wine program and prints what it wrote. The output goes through a
# file: a program that starts Wine's desktop process hands it its output
# handles, and a pipe ($(...)) would stay open until the desktop ends.
_e2e_run() {
  local out="$scratch/wine-output.$BASHPID" status=0
  "$@" </dev/null >"$out" 2>&1 || status=$?
  tr -d '\r' <"$out"
  rm -f "$out"
  return "$status"
}

probe() {
  _e2e_run wine "$e2e_probe" ${e2e_probe_desktop:+--desktop "$e2e_probe_desktop"} "$@"
}

# probe_ok WHAT QUERY...: the query succeeds, or the test fails saying WHAT
# and what winprobe (or Wine starting it) answered.
probe_ok() {
  local what=$1 out status=0
  shift
  out=$(probe "$@") || status=$?
  ((status == 0)) || fail "$what (winprobe $*: exit code $status, '$out')"
}

# probe_is EXPECTED QUERY...: the query succeeds and prints exactly EXPECTED.
probe_is() {
  local expected=$1 actual
  shift
  actual=$(probe "$@" 2>/dev/null) || return 1
  [ "$actual" = "$expected" ]
}

# wait_until WHAT CONDITION...: polls the condition until it holds, or fails.
wait_until() {
  local what=$1
  shift
  wine_wait_for "$@" || fail "$what (not within ${WINE_WAIT_SECONDS} s)"
}

# The Windows path of a file: the prefix maps drive Z: to the root. Made
# here rather than by winepath: on a busy machine Wine may fail to start its
# helper, whose error message then went on as the path.
win_path() {
  local path=$1
  [ "${path#/}" != "$path" ] || path=$PWD/$path
  printf 'Z:%s\n' "${path//\//\\}"
}

# overlap "L T R B" "L T R B": the two rectangles share a pixel.
overlap() {
  local al at ar ab bl bt br bb
  read -r al at ar ab <<<"$1"
  read -r bl bt br bb <<<"$2"
  ((al < br && bl < ar && at < bb && bt < ab))
}

# --- The user's input ---------------------------------------------------------

press() {
  xdotool key --delay 40 "$@"
}

type_text() {
  xdotool type --delay 40 -- "$1"
}

# click_at X Y: a left click at a point of the Windows screen. The virtual
# desktop's X window stands at the top left of the X screen (the display has
# no window manager to move it), so the two share their coordinates. The
# pointer is parked again afterwards.
click_at() {
  xdotool mousemove "$1" "$2" click 1
  park_pointer
}

# The pointer where no window comes up. A pointer left over a menu bar (the
# IDE's, say, where Kelvadin's menu bar was clicked) takes part in menu
# tracking under Wine: when a drop-down opens, Wine moves the tracking to
# the menu item under the pointer, and the keys typed next miss their menu.
park_pointer() {
  xdotool mousemove 1010 750
}

# click_in "LEFT TOP RIGHT BOTTOM": a left click in the middle of a rectangle.
click_in() {
  local left top right bottom
  read -r left top right bottom <<<"$1"
  click_at $(((left + right) / 2)) $(((top + bottom) / 2))
}

# focus_in FOCUS_CLASS TOP_CLASS: the foreground window's focus is a window
# of FOCUS_CLASS inside a top-level window of TOP_CLASS.
focus_in() {
  local answer
  answer=$(probe focustop 2>/dev/null) || return 1
  [ "$(cut -f1,2 <<<"$answer")" = "$1"$'\t'"$2" ]
}

# focus_on CLASS TEXT: the foreground window's focus is a window of CLASS
# with the text TEXT.
focus_on() {
  [ "$(probe focustext 2>/dev/null)" = "$1"$'\t'"$2" ]
}

# kelvadin_in_front: what a user waits for before typing: Kelvadin's main
# window is the foreground window (its title active) and painted.
kelvadin_in_front() {
  [ "$(probe foreground 2>/dev/null | cut -f1)" = TForm1 ] && probe_is 1 visible TForm1 &&
    probe painted TForm1 >/dev/null 2>&1
}

# --- Kelvadin ------------------------------------------------------------------

# kelvadin_start ARGS...: starts a first copy in the background; its process
# id is in kelvadin_pid.
kelvadin_start() {
  wine "$e2e_kelvadin" "$@" </dev/null >"$scratch/kelvadin.log" 2>&1 &
  kelvadin_pid=$!
  _e2e_pids+=("$kelvadin_pid")
}

# kelvadin_wait_end: waits (bounded) for the copy of kelvadin_start to end
# and sets kelvadin_rc to its exit code. Not in a subshell: only the shell
# that started the program can wait for it.
kelvadin_wait_end() {
  local deadline=$((SECONDS + WINE_WAIT_SECONDS))
  while kill -0 "$kelvadin_pid" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "Kelvadin (process $kelvadin_pid) did not end"
    sleep 0.05
  done
  kelvadin_rc=0
  # shellcheck disable=SC2034 # read by the scripts that source this file
  wait "$kelvadin_pid" || kelvadin_rc=$?
}

# kelvadin_later ARGS...: runs a later copy to its end; prints its exit code.
kelvadin_later() {
  local status=0
  WINEDEBUG=$wine_telling_debug timeout "$((WINE_WAIT_SECONDS + 10))" wine "$e2e_kelvadin" "$@" \
    </dev/null \
    >>"$scratch/later.log" 2>&1 || status=$?
  echo "$status"
}

# kelvadin_shows ROWS CAPTION: the main window is shown, not minimized, with
# ROWS rows in its list and CAPTION as its caption.
kelvadin_shows() {
  probe_is 1 visible TForm1 && probe_is 0 iconic TApplication &&
    probe_is "$1" rows TForm1 TListBox && probe_is "$2" text TForm1
}

kelvadin_minimized() {
  probe_is 1 iconic TApplication && probe_is 0 visible TForm1
}

# The rows a unit gives when every routine is shown: the routine headers
# from the implementation part on.
routine_count() {
  tr -d '\r' <"$1" |
    awk '/implementation/ { impl = 1 } impl && /^ *(procedure|function|constructor|destructor) / { n++ }
         END { print n + 0 }'
}

# --- What a unit of the fixtures says ----------------------------------------

# header_line UNIT NAME: the line of the routine's header in the
# implementation part; every routine of the fixtures starts at the
# beginning of a line.
header_line() {
  tr -d '\r' <"$1" |
    awk -v name="$2" '/implementation/ { impl = 1 }
      impl && $0 ~ "^(procedure|function|constructor|destructor) ([A-Za-z]+[.])?" name "[(:;]" {
        print NR; exit }'
}

# end_line UNIT START: the routine's last line, its first "end;" at the start
# of a line below its header (the fixtures keep inner blocks indented).
end_line() {
  tr -d '\r' <"$1" | awk -v start="$2" 'NR > start && /^end;/ { print NR; exit }'
}

# row_of UNIT START: the routine's row; the list is in the order of the
# start lines and shows every routine.
row_of() {
  tr -d '\r' <"$1" |
    awk -v start="$2" '/implementation/ { impl = 1 }
      impl && NR < start && /^ *(procedure|function|constructor|destructor) / { n++ }
      END { print n + 0 }'
}

# --- The stand-in IDE (set e2e_ide to ide-standin.exe) -------------------------

# ide_caption FILE: the caption of the IDE window that shows FILE.
ide_caption() {
  probe list | awk -F'\t' -v marker=" - $1 - Line " '$2 == "TAppBuilder" && index($3, marker) { print $3; exit }'
}

ide_line() {
  local caption
  caption=$(ide_caption "$1" 2>/dev/null) || true
  echo "${caption##* - Line }"
}

ide_caption_ends() {
  local caption
  caption=$(ide_caption "$1") || return 1
  [ -n "$caption" ] && [ "${caption##* - Line }" = "$2" ]
}

# ide_open UNIT [OPTIONS...]: a stand-in IDE on UNIT whose Tools entry
# starts Kelvadin.
ide_open() {
  local unit=$1
  shift
  wine "$e2e_ide" --tool "$(win_path "$e2e_kelvadin")" --input-log "$(win_path "$scratch/ide-input.log")" \
    "$@" "$(win_path "$unit")" </dev/null \
    >>"$scratch/ide.log" 2>&1 &
  _e2e_pids+=($!)
  wait_until "the stand-in IDE did not open $unit" ide_caption_ends "$(basename "$unit")" 1
  wait_until "the new IDE's editor has no focus" focus_in Edit TAppBuilder
}

# ide_go_to FILE LINE: the go-to-line prompt of the IDE in front, by its keys.
ide_go_to() {
  wait_until "the IDE's editor has no focus" focus_in Edit TAppBuilder
  press alt+s g
  wait_until "Alt+S, G opened no go-to-line prompt with the focus in its field" \
    focus_in Edit '#32770'
  type_text "$2"
  press Return
  wait_until "the IDE's caret did not go to line $2 (it is on $(ide_line "$1"))" \
    ide_caption_ends "$1" "$2"
  wait_until "the focus did not come back to the IDE's editor" focus_in Edit TAppBuilder
}

# --- Set-up and clean-up ------------------------------------------------------

# Every program started after this logs the input it takes into a file of its
# own in $scratch/input-logs (tests/wine/SessionInputLog.h).
_e2e_start_input_logs() {
  mkdir -p "$scratch/input-logs"
  KELVADIN_E2E_INPUT_LOGS=$(win_path "$scratch/input-logs")
  export KELVADIN_E2E_INPUT_LOGS
  wine "$(dirname "$e2e_probe")/session-input-log.exe" </dev/null >"$scratch/input-logs.out" 2>&1 &
  _e2e_pids+=($!)
  wine_wait_for grep -q '^hooked' "$scratch/input-logs.out" ||
    fail "the session's input log did not start: '$(cat "$scratch/input-logs.out")'"
}

# The programs' logs as one, by time; the program's file name beside the tick.
_e2e_merged_input_logs() {
  local log
  for log in "$scratch/input-logs"/*.log; do
    awk -v program="$(basename "$log" .log)" '{ $1 = $1 " " program; print }' "$log"
  done | sort -s -n -k1,1
}

wine_session_cleanup() {
  local class
  if [ -n "$scratch" ] && wine_env_active; then
    # Windows left open by a failed check: the programs behind them end.
    for class in TForm1 TAppBuilder; do
      if ! probe_is 0 count "$class"; then
        probe close "$class" >/dev/null 2>&1 || true
        probe gone "$class" 5 >/dev/null 2>&1 || true
      fi
    done
  fi
  wine_end_programs "${_e2e_pids[@]}"
}

# A command that fails outside a check (a Wine helper that did not start,
# say) ends the test under set -e: it says which one.
_e2e_failed_command() {
  local status=$?
  [ "$BASHPID" = "$$" ] || return 0
  echo "FAIL: line ${BASH_LINENO[0]}: '$BASH_COMMAND' ended with $status" >&2
}

e2e_setup() {
  wine_session e2e
  trap _e2e_failed_command ERR
  wine_env_ensure
  scratch=$wine_scratch
  _e2e_start_input_logs
  park_pointer
  probe_is 0 count TForm1 || fail "a Kelvadin window is open already"
}
