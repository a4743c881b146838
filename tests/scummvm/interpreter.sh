# interpreter.sh: runs a game in ScummVM for the interpreter tests; sourced by them.
# The caller sets WORK (its own empty folder) and runs under an X display (xvfb-run).
#   interpreter_start GAME       starts ScummVM on GAME with a fresh configuration
#   interpreter_wait TEXT SECS   waits until ScummVM's log holds TEXT; fails with the
#                                interpreter's own error line when the game stops
#   interpreter_shot FILE        the game's screen at 320x200, whatever the scaling
#   interpreter_keys ARGS...     xdotool key or type commands sent to the game's window
#   interpreter_stop             ends ScummVM (also done on exit)
# ScummVM keeps its default settings, as a user's does; -d 1 --debugflags=Room makes it log
# each FlushResources call as "Entering room number N".

SCUMMVM=${SCUMMVM:-$(command -v scummvm || echo /usr/games/scummvm)}
SCUMMVM_PID=""
SCUMMVM_WINDOW=""

interpreter_fail() {
  echo "$1" >&2
  exit 1
}

# ScummVM runs in a session of its own: a game that quits by itself at times ended the test
# with it otherwise.
interpreter_start() {
  : >"$WORK/scummvm.ini"
  SDL_AUDIODRIVER=dummy setsid "$SCUMMVM" -c "$WORK/scummvm.ini" -d 1 --debugflags=Room -p "$1" \
    --auto-detect >"$WORK/scummvm.log" 2>&1 &
  SCUMMVM_PID=$!
  trap interpreter_stop EXIT
}

# Always succeeds: how ScummVM ends (the status of a killed process, a game that had already
# quit) is no part of a test's result, and under `set -e` it would end the test silently.
# A ScummVM that does not end within 10 seconds of being asked (waiting in its debugger) is
# killed.
interpreter_stop() {
  [ -n "$SCUMMVM_PID" ] || return 0
  kill "$SCUMMVM_PID" 2>/dev/null || true
  tries=0
  # (a process that has ended but not been waited for is a zombie, state Z)
  while [ "$tries" -lt 50 ] && [ -e "/proc/$SCUMMVM_PID" ] &&
    ! grep -q '^State:[[:space:]]*Z' "/proc/$SCUMMVM_PID/status" 2>/dev/null; do
    sleep 0.2
    tries=$((tries + 1))
  done
  kill -KILL "$SCUMMVM_PID" 2>/dev/null || true
  wait "$SCUMMVM_PID" 2>/dev/null || true
  SCUMMVM_PID=""
}

# ScummVM reports a game that cannot go on with a line "ERROR: ..." and then waits in its
# debugger: that line, with the warnings that led to it, is the failure.
interpreter_check() {
  error=$(grep -m1 '^ERROR: ' "$WORK/scummvm.log" || true)
  if [ -n "$error" ]; then
    sed -n '/^Running /,$p' "$WORK/scummvm.log" | grep '^WARNING: ' >&2 || true
    interpreter_fail "ScummVM stopped the game: $error"
  fi
  if ! kill -0 "$SCUMMVM_PID" 2>/dev/null; then
    tail -n 5 "$WORK/scummvm.log" >&2
    interpreter_fail "ScummVM ended early; its log is $WORK/scummvm.log"
  fi
}

interpreter_wait() {
  deadline=$(($(date +%s) + $2))
  while ! grep -q -- "$1" "$WORK/scummvm.log"; do
    interpreter_check
    [ "$(date +%s)" -ge "$deadline" ] &&
      interpreter_fail "ScummVM did not log \"$1\" within $2 seconds; its log is $WORK/scummvm.log"
    sleep 0.2
  done
}

interpreter_window() {
  if [ -z "$SCUMMVM_WINDOW" ]; then
    SCUMMVM_WINDOW=$(xdotool search --sync --onlyvisible --pid "$SCUMMVM_PID" | head -n 1)
    [ -n "$SCUMMVM_WINDOW" ] || interpreter_fail "ScummVM shows no window"
  fi
  echo "$SCUMMVM_WINDOW"
}

interpreter_shot() {
  interpreter_check
  window=$(interpreter_window)
  import -silent -window "$window" "$WORK/window.png" || interpreter_fail "no screenshot"
  convert "$WORK/window.png" -sample '320x200!' "$1"
}

interpreter_keys() {
  window=$(interpreter_window)
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool "$@"
}

# IN as OUT with every pixel turned into the nearest of the sixteen EGA colours: Wrenfield and
# ScummVM show a few of them in slightly different shades.
ega_colours() {
  [ -f "$WORK/ega.png" ] || convert xc:'#000000' xc:'#0000AA' xc:'#00AA00' xc:'#00AAAA' \
    xc:'#AA0000' xc:'#AA00AA' xc:'#AA5500' xc:'#AAAAAA' xc:'#555555' xc:'#5555FF' \
    xc:'#55FF55' xc:'#55FFFF' xc:'#FF5555' xc:'#FF55FF' xc:'#FFFF55' xc:'#FFFFFF' +append \
    "$WORK/ega.png"
  convert "$1" +dither -remap "$WORK/ega.png" "$2"
}

# The picture part of the screen (below the ten rows of the status line) in EGA colours.
interpreter_picture() {
  interpreter_shot "$WORK/screen.png"
  ega_colours "$WORK/screen.png" "$WORK/screen.png"
  convert "$WORK/screen.png" -crop 320x190+0+10 +repage "$1"
}

# Takes the picture part (as FILE) until CONDITION (a shell command) holds or SECS pass;
# false when it never held.
interpreter_until() {
  deadline=$(($(date +%s) + $3))
  while :; do
    interpreter_picture "$1"
    eval "$2" && return 0
    [ "$(date +%s)" -ge "$deadline" ] && return 1
    sleep 0.3
  done
}

# The number of pixels that differ between two images of the same size.
differing_pixels() {
  compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1
}

# The box (WxH+X+Y) around the pixels where two images of the same size differ.
difference_box() {
  convert "$1" "$2" -compose difference -composite -trim -format '%wx%h%X%Y' info:
}
